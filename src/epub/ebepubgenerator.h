// The EPUB build engine: turns a project's metadata, locations and options
// into an EPUB 2 container (and a Mobipocket book on request).
#pragma once

#include "model/ebbasicinfo.h"
#include "model/ebepuboptions.h"
#include "model/ebfilelocations.h"

#include <wx/arrstr.h>
#include <wx/object.h>
#include <wx/string.h>

#include <map>
#include <set>
#include <string>
#include <vector>

class wxMBConv;
class wxStringTable;
class wxTextFile;
class wxTextOutputStream;

// Flags of a plain-text conversion.
enum {
    ebTEXT_TITLE_FROM_FIRST_LINE = 1,
    ebTEXT_ALLOW_HTML = 2
};

class ebEpubGenerator : public wxObject {
public:
    ebEpubGenerator();
    virtual ~ebEpubGenerator();

    // Log level 2 (verbose), no string table.
    void Init();
    // Everything but the string table, which stays as it is.
    void Copy(const ebEpubGenerator& other);

    // The whole build; true when every step succeeded.  The destination EPUB
    // (and ".mobi") is replaced only by a complete new file.  Nothing is
    // built when a file the build writes is one it is made from
    // (CheckOutputsSpareInputs).
    bool GenerateEpub();
    bool DoGenerate();
    // Compares every file the build writes (the EPUB, the Mobipocket book,
    // the generated style sheet, the pages made from text chapters, and the
    // cover image when coverRendered: the caller renders it from the design
    // for this build) with every file the book is made from (the project
    // file, the content files, the style sheet, the cover image), as files:
    // however each is named (a symbolic link, a hard link, "." or ".." in the
    // path), the same file is the same.  A file the build writes may replace
    // only its own earlier product: the generated style sheet the sheet, the
    // rendered cover the cover image.  False, with a level-0 message naming
    // both, when another would be replaced; nothing is written either way.
    // The conversion of text chapters and the build start here.  With
    // coverOnly the rendered cover image is the one file compared (a render
    // outside a build), and the message is one for the user rendering it.
    bool CheckOutputsSpareInputs(bool coverRendered = false, bool coverOnly = false);
    // Empties the log, the archive entry list and the image list.
    void Clear();
    void Log(const wxString& message, int level);

    // ---- pipeline steps, in order; each logs a level-0 message on failure
    bool InitialChecks();
    bool GetImageFiles();
    bool CreateMimeTypeFile();
    bool CreateContainerFile();
    bool CreateNCXFile();
    bool CreateCoverPageFile();
    bool CreateTitlePageFile();
    bool CreateHTMLTOCFile();
    bool CopyImageFiles();
    bool CreateCSSFile();
    bool CreateHtmlFiles();
    bool CopyOtherFiles();
    bool CreateContentFile();
    bool CreateEpubFile();
    bool CreateMobiPocketFile();

    // ---- writers that work in memory (the steps above write their text)
    // The NCX document; false (with the level message logged) on a level jump.
    bool MakeNCXText(wxString& text);
    // The OPF package, built from the current archive entry list.
    wxString MakeContentText();
    wxString MakeCoverPageText() const;
    wxString MakeTitlePageText() const;
    wxString MakeHTMLTOCText() const;
    static wxString MakeCSSText(int firstLineIndent, int paragraphSpacing);

    // Writes the archive: "mimetype" stored, everything else deflated, names in
    // UTF-8.  Built in a temporary file beside the zip file and renamed over it
    // only when every entry went in; on failure the old zip file is untouched.
    bool CreateZipArchive(const wxString& zipFile, const wxArrayString& sourcePaths,
                          const wxArrayString& entryNames, int level);

