// Helpers of the EPUB compiler tests.
#include "epubtestsupport.h"

#include "epubcheck.h"
#include "foundation/pnlauncher.h"

#include <expat.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <memory>

namespace epubtest {

bool Put(const wxString& path, const std::string& bytes)
{
    // The full flag creates missing parent folders too and accepts a folder that is already there,
    // so several files can be put into the same one. The result returned is that of the write.
    wxFileName::Mkdir(wxFileName(path).GetPath(), 0777, wxPATH_MKDIR_FULL);
    return testutil::WriteBytes(path, bytes);
}

std::string Data(const char* name)
{
    // The folder is a macro fixed when the tests are built, so the data is found whatever the
    // working directory is. The name is relative to that folder.
    return testutil::ReadBytes(wxString(PIMBREL_TEST_DATA_DIR) + wxT("/") + name);
}

ebHtmlFile Content(const wxString& location, const wxString& title, int level, const wxString& guide)
{
    ebHtmlFile file(location);
    file.m_tocTitle = title;
    file.m_level = level;
    file.m_guideType = guide;
    return file;
}

int Run(const wxArrayString& argv, wxArrayString* lines)
{
    // Each argument is an element of its own, so callers pass paths with spaces as they are,
    // without quoting.
    return pnRunProgram(argv, true, lines);
}

wxArrayString ZipNames(const wxString& zip)
{
    wxArrayString argv, lines;
    argv.Add(wxT("unzip"));
    // In this mode unzip prints bare names, one to a line, so each array element is one entry.
    argv.Add(wxT("-Z1"));
    argv.Add(zip);
    Run(argv, &lines);
    return lines;
}

std::string ZipEntry(const wxString& zip, const wxString& name)
{
    wxArrayString argv, lines;
    argv.Add(wxT("unzip"));
    argv.Add(wxT("-p"));
    argv.Add(zip);
    argv.Add(name);
    Run(argv, &lines);
    std::string text;
    // The output arrives split into lines and each gets a newline back, the last one too. An entry
    // holding "a" with no newline comes back as "a\n", which comparisons must allow for.
    for (const wxString& line : lines)
        text += std::string(line.utf8_str()) + "\n";
    return text;
}

namespace {

// The bytes of the zip's current entry.
std::string EntryBytes(wxZipInputStream& zip)
{
    std::string bytes;
    char buffer[65536];
    // A read may fill only part of the buffer, so just the count from LastRead is appended. An
    // entry of 70000 bytes, for example, can come as 65536 and then 4464.
    while (zip.CanRead()) {
        zip.Read(buffer, sizeof buffer);
        bytes.append(buffer, zip.LastRead());
    }
    return bytes;
}

} // namespace

std::vector<std::string> IllFormedXml(const wxString& book, const std::set<wxString>& skip)
{
    static const std::set<wxString> xml = {"xml", "opf", "ncx", "html", "htm", "xhtml", "svg"};
    std::vector<std::string> problems;
    wxFFileInputStream file(book);
    wxZipInputStream zip(file, wxConvUTF8);
    size_t documents = 0;
    // GetNextEntry hands over ownership, hence the unique_ptr, and returns null at the end. It
    // also passes over whatever is unread of the current entry, so skipped ones need no reading.
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry())) {
        // The Unix form keeps forward slashes on every platform, so the names in skip can be
        // written one way.
        const wxString name = entry->GetName(wxPATH_UNIX);
        if (!xml.count(wxFileName(name).GetExt().Lower()) || skip.count(name))
            continue;
        ++documents;
        const std::string bytes = EntryBytes(zip);
        XML_Parser parser = XML_ParserCreate(nullptr);
        // The whole document goes in at once and is marked final, so an element left open at the
        // end counts as an error as well.
        if (XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), 1) != XML_STATUS_OK)
            problems.push_back(std::string(name.utf8_str()) + ": " + XML_ErrorString(XML_GetErrorCode(parser)) +
                               ", line " + std::to_string(XML_GetCurrentLineNumber(parser)));
        // The reason and line number are read from the parser, so it is freed only after them.
        // Each document gets a new one, because a finished parser takes no more input.
        XML_ParserFree(parser);
    }
    // Without this an unreadable or empty book would give an empty list and pass as well-formed.
    // Documents named in skip do not count.
    if (documents == 0)
        problems.push_back("no XML document");
    return problems;
}

