// The harness's reading of epubcheck's reports: a verdict only from a report
// that epubcheck finished, on made-up reports and on the real checker's.
#include "epubcheck.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using testutil::EpubcheckReport;

// Builds a report by hand, so the verdict methods can be tried on any mix of status and lines
// without starting the checker. The lines come by value and are moved in, so a braced list at the
// call is enough.
EpubcheckReport Report(int status, std::vector<std::string> lines)
{
    EpubcheckReport report;
    report.status = status;
    report.lines = std::move(lines);
    return report;
}

// A zip of the entries, in order, the first stored as EPUB wants its
// "mimetype".
bool WriteZip(const wxString& path, const std::vector<std::pair<std::string, std::string>>& entries)
{
    // The zip stream writes through the file stream and only refers to it, so the file must be
    // declared first and destroyed last.
    wxFFileOutputStream file(path);
    wxZipOutputStream zip(file, -1, wxConvUTF8);
    for (size_t i = 0; i < entries.size(); ++i) {
        // PutNextEntry takes ownership of the entry, so it is not deleted here on any path.
        auto* entry = new wxZipEntry(wxString::FromUTF8(entries[i].first));
        // The choice goes by position, not by name: whichever entry comes first is stored, the
        // rest are deflated by default. With entries 0 and 1 swapped, container.xml is the stored
        // one and "mimetype" is compressed.
        if (i == 0)
            entry->SetMethod(wxZIP_METHOD_STORE);
        // The bytes may only be written once the entry is open, hence the order around the "or". A
        // false return leaves an archive with no central directory, which callers must not use.
        if (!zip.PutNextEntry(entry) || !zip.WriteAll(entries[i].second.data(), entries[i].second.size()))
            return false;
    }
    // Closing the zip writes its central directory through the file, so it has to come before the
    // file's own close. A true return means the whole book has been handed to the file and can be
    // opened by another program.
    return zip.Close() && file.Close();
}

// The smallest EPUB 2 book epubcheck finds nothing in, with what more is
// added after its entries.
std::vector<std::pair<std::string, std::string>> SmallBook(
    const std::vector<std::pair<std::string, std::string>>& more = {})
{
    // One identifier serves both the package's dc:identifier and the table of contents' dtb:uid.
    // The two must agree for the book to have no findings, so change it here and nowhere else.
    const std::string id = "urn:uuid:3f0e0a52-8a9b-4c1d-9e2f-5a6b7c8d9e0f";
    // The order and the cross references matter. "mimetype" must stay at index 0, the container
    // names content.opf, its manifest lists toc.ncx and page.xhtml, and the spine and navMap point
    // at that page. Renaming one entry means changing each place that refers to it.
    std::vector<std::pair<std::string, std::string>> entries = {
        {"mimetype", "application/epub+zip"},
        {"META-INF/container.xml",
         "<?xml version=\"1.0\"?>\n<container version=\"1.0\" "
         "xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\"><rootfiles>"
         "<rootfile full-path=\"OEBPS/content.opf\" media-type=\"application/oebps-package+xml\"/>"
         "</rootfiles></container>\n"},
        {"OEBPS/content.opf",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<package xmlns=\"http://www.idpf.org/2007/opf\" "
         "unique-identifier=\"id\" version=\"2.0\"><metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\">"
         "<dc:title>Small</dc:title><dc:language>en</dc:language><dc:identifier id=\"id\">" + id +
         "</dc:identifier></metadata><manifest>"
         "<item id=\"ncx\" href=\"toc.ncx\" media-type=\"application/x-dtbncx+xml\"/>"
         "<item id=\"p\" href=\"page.xhtml\" media-type=\"application/xhtml+xml\"/></manifest>"
         "<spine toc=\"ncx\"><itemref idref=\"p\"/></spine></package>\n"},
        {"OEBPS/toc.ncx",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ncx xmlns=\"http://www.daisy.org/z3986/2005/ncx/\" "
         "version=\"2005-1\"><head><meta name=\"dtb:uid\" content=\"" + id + "\"/>"
         "<meta name=\"dtb:depth\" content=\"1\"/><meta name=\"dtb:totalPageCount\" content=\"0\"/>"
         "<meta name=\"dtb:maxPageNumber\" content=\"0\"/></head><docTitle><text>Small</text></docTitle>"
         "<navMap><navPoint id=\"n\" playOrder=\"1\"><navLabel><text>Page</text></navLabel>"
         "<content src=\"page.xhtml\"/></navPoint></navMap></ncx>\n"},
        {"OEBPS/page.xhtml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" "
         "\"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">\n<html xmlns=\"http://www.w3.org/1999/xhtml\">"
         "<head><title>Page</title></head><body><p>A page.</p></body></html>\n"},
    };
    // Additions go to the end, so "mimetype" stays first, and they are not put in the manifest. An
    // extra file is therefore an undeclared one, which is how a caller gets a book with a warning.
    entries.insert(entries.end(), more.begin(), more.end());
    return entries;
}

} // namespace

