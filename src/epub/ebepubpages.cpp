// The pages the build writes itself: the common XHTML head, the cover, title
// and contents pages, the generated style sheet and plain-text chapters.
#include "epub/ebepubgenerator.h"

#include "epub/ebepubutils.h"
#include "foundation/pntextutilities.h"
#include "foundation/pnxmltext.h"
#include "foundation/quenlarkfileutilities.h"
#include "model/ebgeneratedcontentinfo.h"

#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/textfile.h>
#include <wx/txtstrm.h>

#include <cerrno>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

wxString ebEpubGenerator::MakeHTMLHead(const wxString& title, const wxString& cssHref)
{
    wxString head;
    head << wxT("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n")
         << wxT("<!DOCTYPE html PUBLIC ")
         << wxT("\"-//W3C//DTD XHTML 1.1//EN\" ")
         << wxT("\"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\"")
         << wxT(">\n")
         << wxT("<html xmlns=")
         << wxT("\"http://www.w3.org/1999/xhtml\"")
         << wxT(">\n")
         << wxT("<head>\n")
         << wxT("<meta http-equiv=\"Content-Type\" content=\"application/xhtml+xml; charset=utf-8\" />\n");
    if (!cssHref.empty())
        head << wxT("<link rel=\"stylesheet\" type=\"text/css\" href=\"") << ebMakeHref(cssHref)
             << wxT("\" />\n");
    head << wxT("<title>") << title << wxT("</title>\n") << wxT("</head>\n");
    return head;
}

bool ebEpubGenerator::WriteHTMLHead(wxTextOutputStream& stream, const wxString& title,
                                    const wxString& cssHref)
{
    stream.WriteString(MakeHTMLHead(title, cssHref));
    return true;
}

wxString ebEpubGenerator::GetHeadingString(int size)
{
    return wxString::Format(wxT("h%d"), size);
}

wxString ebEpubGenerator::IndentString(const wxString& text, int level, int indent)
{
    if (level <= 1)
        return text;
    return wxString(wxT(' '), static_cast<size_t>(level) * indent) + text;
}

wxString ebEpubGenerator::GetStyleSheetHref(const wxString& pagePath) const
{
    if (m_locations.m_styleSheetFile.empty())
        return wxString();
    // The style sheet lies in the content folder at its path relative to the
    // project folder; a page in a subfolder needs the link from there.
    const wxString css = MakeRelativeToProject(m_locations.GetAbsoluteLocation(m_locations.m_styleSheetFile));
    return QuenlarkFileUtilities::MakeRelativeLink(QuenlarkFileUtilities::GetFolderPart(pagePath), css);
}

wxString ebEpubGenerator::MakeCoverPageText() const
{
    const ebGeneratedContentInfo info;
    const wxString image = MakeRelativeToProject(m_locations.m_coverImageFile);
    // The web site as typed ("www.example.org") is kept in the metadata; the
    // link needs it as a URI, or readers and checkers take it for a file of
    // the book.
    const wxString url = ebMakeLinkUri(m_basicInfo.GetUrl());
    wxString page = MakeHTMLHead(ebEscapeXmlText(GetStringFromTable(info.m_coverPageTitle)),
                                 GetStyleSheetHref(info.m_coverPageFile));
    page << wxT("<body>\n") << wxT("<p class=\"center\">\n");
    if (!url.empty())
        page << wxT("<a href=\"") << ebEscapeXmlAttribute(url) << wxT("\">");
    page << wxT("<img src=\"") << ebMakeHref(image) << wxT("\"");
    if (m_options.m_expandCoverImage)
        page << wxT(" width=\"100%\"");
    page << wxT(" alt=\"Cover\" />");
    if (!url.empty())
        page << wxT("</a>");
    page << wxT("\n</p>\n") << wxT("</body>\n</html>");
    return page;
}

bool ebEpubGenerator::CreateCoverPageFile()
{
    if (!CanGenerateCoverPage())
        return true;
    const ebGeneratedContentInfo info;
    const wxString image = MakeRelativeToProject(m_locations.m_coverImageFile);
    const wxString imageEntry = wxT("OPS/") + image;
    if (!CheckEntryName(imageEntry, m_locations.m_coverImageFile))
        return false;
    const wxString imageCopy = AppendPaths(m_locations.m_workingFolder, imageEntry);
    wxString problem;
    if (!CopyFileWithDirCreation(m_locations.m_coverImageFile, imageCopy, &problem)) {
        Log(wxString::Format(_("Could not copy cover image file %s to %s."),
                             pnPathExcerpt(m_locations.m_coverImageFile), pnPathExcerpt(imageCopy)) +
                wxT(" ") + problem,
            0);
        return false;
    }
    const wxString pageEntry = wxT("OPS/") + info.m_coverPageFile;
    const wxString pagePath = AppendPaths(m_locations.m_workingFolder, pageEntry);
    if (!WriteGeneratedFile(pagePath, MakeCoverPageText()))
        return false;
    AddEntry(imageEntry, imageCopy);
    AddEntry(pageEntry, pagePath);
    return true;
}