bool HaveEpubcheck()
{
    return testutil::HaveEpubcheck();
}

namespace {

// epubcheck's report on the book, whole into report.
testutil::EpubcheckReport CheckOne(const wxString& book, wxString& report)
{
    const testutil::EpubcheckReport checked = testutil::Epubcheck({book})[0];
    // The text is appended, so what the caller already had in report stays.
    report << wxString::FromUTF8(checked.Text());
    return checked;
}

} // namespace

bool EpubcheckFindsNoError(const wxString& book, wxString& report)
{
    return CheckOne(book, report).FindsNoError();
}

namespace {

// Every entry's name and bytes, in archive order: what epubcheck reads of a
// book.  Empty when the book cannot be read.
std::string Contents(const wxString& book)
{
    std::string contents;
    wxFFileInputStream file(book);
    if (!file.IsOk())
        return contents;
    wxZipInputStream zip(file, wxConvUTF8);
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry())) {
        const std::string name(entry->GetName(wxPATH_UNIX).utf8_str());
        const std::string bytes = EntryBytes(zip);
        // The length before each name and body keeps different books apart. Name "ab" with body
        // "c" gives "2:ab1:c", while "a" with "bc" gives "1:a2:bc"; without lengths both would be
        // "abc".
        contents += std::to_string(name.size()) + ":" + name + std::to_string(bytes.size()) + ":" + bytes;
    }
    return contents;
}

} // namespace

bool EpubcheckFindsNoErrorInAny(const std::vector<wxString>& books, wxString& report)
{
    std::set<std::string> seen;
    std::vector<wxString> distinct;
    for (const wxString& book : books) {
        const std::string contents = Contents(book);
        // Unreadable books all have empty contents, so they are kept without comparison and each
        // still reaches the checker.
        if (contents.empty() || seen.insert(contents).second)
            distinct.push_back(book);
    }
    // With no books there is nothing to find, and the checker is not started.
    if (distinct.empty())
        return true;
    const std::vector<testutil::EpubcheckReport> checked = testutil::Epubcheck(distinct);
    bool clean = true;
    for (size_t i = 0; i < distinct.size(); ++i) {
        report << distinct[i] << ":\n" << wxString::FromUTF8(checked[i].Text());
        // The loop does not stop at the first failure, so report holds the text for every distinct
        // book.
        clean = checked[i].FindsNoError() && clean;
    }
    return clean;
}

bool EpubcheckClean(const wxString& book, wxString& report)
{
    return CheckOne(book, report).Clean();
}

// Takes up to four bytes, highest first: 34 12 gives 0x1234. The cast keeps bytes above 0x7F from
// being sign-extended. The caller must make sure the range lies inside the string.
static unsigned Le(const std::string& b, size_t at, int bytes)
{
    unsigned v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

bool ReadFirstLocalHeader(const wxString& zip, LocalHeader& header)
{
    const std::string b = testutil::ReadBytes(zip);
    // The fixed part of a local header is 30 bytes, so this check covers every field read below,
    // the last of which ends at byte 30.
    if (b.size() < 30 || b.compare(0, 4, "PK\x03\x04") != 0)
        return false;
    header.method = Le(b, 8, 2);
    const unsigned compressed = Le(b, 18, 4);
    header.nameLength = Le(b, 26, 2);
    header.extraLength = Le(b, 28, 2);
    // The name and the extra field lie between the fixed part and the data. For "mimetype" with no
    // extra field the data starts at 30 + 8 + 0 = 38.
    const size_t dataAt = 30 + header.nameLength + header.extraLength;
    if (b.size() < dataAt + compressed)
        return false;
    header.name = b.substr(30, header.nameLength);
    header.data = b.substr(dataAt, compressed);
    return true;
}

} // namespace epubtest