// Each verdict needs the closing lines: a report cut short, or none at all
// with status 0, is neither a pass nor a failure of the book.
TEST(EpubcheckHarness, AVerdictNeedsTheReportsClosingLines)
{
    const std::string start = "Validating using EPUB version 2.0.1 rules.";
    const std::string completed = "EPUBCheck completed";
    // The three verdicts are independent columns, since FindsErrors is not the opposite of
    // FindsNoError: a report that proves nothing has false in all three. Status, counts and
    // message lines must agree. Three errors counted under status 0 give no verdict, nor does an
    // ERROR line beside a count of 0. For warnings the count outweighs the wording: "No errors or
    // warnings detected." with 2 warnings counted finds no error but is not clean.
    const struct {
        const char* what;
        EpubcheckReport report;
        bool noError, clean, errors;
    } rows[] = {
        {"a clean book",
         Report(0, {start, "No errors or warnings detected.", "Messages: 0 fatals / 0 errors / 0 warnings / 0 infos", "",
                    completed}),
         true, true, false},
        {"a book with a warning",
         Report(0, {start, "WARNING(OPF-003): book.epub(-1,-1): Item \"x\" exists in the EPUB, but is not declared.",
                    "", "Check finished with warnings", "Messages: 0 fatals / 0 errors / 1 warning / 0 infos", "",
                    completed}),
         true, false, false},
        {"a book with errors",
         Report(1, {start, "ERROR(PKG-006): book.epub(-1,-1): Mimetype file entry is missing.", "",
                    "Check finished with errors", "Messages: 0 fatals / 2 errors / 0 warnings / 0 infos", "",
                    completed}),
         false, false, true},
        {"a file that is no zip",
         Report(1, {"ERROR(PKG-003): junk.epub(-1,-1): Unable to read EPUB file header.",
                    "FATAL(PKG-008): junk.epub(-1,-1): Unable to read file.", "", "Check finished with errors",
                    "Messages: 1 fatal / 1 error / 0 warnings / 0 infos", "", completed}),
         false, false, true},
        // Nothing was checked: no verdict on the book either way.
        {"a book not found",
         Report(1, {"File not found: \"/none.epub\"", "Messages: 0 fatals / 0 errors / 0 warnings / 0 infos", "",
                    completed}),
         false, false, false},
        {"status 0 and no lines", Report(0, {}), false, false, false},
        {"status 0, cut before the counts", Report(0, {start, "No errors or warnings detected."}), false, false,
         false},
        {"status 0, cut before the end",
         Report(0, {start, "No errors or warnings detected.", "Messages: 0 fatals / 0 errors / 0 warnings / 0 infos"}),
         false, false, false},
        {"status 0, the end without the counts", Report(0, {start, "No errors or warnings detected.", completed}),
         false, false, false},
        {"counts of errors under status 0",
         Report(0, {start, "Messages: 0 fatals / 3 errors / 0 warnings / 0 infos", completed}), false, false, false},
        {"a fatal error under status 0",
         Report(0, {start, "Messages: 1 fatal / 0 errors / 0 warnings / 0 infos", completed}), false, false, false},
        {"an error line the counts leave out",
         Report(0, {start, "ERROR(RSC-005): book.epub/OEBPS/page.xhtml(1,1): Error while parsing file.",
                    "Messages: 0 fatals / 0 errors / 0 warnings / 0 infos", completed}),
         false, false, false},
        {"warnings counted, though the line says none",
         Report(0, {start, "No errors or warnings detected.", "Messages: 0 fatals / 0 errors / 2 warnings / 0 infos",
                    completed}),
         true, false, false},
        {"errors counted, the run not ended", Report(1, {start, "Messages: 0 fatals / 2 errors / 0 warnings / 0 infos"}),
         false, false, false},
        {"no run of the checker", Report(-1, {"epubcheck is not installed"}), false, false, false},
    };
    for (const auto& row : rows) {
        // All rows share the same three checks, so the trace is what tells which report a failure
        // belongs to.
        SCOPED_TRACE(row.what);
        // These are EXPECTs, so one wrong verdict still lets the other two, and the later rows, be
        // seen.
        EXPECT_EQ(row.noError, row.report.FindsNoError());
        EXPECT_EQ(row.clean, row.report.Clean());
        EXPECT_EQ(row.errors, row.report.FindsErrors());
    }
}

