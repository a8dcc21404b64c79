// Running Debian's epubcheck on the books a test built.
#include "epubcheck.h"

#include "foundation/pnlauncher.h"

#include <gtest/gtest.h>
#include <wx/arrstr.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <cstdlib>
#include <regex>

namespace testutil {

namespace {

const char kEpubcheckJar[] = "/usr/share/java/epubcheck.jar";
// Written by epubcheckbooks.java after each book's report.
const char kStatusLine[] = "=== epubcheck status ";

bool StartsWith(const std::string& line, const char* start)
{
    return line.compare(0, std::char_traits<char>::length(start), start) == 0;
}

// "=== epubcheck status N: BOOK".
bool IsStatusLine(const std::string& line, const wxString& book)
{
    const std::string end = ": " + std::string(book.utf8_str());
    return StartsWith(line, kStatusLine) && line.size() >= end.size()
           && line.compare(line.size() - end.size(), end.size(), end) == 0;
}

} // namespace

EpubcheckReport::Summary EpubcheckReport::Closing() const
{
    Summary summary;
    // The last lines that are not blank: the counts, then the end.
    std::vector<const std::string*> last;
    for (auto line = lines.rbegin(); line != lines.rend() && last.size() < 2; ++line) {
        if (line->find_first_not_of(" \t\r") != std::string::npos)
            last.push_back(&*line);
    }
    static const std::regex counts(
        "Messages: ([0-9]+) fatals? / ([0-9]+) errors? / ([0-9]+) warnings? / ([0-9]+) infos?[ \t\r]*");
    static const std::regex end("EPUBCheck completed[ \t\r]*");
    std::smatch match;
    if (last.size() < 2 || !std::regex_match(*last[0], end) || !std::regex_match(*last[1], match, counts))
        return summary;
    summary.complete = true;
    summary.fatals = std::stoul(match[1]);
    summary.errors = std::stoul(match[2]);
    summary.warnings = std::stoul(match[3]);
    summary.infos = std::stoul(match[4]);
    return summary;
}

bool EpubcheckReport::FindsNoError() const
{
    const Summary summary = Closing();
    if (status != 0 || !summary.complete || summary.fatals > 0 || summary.errors > 0)
        return false;
    for (const std::string& line : lines) {
        if (StartsWith(line, "ERROR") || StartsWith(line, "FATAL"))
            return false;
    }
    return true;
}

bool EpubcheckReport::Clean() const
{
    if (!FindsNoError() || Closing().warnings > 0)
        return false;
    for (const std::string& line : lines) {
        if (line.find("No errors or warnings detected") != std::string::npos)
            return true;
    }
    return false;
}

bool EpubcheckReport::FindsErrors() const
{
    const Summary summary = Closing();
    return status > 0 && summary.complete && summary.fatals + summary.errors > 0;
}

std::string EpubcheckReport::Text() const
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

bool HaveEpubcheck()
{
    return wxFileExists(kEpubcheckJar) && !pnFindProgram(wxT("java")).empty();
}

std::vector<EpubcheckReport> Epubcheck(const std::vector<wxString>& books)
{
    std::vector<EpubcheckReport> reports(books.size());
    if (books.empty())
        return reports;
    if (!HaveEpubcheck()) {
        for (EpubcheckReport& report : reports)
            report.lines.push_back("epubcheck is not installed (packages epubcheck and default-jre-headless)");
        return reports;
    }
    wxArrayString argv;
    argv.Add(wxT("java"));
    // A checker's run is short: the optimising compiler, which compiles on
    // threads of its own as the run goes, and a collector for many cores
    // would take far more processor time than they save.  No performance
    // data file is left in /tmp when the run is killed.
    argv.Add(wxT("-XX:TieredStopAtLevel=1"));
    argv.Add(wxT("-XX:+UseSerialGC"));
    argv.Add(wxT("-XX:-UsePerfData"));
    argv.Add(wxT("-cp"));
    argv.Add(kEpubcheckJar);
    argv.Add(wxT(PIMBREL_EPUBCHECK_BOOKS));
    for (const wxString& book : books)
        argv.Add(book);
    wxArrayString output;
    const int status = pnRunProgram(argv, true, &output);

    // Each report ends with its status line; what follows the last one
    // (a failure of the run itself) goes to the books not reported.
    size_t book = 0;
    std::vector<std::string> lines;
    for (const wxString& text : output) {
        const std::string line(text.utf8_str());
        if (book < books.size() && IsStatusLine(line, books[book])) {
            reports[book].status = std::atoi(line.c_str() + std::char_traits<char>::length(kStatusLine));
            reports[book].lines.swap(lines);
            lines.clear();
            ++book;
        } else {
            lines.push_back(line);
        }
    }
    for (; book < books.size(); ++book) {
        reports[book].lines = lines;
        reports[book].lines.push_back("epubcheck ended with status " + std::to_string(status) +
                                      " before its report on " + std::string(books[book].utf8_str()));
    }
    return reports;
}

void EpubcheckBatch::Add(const wxString& book, Expect expect, const std::string& row)
{
    // A folder per book keeps its name, which the report shows.
    const wxString folder = m_folder.File(wxString::Format(wxT("%zu"), m_books.size() + 1));
    const wxString copy = folder + wxT("/") + wxFileName(book).GetFullName();
    if (!wxMkdir(folder) || !wxCopyFile(book, copy)) {
        ADD_FAILURE() << "cannot copy " << book.utf8_str().data() << " for epubcheck (" << row << ")";
        return;
    }
    m_books.push_back({copy, expect, row});
}

std::vector<EpubcheckReport> EpubcheckBatch::Check() const
{
    std::vector<wxString> copies;
    for (const Book& book : m_books)
        copies.push_back(book.copy);
    const std::vector<EpubcheckReport> reports = Epubcheck(copies);
    for (size_t i = 0; i < reports.size(); ++i) {
        const Book& book = m_books[i];
        const EpubcheckReport& report = reports[i];
        const bool expected = book.expect == Clean     ? report.Clean()
                              : book.expect == NoError ? report.FindsNoError()
                                                       : report.FindsErrors();
        const char* const wanted[] = {"no error or warning", "no error", "errors"};
        EXPECT_TRUE(expected) << book.row << ": epubcheck should find " << wanted[book.expect] << "\n"
                              << report.Text();
    }
    return reports;
}

} // namespace testutil