    // ---- plain-text chapters
    // Writes every plain-text content file as an XHTML page beside it.
    bool ConvertTextFilesToHTML(int flags, wxMBConv& conv);
    // One chapter page.  title: the heading unless the first line gives one
    // (arrives escaped); holds the written title afterwards.  cssFile: the
    // style sheet link as the page should write it (a relative link is
    // written as given; an absolute path is made relative to the page).
    // The text is decoded completely before the page is touched: on any
    // failure an existing page is left as it was, and failure (when given)
    // receives the reason as a sentence: the text file cannot be read (and
    // why), its text is not in the encoding, or the page cannot be written.
    static bool ConvertFromTextToHTML(const wxString& textFile, const wxString& htmlFile,
                                      wxString& title, const wxString& cssFile, int flags,
                                      wxMBConv& conv, wxString* failure = nullptr);
    static bool GetTextFileTitle(const wxString& textFile, wxString& title, wxMBConv& conv);
    // True when a text conversion may write the page: it does not exist, is
    // empty, or is a page that a conversion made (the generated head and
    // chapter heading).  A page of the author's own is never replaced.
    static bool IsReplaceableTextPage(const wxString& htmlFile);

    // ---- helpers
    wxString AppendPaths(const wxString& folder, const wxString& name) const;
    wxString GetContentFolder() const;
    wxString GetCoverPageFilename() const;
    // The Mobipocket book: the destination with the extension "mobi" (one
    // that has it already is used as it is).
    wxString GetMobiPocketFile() const;
    bool CanGenerateCoverPage() const;
    wxString GetStringFromTable(const wxString& name) const;

    // The page head every generated XHTML page shares.  cssHref: the link to
    // the style sheet as seen from the page, empty for none.
    static bool WriteHTMLHead(wxTextOutputStream& stream, const wxString& title,
                              const wxString& cssHref);
    static wxString MakeHTMLHead(const wxString& title, const wxString& cssHref);
    static int GetTitleHeadingSize() { return 3; }
    static wxString GetHeadingString(int size);
    static wxString IndentString(const wxString& text, int level, int indent);

    // Files whose lower-case extension is in extensions (";png;jpg;"), found
    // under folder (hidden entries skipped; excludeFolder and everything in it
    // never searched; a folder reached twice, through a symbolic link, searched
    // once).  Appends to files; always true.
    static bool GetFilesUnder(wxArrayString& files, const wxString& folder,
                              const wxString& excludeFolder, const wxString& extensions);
    static bool GetFilesUnder(wxArrayString& files, const wxString& topFolder,
                              const wxString& folder, const wxString& excludeFolder,
                              const wxString& extensions);
    // Copies the file with its permission bits, making the target's folder
    // first.  A target that holds the same bytes already is left as it is
    // (only its permission bits follow the source's); another one is replaced
    // only by a complete copy.  A symbolic link there is replaced, never
    // written through: the copies go into the working folder, and the e-book
    // import's into the project folder.  problem (when given) receives why a
    // copy failed, as a sentence: why the source cannot be read, or why the
    // copy cannot be written (a full disk, a missing folder).
    static bool CopyFileWithDirCreation(const wxString& from, const wxString& to, wxString* problem = nullptr);

    // The metadata elements the package holds, in the order it writes them.
    // The project keeps the others (the coverage, type, format and source,
    // and the publisher's web site) for its own use, such as the cover
    // design's keywords.
    static const std::vector<ebElement ebBasicInfo::*>& PackageElements();
    // Whether the package holds an element of that kind, told by its XML
    // name as a new project names the elements: false for one without a
    // name or of a kind the package leaves out.
    static bool IsPackageElement(const ebElement& element);

    // The manifest id of a path: extension dropped, "/" and "\" made "_".
    static wxString MakeIdFromFilename(const wxString& path);
    // An id that is a valid XML name: the id itself when it already is one.
    static wxString MakeValidXmlId(const wxString& id);

    // ---- state (public, as the callers set it up directly)
    ebFileLocations m_locations;
    ebBasicInfo m_basicInfo;
    ebEpubOptions m_options;
    wxString m_log;
    int m_logLevel;
    wxArrayString m_entryNames;
    wxArrayString m_sourcePaths;
    wxArrayString m_imageFiles;
    wxString m_mobigenCommand;
    wxStringTable* m_stringTable;   // not owned, may be null
    // The project file the book is made from, which the build never
    // replaces; empty when there is none.
    wxString m_projectFile;

private:
    // Which file the last CreateZipArchive could not write, and why.
    wxString m_zipFailure;
    // The entry names as a set, for look-ups (see HasEntry).
    mutable std::set<wxString> m_entrySet;
    // The links of each page copied so far, by the page's path.
    std::map<wxString, wxArrayString> m_pageLinks;
    // The attributes the last package text left out of its metadata.
    std::vector<ebOmittedAttribute> m_omitted;