// The same on what the installed checker writes: a clean book, one with a
// warning, one with errors and a file that is none, in one run.
TEST(EpubcheckHarness, ReadsTheCheckersOwnReports)
{
    // The checker is an outside program, so a machine without it skips this test. The made-up
    // reports above still cover the reading there.
    if (!testutil::HaveEpubcheck())
        GTEST_SKIP() << "epubcheck not installed";
    testutil::TempDir dir;
    const wxString clean = dir.File(wxT("clean.epub"));
    const wxString warned = dir.File(wxT("warned.epub"));
    const wxString broken = dir.File(wxT("broken.epub"));
    const wxString junk = dir.File(wxT("junk.epub"));
    ASSERT_TRUE(WriteZip(clean, SmallBook()));
    // The stray file is in the archive but not in the manifest, which the checker reports as a
    // warning and not as an error.
    ASSERT_TRUE(WriteZip(warned, SmallBook({{"OEBPS/stray.txt", "Not in the manifest.\n"}})));
    // The mimetype entry not first.
    auto entries = SmallBook();
    // Only the order changes; every entry is still present and intact. The error found is thus due
    // to the place of "mimetype" and not to missing content.
    std::swap(entries[0], entries[1]);
    ASSERT_TRUE(WriteZip(broken, entries));
    // Nine bytes of plain text hold no zip header, so the checker fails on the file itself before
    // it reaches any book content.
    ASSERT_TRUE(testutil::WriteBytes(junk, "not a zip"));

    // One run covers all four books, and the reports are matched to them by position. The order of
    // this list must be that of the expected rows below.
    const std::vector<EpubcheckReport> reports = testutil::Epubcheck({clean, warned, broken, junk});
    // This has to stop the test: the loop indexes the four expected rows by report number, and the
    // last check reads reports[1].
    ASSERT_EQ(4u, reports.size());
    const struct {
        const char* what;
        bool noError, clean, errors;
    } expected[] = {
        {"clean", true, true, false},
        {"a warning", true, false, false},
        {"errors", false, false, true},
        {"no zip", false, false, true},
    };
    for (size_t i = 0; i < reports.size(); ++i) {
        SCOPED_TRACE(expected[i].what);
        // A report without its closing lines would make every verdict false. Checking completeness
        // first tells a run cut short from a report that was read wrongly, and the printed text
        // shows which it was.
        EXPECT_TRUE(reports[i].Closing().complete) << reports[i].Text();
        EXPECT_EQ(expected[i].noError, reports[i].FindsNoError()) << reports[i].Text();
        EXPECT_EQ(expected[i].clean, reports[i].Clean()) << reports[i].Text();
        EXPECT_EQ(expected[i].errors, reports[i].FindsErrors()) << reports[i].Text();
    }
    // Index 1 is the book with the stray file. The exact count shows that the number is read from
    // the report, and that the small book adds no warning of its own.
    EXPECT_EQ(1u, reports[1].Closing().warnings) << reports[1].Text();
}
