// Running Debian's epubcheck on the books a test built: every book of a test
// in one run of Java, whose start costs more than the checks.
#pragma once

#include "testutil.h"

#include <wx/string.h>

#include <string>
#include <vector>

namespace testutil {

// What epubcheck reported on one book.  Every verdict needs the report's
// closing lines, which epubcheck (4.2) writes once it has checked the book:
//   Messages: 0 fatals / 1 error / 2 warnings / 0 infos
//   EPUBCheck completed
// so that a run cut short, or one that wrote nothing, is no verdict at all.
struct EpubcheckReport {
    int status = -1;                  // its status; 0 when it found no error
    std::vector<std::string> lines;   // what it wrote, line by line

    // The closing lines were read; the counts they give.
    struct Summary {
        bool complete = false;
        unsigned long fatals = 0, errors = 0, warnings = 0, infos = 0;
    };
    Summary Closing() const;
    // No error (warnings allowed): status 0, a closing count of no fatal
    // error and no error, and no "ERROR" or "FATAL" line.
    bool FindsNoError() const;
    // Neither errors nor warnings: no error, no warning counted, and
    // epubcheck's "No errors or warnings detected."
    bool Clean() const;
    // Errors found in the book: a status other than 0 and a closing count
    // of at least one error or fatal error (a book that could not be found
    // counts none).
    bool FindsErrors() const;
    // The whole report, one line after another, for a failure message.
    std::string Text() const;
};

// Whether epubcheck can run here (packages epubcheck and default-jre-headless).
bool HaveEpubcheck();

// Checks the books, in one run of Java (its start and first check take some
// ten seconds of processor time, each further book a fraction of one), and
// gives a report per book, in their order.  When epubcheck cannot run, or
// the run ends before a book's report, that book's report has status -1 and
// says so.
std::vector<EpubcheckReport> Epubcheck(const std::vector<wxString>& books);

// The books a test builds row by row, checked in one run once all are built.
class EpubcheckBatch {
public:
    enum Expect {
        Clean,     // neither errors nor warnings
        NoError,   // warnings allowed
        Errors     // at least one error
    };
    // Keeps a copy of the book (so that the row's folder may go) with what
    // epubcheck must find in it and the row that built it, for a failure
    // message.  Fails the test when the book cannot be copied.
    void Add(const wxString& book, Expect expect, const std::string& row);
    // Checks the books kept, in one run, and fails the test for each whose
    // report is not what was expected, naming its row.  The reports, in the
    // order the books were added.
    std::vector<EpubcheckReport> Check() const;

private:
    struct Book {
        wxString copy;
        Expect expect;
        std::string row;
    };
    TempDir m_folder;
    std::vector<Book> m_books;
};

} // namespace testutil
