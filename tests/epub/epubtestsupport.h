// Helpers of the EPUB compiler tests: files in a project folder, content
// entries, and an outside reader (unzip) run from an argument array.
#pragma once

#include "epub/ebepubgenerator.h"
#include "testutil.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <set>
#include <string>
#include <vector>

namespace epubtest {

// Writes bytes to a path, creating its folders.
bool Put(const wxString& path, const std::string& bytes);
// Bytes of a checked-in test data file.
std::string Data(const char* name);

ebHtmlFile Content(const wxString& location, const wxString& title, int level = 1,
                   const wxString& guide = wxT("<none>"));

// Runs a program, returns its exit code; output lines (stdout and stderr)
// go into lines.
int Run(const wxArrayString& argv, wxArrayString* lines = nullptr);
// Entry names of a zip, in archive order (unzip -Z1).
wxArrayString ZipNames(const wxString& zip);
// The bytes of one entry (unzip -p), as text.
std::string ZipEntry(const wxString& zip, const wxString& name);

// Every XML document of a book (its entries named .xml, .opf, .ncx, .html,
// .htm, .xhtml or .svg) that expat, a reader independent of the program's
// own, does not take as well-formed: "entry: expat's reason, line n"; those
// named in skip are not looked at.  Empty when all are well-formed (and
// "no XML document" when the book holds none).
std::vector<std::string> IllFormedXml(const wxString& book, const std::set<wxString>& skip = {});

// True when epubcheck can be run here.
bool HaveEpubcheck();
// Run epubcheck on the book; report receives its whole output.  True when it
// reports no error (warnings allowed), or, for the clean check, neither
// errors nor warnings.  A test of several books checks them all in one run
// (testutil::Epubcheck).
bool EpubcheckFindsNoError(const wxString& book, wxString& report);
bool EpubcheckClean(const wxString& book, wxString& report);
// The same over several books, all in one run of the checker; a book whose
// entries hold the same names and bytes as another is checked once.  report
// receives each book's path and its report.
bool EpubcheckFindsNoErrorInAny(const std::vector<wxString>& books, wxString& report);

// Little-endian fields of a zip file's first local header.
struct LocalHeader {
    unsigned method = 0;
    unsigned nameLength = 0;
    unsigned extraLength = 0;
    std::string name;
    std::string data;   // the first compressedSize bytes after the header
};
bool ReadFirstLocalHeader(const wxString& zip, LocalHeader& header);

} // namespace epubtest
