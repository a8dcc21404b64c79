// Importing an existing e-book into a project: an EPUB is unpacked, other
// formats go through outside converters, and the package found is taken over
// into the project's locations and metadata.
#pragma once

#include "epub/ebimportcontents.h"
#include "model/ebhtmlfile.h"

#include <wx/arrstr.h>
#include <wx/filefn.h>
#include <wx/string.h>

class ebBasicInfo;
class ebFileLocations;
class ebGeneratedContentInfo;

// The largest page, package or table of contents the import takes: it reads
// each whole, and a bigger one is refused rather than exhausting memory.
const wxFileOffset ebIMPORT_FILE_LIMIT = static_cast<wxFileOffset>(64) << 20;

class ebEbookImporter {
public:
    // The import works on the caller's locations (their project folder set,
    // as a full path) and metadata, such as a document's; they change only
    // when an import succeeds.
    ebEbookImporter(ebFileLocations& locations, ebBasicInfo& basicInfo);

    // Brings an existing e-book into the project folder: an EPUB is unpacked,
    // other formats are converted by the wrappers "lit2oeb", "mobi2oeb" or
    // "html2oeb" in utilityFolder, all inside "tempoeb" in the project folder.
    // The package's pages, style sheet and images are copied into the project
    // folder; the content list, style sheet, cover image and metadata are
    // replaced by the book's; what the import has to say while it succeeds (an
    // EPUB 3 book, texts cut to their limits, attributes of the metadata
    // that an EPUB 2 package does not allow left out) goes to the log at
    // level 1.
    // Every text it takes into the metadata and the chapters' contents
    // titles is fitted as ebImportedTexts says.  False, with the reasons
    // appended to errors and the locations and metadata unchanged, when the
    // book cannot be read, refers to anything outside its own folder, has a
    // page, package or table of contents above ebIMPORT_FILE_LIMIT, a
    // package or table of contents that holds more than its reader takes
    // (too many parts, too much text or too many entities for the XML
    // reader, too many Dublin Core elements or attributes on one), or no
    // chapter (no page it has but the pages a build makes itself and its
    // cover page); also when the project folder cannot take the book (the
    // reason then names it): a path the book's files would take there passes
    // through a link or a folder that cannot be looked into, the import
    // folder cannot be made, or no chapter could be copied; a table that
    // is merely not well-formed is passed over with a warning in the log.
    // An element the book gives no text for (no title, say, or a Dublin
    // Core in a namespace not read) keeps what the caller's metadata held,
    // such as what was typed for the new project.  A message quotes at most an excerpt
    // (pnExcerpt) of a name the book gives.
    // written, when given, receives the full path of every file and folder the
    // import made in the project folder (and the project folder with its
    // parents when it made them), each once, in the order made: a caller that
    // discards the import removes them.
    bool ConvertFromExistingEbook(const wxString& ebookFile, const wxString& utilityFolder,
                                  wxArrayString& errors, wxArrayString* written = nullptr);

    // The import's messages, one a line, as the build log keeps them: those
    // above m_logLevel (0 errors, 1 warnings, 2 everything; 2 by default) are
    // left out.
    wxString m_log;
    int m_logLevel;

private:
    // What the package of the book names, read into copies of the project's
    // data so that the project only changes once all is checked.
    struct Package;

    void Log(const wxString& message, int level);

    // The steps, in the order ConvertFromExistingEbook runs them.  Each adds
    // what went wrong to errors and returns false to end the import; the
    // readers log at level 1 what of the book they did not read.
    static bool CheckImportPlaces(const wxString& ebookFile, const wxString& projectFolder, wxArrayString& errors);
    static bool UnzipEpub(const wxString& ebookFile, const wxString& importFolder, wxArrayString& errors);
    static bool ConvertEbook(const wxString& ebookFile, const wxString& extension, const wxString& utilityFolder,
                             const wxString& importFolder, wxArrayString& errors);
    bool ReadImportedPackage(const wxString& ebookFile, const wxString& importFolder, Package& package,
                             wxArrayString& errors);
    bool CheckImportedPaths(Package& package, const wxString& projectFolder, wxArrayString& errors);
    static bool CheckImportedSizes(const Package& package, wxArrayString& errors);
    bool ReadBookContents(const Package& package, ebContentsEntries& entries, wxArrayString& errors);
    static bool IsChapterPage(const Package& package, size_t i, const ebGeneratedContentInfo& generated);
    static void CopyImportedFiles(const Package& package, ebContentsEntries& contents,
                                  const wxString& projectFolder, ebHtmlFileArray& pages, wxString& styleSheet,
                                  bool& coverCopied, wxArrayString* written);

    ebFileLocations& m_locations;
    ebBasicInfo& m_basicInfo;
};