wxString ebEpubGenerator::MakeTitlePageText() const
{
    const ebGeneratedContentInfo info;
    const wxString title = ebEscapeXmlText(m_basicInfo.GetTitle());
    const wxString author = ebEscapeXmlText(m_basicInfo.GetAuthor());
    const wxString contributors = ebEscapeXmlText(m_basicInfo.GetContributors());
    const wxString publisher = ebEscapeXmlText(m_basicInfo.GetPublisher());
    const wxString date = ebEscapeXmlText(m_basicInfo.GetDate());

    wxString page = MakeHTMLHead(title, GetStyleSheetHref(info.m_titlePageFile));
    page << wxT("<body>\n");
    page << wxT("<h1 class=\"center\">") << title << wxT("</h1>\n\n");
    if (!author.empty())
        page << wxT("<h2 class=\"center\">") << author << wxT("</h2>\n\n");
    if (!contributors.empty())
        page << wxT("<h3 class=\"center\">") << ebEscapeXmlText(GetStringFromTable(wxT("Contributions by")))
             << wxT(" ") << contributors << wxT("</h3>\n\n");
    if (!publisher.empty())
        page << wxT("<h3 class=\"center\">") << publisher << wxT("</h3>\n\n");
    if (!date.empty())
        page << wxT("<h3 class=\"center\">") << date << wxT("</h3>\n\n");
    page << wxT("</body>\n</html>\n");
    return page;
}

bool ebEpubGenerator::CreateTitlePageFile()
{
    if (!m_options.m_generateTitlePage)
        return true;
    const ebGeneratedContentInfo info;
    const wxString entry = wxT("OPS/") + info.m_titlePageFile;
    const wxString path = AppendPaths(m_locations.m_workingFolder, entry);
    if (!WriteGeneratedFile(path, MakeTitlePageText()))
        return false;
    AddEntry(entry, path);
    return true;
}

wxString ebEpubGenerator::MakeHTMLTOCText() const
{
    const ebGeneratedContentInfo info;
    const wxString heading = ebEscapeXmlText(GetStringFromTable(info.m_contentsPageTitle));
    const wxString element = GetHeadingString(GetTitleHeadingSize());
    wxString page = MakeHTMLHead(heading, GetStyleSheetHref(info.m_contentsPageFile));
    page << wxT("<body>\n");
    page << wxT("<") << element << wxT(" class=\"toc_heading\">") << heading << wxT("</") << element
         << wxT(">\n\n");
    for (size_t i = 0; i < m_locations.m_htmlFiles.GetCount(); ++i) {
        const ebHtmlFile& file = m_locations.m_htmlFiles[i];
        // Only pages can be linked: a picture listed as content has no page
        // of its own.
        if (!file.m_showInToc || !(file.IsHtmlFile() || file.IsTextFile()))
            continue;
        page << wxT("<p class=\"p_toc\">");
        for (int level = 1; level < file.m_level; ++level)
            page << wxT("&nbsp;&nbsp;&nbsp;&nbsp;");
        page << wxT("<a href=\"") << ebMakeHref(file.GetRelativeHtmlFile(m_locations)) << wxT("\">")
             << ebEscapeXmlText(file.m_tocTitle) << wxT("</a></p>") << wxT("\n");
    }
    page << wxT("</body>\n</html>\n");
    return page;
}

bool ebEpubGenerator::CreateHTMLTOCFile()
{
    if (!m_options.m_generateContentsPage)
        return true;
    const ebGeneratedContentInfo info;
    const wxString entry = wxT("OPS/") + info.m_contentsPageFile;
    const wxString path = AppendPaths(m_locations.m_workingFolder, entry);
    if (!WriteGeneratedFile(path, MakeHTMLTOCText()))
        return false;
    AddEntry(entry, path);
    return true;
}