    // Adds the pair when the name is not listed yet.
    void AddEntry(const wxString& entryName, const wxString& sourcePath);
    bool HasEntry(const wxString& entryName) const;
    // Copies the style sheets and fonts that the content pages, the project's
    // style sheet and those style sheets link (inside the project folder) to
    // their places in the book and lists them.
    bool CopyLinkedResources();
    // False, with the level-0 message naming the source, for a name that an
    // EPUB container may not hold.
    bool CheckEntryName(const wxString& entryName, const wxString& source);
    // Copies one project file into the content folder and lists it; the
    // links of a page are noted on the way (NoteLinks).
    bool CopyIntoContentFolder(const wxString& source, const wxString& relative, bool page = false);
    // Keeps the links of a page's bytes for CopyLinkedResources, which would
    // otherwise read the page again.
    void NoteLinks(const wxString& source, const std::string& bytes);
    // Writes a generated text file of the working folder (a symbolic link
    // there is replaced, never written through) unless it holds the text
    // already; on failure logs "Could not create %s." and why the file could
    // not be written (a full disk, a missing folder).
    bool WriteGeneratedFile(const wxString& path, const wxString& text);
    // The identifier text by its fallbacks (id, web site and title, ...);
    // a text the package would write blank counts as none.
    wxString GetUniqueId() const;
    // The text of the identifier the package names as the book's unique one.
    wxString GetPackageIdentifierText() const;
    // The book's language, "en" when it has none the package would write
    // (no language element, no instance, or a blank one).
    wxString GetBookLanguage() const;
    // The text the package writes for an instance of that element without
    // a text of its own (empty: such an instance is not written).
    wxString PackageDefaultText(ebElement ebBasicInfo::*element) const;
    // The link to the style sheet from a page at this path inside the content folder.
    wxString GetStyleSheetHref(const wxString& pagePath) const;
    wxString MakeRelativeToProject(const wxString& path) const;
    // Steps of MakeContentText.  The id the package names as its unique
    // identifier: the first "id" of the identifier element that is an XML
    // name; when there is none, "BookId", set on its first instance.
    wxString GetPackageId();
    // The metadata's Dublin Core elements, their defaults filled in and
    // what a package cannot carry left out (noted in m_omitted); ids
    // receives every id they hold.
    wxString MakeMetadataElements(const wxString& packageId, std::set<wxString>& ids);
    // The metadata element around those; the cover meta names the manifest
    // id of the cover image when the manifest holds it.
    wxString MakeMetadataText(const wxString& elements, const std::map<wxString, wxString>& idOfPath);
    // A level-1 line for each attribute the last package left out, each
    // line once.
    void LogOmittedAttributes();
    // The guide element; empty when it would hold no reference.
    wxString MakeGuideText() const;
    // A level-1 warning for each date the package would hold that EPUB
    // checkers refuse; the build goes on.
    void WarnOfInvalidDates();
    // A level-1 warning for each file of the book's own that a chapter links
    // and the book does not hold (a page of the project folder left out of
    // the content files, a file that does not exist); links with a scheme
    // and links within the page are not looked at.  The build goes on.
    void WarnOfLinksOutsideTheBook();
    // GetFilesUnder over the project folder, leaving out what the build
    // itself writes (the working folder, or its content folder when it is
    // the project folder).
    void FindBookFiles(wxArrayString& files, const wxString& extensions) const;

    ebEpubGenerator(const ebEpubGenerator&) = delete;
    ebEpubGenerator& operator=(const ebEpubGenerator&) = delete;
};

// The links in a page's markup (href, src and xlink:href values, entities
// decoded, and url() in its styles; nothing inside a comment) or in a style
// sheet (url() and the quoted form of @import), as written, in no particular
// order.
wxArrayString ebFindLinks(const wxString& text, bool styleSheet);

// Line index of an opened text file, trimmed; a byte-order mark at the start
// of line 0 is dropped.
wxString ebGetTrimmedLine(wxTextFile& file, unsigned long index);