wxString ebEpubGenerator::MakeCSSText(int firstLineIndent, int paragraphSpacing)
{
    wxString css;
    css << wxT(".center { text-align: center;  text-indent: 0em; }\n")
        << wxT(".right { text-align: right; }\n")
        << wxT(".caption { font-weight: bold; }\n")
        << wxT(".noindent { text-indent: 0em; }\n")
        << wxT(".smallcaps { font-variant: small-caps; }\n")
        << wxT(".small { font-size: small; }\n")
        << wxT(".large { font-size: large; }\n")
        << wxT(".note { font-size: small; text-indent: 0em; }\n")
        << wxT(".chapter_heading { text-align: center; margin-top: 20pt; margin-bottom: 20pt; }\n")
        << wxT(".toc_heading { text-align: center; margin-top: 20pt; margin-bottom: 20pt; }\n")
        << wxString::Format(wxT(".p_normal {text-indent: %dmm; margin-top: %dpt; margin-bottom: %dpt;}\n"),
                            firstLineIndent, paragraphSpacing / 2, paragraphSpacing / 2)
        << wxT(".p_toc { text-indent: 10mm; margin-top: 10pt; margin-bottom: 10pt;}\n");
    return css;
}

bool ebEpubGenerator::CreateCSSFile()
{
    const wxString cssFile = m_locations.m_styleSheetFile;
    if (cssFile.empty())
        return true;
    const wxString entry = wxT("OPS/") + MakeRelativeToProject(cssFile);
    if (!CheckEntryName(entry, cssFile))
        return false;
    const wxString copy = AppendPaths(m_locations.m_workingFolder, entry);
    if (m_options.m_generateStyleSheet) {
        wxLogNull quiet;
        const wxString folder = QuenlarkFileUtilities::GetFolderPart(copy);
        if (!wxDirExists(folder))
            wxFileName::Mkdir(folder, 0777, wxPATH_MKDIR_FULL);
        // The sheet is rewritten only when its text changes, through the safe
        // save: the previous sheet (at first the author's own) stays as ".bak",
        // and one that cannot be rewritten keeps its old content.  A build
        // asks no questions.
        // (The converted bytes live in the string: it must outlive them.)
        const wxString sheet = MakeCSSText(m_options.m_firstLineIndent, m_options.m_paragraphSpacing);
        const wxScopedCharBuffer text = sheet.utf8_str();
        // (Compared without opening anything but a regular file: a named
        // pipe there would keep the build waiting.)
        errno = 0;
        if (!QuenlarkFileUtilities::FileHolds(cssFile, text.data(), text.length()) &&
            !QuenlarkFileUtilities::SafeSaveBytes(cssFile, text.data(), text.length(), true, nullptr, pnASK_NOTHING)) {
            const int error = errno;
            const wxString refused = wxString::Format(_("Could not create %s."), pnPathExcerpt(cssFile)) +
                                     wxT(" ") + QuenlarkFileUtilities::DescribeWriteFailure(cssFile, error);
            // A sheet that is no regular file (a named pipe, a folder, links
            // that never end) cannot be taken as it was either: the build
            // fails there, with that one reason.
            struct stat st;
            if (stat(cssFile.fn_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
                Log(refused, 0);
                return false;
            }
            // The book then takes the sheet as it is, and the author learns
            // why the generated one is not in it.
            Log(refused + wxT(" ") + _("The book takes the style sheet as it was."), 1);
        }
    }
    // Every page links the style sheet, so one that is missing fails the
    // build instead of leaving a dangling link (or a stale copy) in the book.
    wxString problem;
    if (!CopyFileWithDirCreation(cssFile, copy, &problem)) {
        Log(wxString::Format(_("Could not copy CSS file %s to %s."), pnPathExcerpt(cssFile), pnPathExcerpt(copy)) +
                wxT(" ") + problem,
            0);
        return false;
    }
    AddEntry(entry, copy);
    return true;
}

// ---------------------------------------------------------------------------
// Plain-text chapters

wxString ebGetTrimmedLine(wxTextFile& file, unsigned long index)
{
    wxString line = file.GetLine(index);
    if (index == 0 && !line.empty() && line[0] == wxUniChar(0xFEFF))
        line.Remove(0, 1);
    line.Trim(true).Trim(false);
    return line;
}

// 2 for a UTF-16 converter, 4 for UTF-32, 1 otherwise: two letters take 4 or
// 8 bytes (6 or 12 with the byte-order mark some converters put first).
static size_t CodeUnitWidth(wxMBConv& conv)
{
    char buffer[32];
    const size_t bytes = conv.FromWChar(buffer, sizeof buffer, L"AB", 2);
    if (bytes == 4 || bytes == 6)
        return 2;
    if (bytes == 8 || bytes == 12)
        return 4;
    return 1;
}

namespace {

bool IsTrimmedSpace(wchar_t c)
{
    // The toolkit's trimming: blank, tab, line feed, vertical tab, form feed
    // and carriage return.
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A text file decoded whole, with its lines as ranges of the text.  Its
// buffers stay from one file to the next: converting a book's text chapters
// one after the other then reuses the same memory instead of taking it from
// the system and giving it back for every chapter.
class DecodedText {
public:
    // Reads and decodes the whole text, then splits it into lines at "\n",
    // "\r\n" or a lone "\r".  False when the file cannot be read or the text
    // is not valid in the encoding.
    bool Read(const wxString& path, wxMBConv& conv);
    size_t GetLineCount() const { return m_lines.size(); }
    size_t GetLineLength(size_t index) const { return m_lines[index].second; }
    // The line trimmed as ebGetTrimmedLine trims it (a byte-order mark at the
    // start of line 0 dropped).
    wxString GetTrimmedLine(size_t index) const;
    // The first line that is not empty once trimmed; the line count when
    // there is none.
    size_t FirstNonEmptyLine() const;

private:
    bool Decode(const char* data, size_t size, wxMBConv& conv);

    std::string m_bytes;
    std::vector<wchar_t> m_text;
    size_t m_length = 0;
    std::vector<std::pair<size_t, size_t>> m_lines;   // start and length
};

bool DecodedText::Read(const wxString& path, wxMBConv& conv)
{
    m_lines.clear();
    m_length = 0;
    // The buffer keeps its room from one file to the next.
    if (!ebReadWholeFile(path, m_bytes))
        return false;
    const char* data = m_bytes.data();
    size_t size = m_bytes.size();
    // For UTF-16 and UTF-32 the byte-order mark decides the byte order (a
    // converter named only "UTF-16" cannot know it before it has seen text).
    std::unique_ptr<wxMBConv> byMark;
    const unsigned char* b = reinterpret_cast<const unsigned char*>(data);
    const size_t width = CodeUnitWidth(conv);
    if (width == 2 && size >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF))) {
        byMark.reset(b[0] == 0xFF ? static_cast<wxMBConv*>(new wxMBConvUTF16LE)
                                  : static_cast<wxMBConv*>(new wxMBConvUTF16BE));
        data += 2;
        size -= 2;
    } else if (width == 4 && size >= 4 &&
               ((b[0] == 0xFF && b[1] == 0xFE && b[2] == 0 && b[3] == 0) ||
                (b[0] == 0 && b[1] == 0 && b[2] == 0xFE && b[3] == 0xFF))) {
        byMark.reset(b[0] == 0xFF ? static_cast<wxMBConv*>(new wxMBConvUTF32LE)
                                  : static_cast<wxMBConv*>(new wxMBConvUTF32BE));
        data += 4;
        size -= 4;
    }
    if (!Decode(data, size, byMark ? *byMark : conv))
        return false;
    const wchar_t* const all = m_text.data();
    size_t start = 0;
    for (size_t i = 0; i < m_length; ++i) {
        if (all[i] != '\n' && all[i] != '\r')
            continue;
        m_lines.emplace_back(start, i - start);
        if (all[i] == '\r' && i + 1 < m_length && all[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < m_length)
        m_lines.emplace_back(start, m_length - start);
    return true;
}

bool DecodedText::Decode(const char* data, size_t size, wxMBConv& conv)
{
    if (size == 0)
        return true;
    // No encoding takes less than a byte for a letter, so the text fits in
    // as many wide characters as it has bytes; only when a converter says
    // otherwise is the length asked for first.
    if (m_text.size() < size + 1)
        m_text.resize(size + 1);
    size_t length = conv.ToWChar(m_text.data(), m_text.size(), data, size);
    if (length == wxCONV_FAILED) {
        const size_t needed = conv.ToWChar(nullptr, 0, data, size);
        if (needed == wxCONV_FAILED || needed == 0)
            return false;
        if (m_text.size() < needed)
            m_text.resize(needed);
        length = conv.ToWChar(m_text.data(), m_text.size(), data, size);
        if (length == wxCONV_FAILED)
            return false;
    }
    // A converter may end the text with a NUL of its own.
    if (length > 0 && m_text[length - 1] == L'\0')
        --length;
    m_length = length;
    return length > 0;
}

wxString DecodedText::GetTrimmedLine(size_t index) const
{
    size_t start = m_lines[index].first;
    size_t end = start + m_lines[index].second;
    if (index == 0 && start < end && m_text[start] == 0xFEFF)
        ++start;
    while (start < end && IsTrimmedSpace(m_text[start]))
        ++start;
    while (end > start && IsTrimmedSpace(m_text[end - 1]))
        --end;
    return wxString(m_text.data() + start, end - start);
}

size_t DecodedText::FirstNonEmptyLine() const
{
    size_t index = 0;
    while (index < m_lines.size() && GetTrimmedLine(index).empty())
        ++index;
    return index;
}

} // namespace

bool ebEpubGenerator::IsReplaceableTextPage(const wxString& htmlFile)
{
    wxLogNull quiet;
    if (!wxFileExists(htmlFile))
        return !wxDirExists(htmlFile);
    struct stat st;
    wxFile in(QuenlarkFileUtilities::OpenRegularFile(htmlFile, st));
    if (!in.IsOpened())
        return false;
    if (st.st_size == 0)
        return true;
    // What every converted page starts with (the head up to its title), and
    // the chapter heading that follows the head.
    const wxString fixedHead = MakeHTMLHead(wxString(), wxString()).BeforeLast('\n').BeforeLast('\n').BeforeLast('\n');
    char buffer[16384];
    const ssize_t got = in.Read(buffer, sizeof buffer);
    if (got <= 0)
        return false;
    const std::string text(buffer, static_cast<size_t>(got));
    const std::string head(fixedHead.utf8_str());
    return text.compare(0, head.size(), head) == 0 &&
           text.find("</head>\n<body>\n<h3 class=\"chapter_heading\">") != std::string::npos;
}

bool ebEpubGenerator::GetTextFileTitle(const wxString& textFile, wxString& title, wxMBConv& conv)
{
    DecodedText text;
    if (!text.Read(textFile, conv))
        return false;
    const size_t first = text.FirstNonEmptyLine();
    if (first + 1 >= text.GetLineCount())
        return false;
    title = text.GetTrimmedLine(first);
    return true;
}

// The conversion of ConvertFromTextToHTML, with the text's buffers and the
// page's given (kept by a caller that converts many); reason receives why it
// failed.
static bool ConvertTextFile(const wxString& textFile, const wxString& htmlFile, wxString& title,
                            const wxString& cssFile, int flags, wxMBConv& conv, DecodedText& file,
                            std::string& bytes, wxString& reason)
{
    reason = ebDescribeReadProblem(textFile);
    if (!reason.empty())
        return false;
    if (!file.Read(textFile, conv)) {
        reason = _("This is probably an encoding problem.");
        return false;
    }

    const bool allowHtml = (flags & ebTEXT_ALLOW_HTML) != 0;
    const size_t count = file.GetLineCount();
    size_t body = file.FirstNonEmptyLine();
    if ((flags & ebTEXT_TITLE_FROM_FIRST_LINE) && body + 1 < count) {
        title = file.GetTrimmedLine(body);
        if (!allowHtml)
            title = ebEscapeXmlText(title);
        ++body;
    }
    if (title.empty()) {
        title = QuenlarkFileUtilities::WithoutNameExtension(QuenlarkFileUtilities::GetNamePart(textFile));
        if (!allowHtml)
            title = ebEscapeXmlText(title);
    }
    // Markup passes when the text may hold HTML, but never a character XML
    // cannot hold: the page is XML whatever the text file holds.
    pnMakeXmlSafe(title);

    wxString cssHref = cssFile;
    if (!cssHref.empty() && wxIsAbsolutePath(cssHref)) {
        wxFileName rel(cssHref);
        rel.MakeRelativeTo(QuenlarkFileUtilities::GetFolderPart(htmlFile));
        cssHref = rel.GetFullPath(wxPATH_UNIX);
    }

    // The page is put together as UTF-8 in one buffer sized from the text:
    // growing a wide string chapter by chapter, and converting it at the
    // end, cost more than the rest of the conversion.
    size_t estimate = 64;
    for (size_t i = body; i < count; ++i)
        estimate += file.GetLineLength(i) + 26;
    // The heading may carry markup (HTML allowed in the text); the page's
    // title element holds text only.
    const wxString element = ebEpubGenerator::GetHeadingString(ebEpubGenerator::GetTitleHeadingSize());
    wxString top = ebEpubGenerator::MakeHTMLHead(ebEscapeXmlText(ebPlainTitle(title)), cssHref);
    top << wxT("<body>\n") << wxT("<") << element << wxT(" class=\"chapter_heading\">") << title
        << wxT("</") << element << wxT(">\n\n");
    const wxScopedCharBuffer topBytes = top.utf8_str();
    bytes.clear();
    bytes.reserve(topBytes.length() + estimate);
    bytes.append(topBytes.data(), topBytes.length());
    for (size_t i = body; i < count; ++i) {
        wxString line = file.GetTrimmedLine(i);
        if (allowHtml)
            pnMakeXmlSafe(line);
        else
            line = pnEscapeXmlText(line);
        if (line.empty())
            continue;
        bytes += "<p class=\"p_normal\">";
        const wxScopedCharBuffer text = line.utf8_str();
        bytes.append(text.data(), text.length());
        bytes += "</p>\n";
    }
    bytes += "</body>\n</html>\n";

    // A page that holds these bytes already is this conversion's own and
    // stays as it is, so that what is made from it need not change either.
    if (QuenlarkFileUtilities::FileHolds(htmlFile, bytes.data(), bytes.length()))
        return true;
    // The page is replaced only by a complete new one, and never when it is
    // a page of the author's own.  Through a symbolic link the page is the
    // file it leads to, and the link stays.
    if (!ebEpubGenerator::IsReplaceableTextPage(htmlFile)) {
        if (wxDirExists(htmlFile))
            reason = wxString::Format(_("%s is a folder."), pnPathExcerpt(htmlFile));
        else
            reason = wxString::Format(_("%s was not made from it and would be overwritten."), pnPathExcerpt(htmlFile));
        return false;
    }
    errno = 0;
    if (!QuenlarkFileUtilities::WriteFileIfChanged(htmlFile, bytes.data(), bytes.length())) {
        reason = QuenlarkFileUtilities::DescribeWriteFailure(htmlFile, errno);
        return false;
    }
    return true;
}

bool ebEpubGenerator::ConvertFromTextToHTML(const wxString& textFile, const wxString& htmlFile,
                                            wxString& title, const wxString& cssFile, int flags,
                                            wxMBConv& conv, wxString* failure)
{
    wxString reason;
    DecodedText text;
    std::string page;
    const bool converted = ConvertTextFile(textFile, htmlFile, title, cssFile, flags, conv, text, page, reason);
    if (failure)
        *failure = reason;
    return converted;
}

bool ebEpubGenerator::ConvertTextFilesToHTML(int flags, wxMBConv& conv)
{
    // A page that would replace a file the book is made from (a listed
    // content file, the project file, ...) stops the build before any page
    // is written.
    if (!CheckOutputsSpareInputs())
        return false;
    bool ok = true;
    const ebHtmlFileArray& files = m_locations.m_htmlFiles;
    // One set of buffers for every chapter.
    DecodedText text;
    std::string pageBytes;
    for (size_t i = 0; i < files.GetCount(); ++i) {
        const ebHtmlFile file(files[i]);
        if (file.IsHtmlFile() || !file.IsTextFile())
            continue;
        const wxString textFile = file.GetAbsoluteFile(m_locations);
        const wxString page = file.GetAbsoluteHtmlFile(m_locations);
        const wxString pageName = file.GetRelativeHtmlFile(m_locations);
        // A page that an earlier conversion did not make belongs to the
        // author: it is never overwritten by a converted text.  A folder
        // there is named as what it is, as the writer names a pipe or a
        // device there.
        if (wxDirExists(page)) {
            Log(wxString::Format(_("Could not convert %s to HTML."), pnPathExcerpt(textFile)) + wxT(" ") +
                    QuenlarkFileUtilities::DescribeWriteFailure(page, EISDIR),
                0);
            ok = false;
            continue;
        }
        if (!IsReplaceableTextPage(page)) {
            Log(wxString::Format(_("Could not convert %s to HTML: %s was not made from it and would be overwritten."),
                                 pnPathExcerpt(textFile), pnPathExcerpt(page)), 0);
            ok = false;
            continue;
        }
        wxString title = ebEscapeXmlText(file.m_tocTitle);
        const wxString cssHref = GetStyleSheetHref(pageName);
        wxString reason;
        if (!ConvertTextFile(textFile, page, title, cssHref, flags, conv, text, pageBytes, reason)) {
            // The encoding is blamed only when the text could be read.
            Log(wxString::Format(_("Could not convert %s to HTML."), pnPathExcerpt(textFile)) + wxT(" ") + reason, 0);
            ok = false;
        }
    }
    return ok;
}
