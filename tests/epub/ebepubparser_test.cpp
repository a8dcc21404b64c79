// Reading OPF packages back into the book model.
#include "epub/ebepubgenerator.h"
#include "epub/ebepubparser.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <string>
#include <vector>

namespace {

// Feeds ReadOPF packages held in memory as strings and checks what arrives in the book model;
// DecodeHref is also tested on its own. Most tests build a text by hand or with Package, pass it
// to Read and compare the ReadResult, with Locations and Attr turning parts of the model into
// plain strings. Read fills the outputs with old values before it parses, so a test can tell a
// value that was replaced, emptied or left alone. Tests that need the parser afterwards, or
// another starting value, call ReadOPF themselves. No state is shared between tests.
struct ReadResult {
    bool ok = false;
    ebBasicInfo info;
    ebFileLocations locations;
    // These two names stand until the parser finds a cover, so seeing "keep.jpg" or "keep.html"
    // after a read means that output was not written.
    wxString coverImage = "keep.jpg";
    wxString coverPage = "keep.html";
};

// The stream reads straight from the buffer of opf without copying it, so that string has to live
// until ReadOPF returns. The parser is local and gone afterwards; a test that wants its lists of
// left-out data must create its own.
ReadResult Read(const std::string& opf)
{
    ReadResult result;
    // These old values separate the outcomes: a refused package keeps both, a package with
    // metadata but no dc:rights empties the rights, and a bare package element keeps the rights
    // but empties the file list.
    result.info.SetRights("Old rights");
    result.locations.m_htmlFiles.Add(ebHtmlFile("old.html"));
    wxMemoryInputStream stream(opf.data(), opf.size());
    ebEpubParser parser;
    result.ok = parser.ReadOPF(stream, result.info, result.locations, result.coverImage, result.coverPage);
    return result;
}

// The pieces are pasted in as they are, without escaping, so callers write entities such as &amp;
// themselves. Only the default, dc and opf namespaces are declared here; any other prefix a caller
// uses is undeclared unless its own text declares it.
std::string Package(const std::string& metadata, const std::string& manifest,
                    const std::string& spine = std::string(), const std::string& guide = std::string())
{
    // An empty metadata, manifest or spine still gives an empty element, while an empty guide
    // leaves the guide element out altogether.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<package xmlns=\"http://www.idpf.org/2007/opf\" version=\"2.0\" unique-identifier=\"BookId\">\n"
           "<metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:opf=\"http://www.idpf.org/2007/opf\">\n" +
           metadata + "</metadata>\n<manifest>\n" + manifest + "</manifest>\n<spine toc=\"ncx\">\n" + spine +
           "</spine>\n" + (guide.empty() ? std::string() : "<guide>\n" + guide + "</guide>\n") + "</package>\n";
}

// Copies the paths in the order the model holds them, so one comparison checks both which files
// were read and how they were ordered.
std::vector<wxString> Locations(const ebFileLocations& locations)
{
    std::vector<wxString> list;
    for (const ebHtmlFile* file : locations.m_htmlFiles)
        list.push_back(file->m_location);
    return list;
}

// The instance index is not checked here, so assert the number of instances before calling this.
// An element's text is asked for under the name "Value", its XML attributes under their prefixed
// names.
wxString Attr(const ebElement& element, size_t instance, const wxString& name)
{
    return element.m_instances[instance].GetAttributeValue(name).GetString();
}

} // namespace

TEST(OpfReader, MetadataManifestSpineAndGuide)
{
    // The doubled backslash in the title puts the two characters backslash and n into the XML, not
    // a line break. The xsi prefix is declared nowhere, and the package must still be read. The
    // manifest lists c2 before c1 while the spine has them the other way round, so the two orders
    // can be told apart.
    const std::string opf = Package(
        "<dc:title>  The Long Way\\nHome  </dc:title>\n"
        "<dc:creator opf:role=\"aut\" opf:file-as=\"Doe, Jane\">Jane Doe</dc:creator>\n"
        "<dc:creator opf:file-as=\"Roe, Rick\" opf:role=\"ill\">Rick Roe</dc:creator>\n"
        "<dc:identifier id=\"BookId\" opf:scheme=\"ISBN\">978-3-16-148410-0</dc:identifier>\n"
        "<dc:language xsi:type=\"dcterms:RFC3066\">en</dc:language>\n"
        "<dc:publisher>Quill &amp; Ink</dc:publisher>\n"
        "<dc:type>Text</dc:type>\n"
        "<meta name=\"generator\" content=\"some tool\"/>\n"
        "<meta name=\"cover\" content=\"cover-image\"/>\n",
        "<item id=\"ncx\" href=\"toc.ncx\" media-type=\"application/x-dtbncx+xml\"/>\n"
        "<item id=\"c2\" href=\"Text/chapter%202.html\" media-type=\"application/xhtml+xml\"/>\n"
        "<item id=\"c1\" href=\"Text/chapter1.html\" media-type=\"application/xhtml+xml\"/>\n"
        "<item id=\"css\" href=\"Styles/book.css\" media-type=\"text/css\"/>\n"
        "<item id=\"nohref\" media-type=\"text/css\"/>\n"
        "<item href=\"Text/noid.html\" media-type=\"application/xhtml+xml\"/>\n"
        "<item id=\"cover-image\" href=\"Images/front.jpg\" media-type=\"image/jpeg\"/>\n",
        "<itemref idref=\"c1\"/>\n<itemref idref=\"c2\"/>\n<itemref idref=\"missing\"/>\n",
        "<reference type=\"cover\" title=\"Cover\" href=\"Text/cover.html\"/>\n"
        "<reference type=\"text\" title=\"Start here\" href=\"Text/chapter1.html\"/>\n"
        "<reference type=\"toc\" title=\"Contents\" href=\"Text/chapter%202.html#toc\"/>\n");
    ReadResult r = Read(opf);
    // Stops the test at once, since the checks below index into lists that a failed read would
    // leave short.
    ASSERT_TRUE(r.ok);

    // Text: entities decoded, "\n" made a line feed, trimmed.
    EXPECT_EQ(wxString("The Long Way\nHome"), r.info.GetTitle());
    EXPECT_EQ(wxString("Quill & Ink"), r.info.GetPublisher());
    EXPECT_EQ(wxString("Text"), r.info.GetType());
    // An element the package lacks loses what it held.
    EXPECT_EQ(0u, r.info.m_rights.m_instances.GetCount());
    // Two creators in document order, "Value" first, then the attributes as written.
    ASSERT_EQ(2u, r.info.m_author.m_instances.GetCount());
    // Refers into the model held by r, so nothing may change the author instances while it is in
    // use.
    const rkProperties& first = r.info.m_author.m_instances[0].m_attributes;
    // The text plus the two attributes written on the first creator. The second creator has its
    // attributes in the opposite order in the XML, so it is read by name only.
    ASSERT_EQ(3u, first.GetCount());
    EXPECT_EQ(wxString("Value"), first.GetNth(0)->GetName());
    EXPECT_EQ(wxString("opf:role"), first.GetNth(1)->GetName());
    EXPECT_EQ(wxString("opf:file-as"), first.GetNth(2)->GetName());
    EXPECT_EQ(wxString("Jane Doe"), Attr(r.info.m_author, 0, "Value"));
    EXPECT_EQ(wxString("Doe, Jane"), Attr(r.info.m_author, 0, "opf:file-as"));
    EXPECT_EQ(wxString("Rick Roe"), Attr(r.info.m_author, 1, "Value"));
    EXPECT_EQ(wxString("ill"), Attr(r.info.m_author, 1, "opf:role"));
    // An attribute without a prefix keeps its bare name, so "id" is looked up as it stands while
    // the scheme needs its "opf:".
    EXPECT_EQ(wxString("BookId"), Attr(r.info.m_identifier, 0, "id"));
    EXPECT_EQ(wxString("ISBN"), Attr(r.info.m_identifier, 0, "opf:scheme"));

    // Spine order first, then the rest in manifest order; items without href
    // or id left out; hrefs decoded into paths.
    const std::vector<wxString> expected = {"Text/chapter1.html", "Text/chapter 2.html", "toc.ncx",
                                            "Styles/book.css", "Images/front.jpg"};
    // The spine gives c1 and c2, and its itemref to "missing" adds nothing. Of the remaining
    // manifest entries ncx, css and cover-image follow in that order, which makes five. The cover
    // page named in the guide is not a manifest item and does not appear.
    EXPECT_EQ(expected, Locations(r.locations));
    const ebHtmlFile& c1 = r.locations.m_htmlFiles[0];
    EXPECT_EQ(wxString("Start here"), c1.m_tocTitle);
    EXPECT_EQ(wxString("text"), c1.m_guideType);
    // A reference with a fragment matches no content file.
    const ebHtmlFile& c2 = r.locations.m_htmlFiles[1];
    EXPECT_EQ(wxString("c2"), c2.m_tocTitle);
    EXPECT_EQ(wxString("<none>"), c2.m_guideType);
    EXPECT_EQ(1, c2.m_level);

    // The cover meta after another meta still counts.
    EXPECT_EQ(wxString("Images/front.jpg"), r.coverImage);
    // The cover page comes from the guide reference of type "cover", even though no manifest item
    // has that path.
    EXPECT_EQ(wxString("Text/cover.html"), r.coverPage);
}

// Pins the order of choice: the item named by the cover meta if it is an image, otherwise the
// first image with "cover" in its name in any letter case, otherwise the caller's value stays. A
// page is not taken as an image even when the meta points at it or its name fits.
TEST(OpfReader, CoverImageChoice)
{
    struct Row {
        const char* name;
        std::string metadata;
        std::string manifest;
        const char* cover;
    };
    // The third row's cover.gif has no media-type and must still count as an image. In the second
    // row "BookCover.JPG" matches with capitals both in the word and in the extension.
    const Row rows[] = {
        {"meta names an image", "<meta name=\"cover\" content=\"img\"/>",
         "<item id=\"cp\" href=\"cover.xhtml\" media-type=\"application/xhtml+xml\"/>"
         "<item id=\"img\" href=\"pics/a.png\" media-type=\"image/png\"/>",
         "pics/a.png"},
        {"meta names a page: first image with cover in its name", "<meta name=\"cover\" content=\"cp\"/>",
         "<item id=\"cp\" href=\"cover.xhtml\" media-type=\"application/xhtml+xml\"/>"
         "<item id=\"img\" href=\"pics/BookCover.JPG\" media-type=\"image/jpeg\"/>",
         "pics/BookCover.JPG"},
        {"no meta: a page named cover is passed over", "",
         "<item id=\"cp\" href=\"Cover.html\" media-type=\"application/xhtml+xml\"/>"
         "<item id=\"img\" href=\"cover.gif\"/>",
         "cover.gif"},
        {"meta names nothing, no cover image", "<meta name=\"cover\" content=\"nothing\"/>",
         "<item id=\"p\" href=\"page.html\" media-type=\"application/xhtml+xml\"/>", "keep.jpg"},
        {"only a cover page", "", "<item id=\"cp\" href=\"cover.xhtml\" media-type=\"application/xhtml+xml\"/>",
         "keep.jpg"},
    };
    for (const Row& row : rows) {
        // With neither spine nor guide passed, the choice rests on the metadata and the manifest
        // alone.
        ReadResult r = Read(Package(row.metadata, row.manifest));
        ASSERT_TRUE(r.ok) << row.name;
        EXPECT_EQ(wxString(row.cover), r.coverImage) << row.name;
    }
}

// A read that fails must leave every output as the caller passed it in, so the parser may not
// write to them before it knows that the package is acceptable.
TEST(OpfReader, BadInputChangesNothing)
{
    // A package nested 200,000 deep would overflow the stack in the tree.
    std::string deep = "<package><metadata>";
    // Adds 600,000 characters of start tags, so the limit on depth has to take effect during
    // parsing, before a tree of that depth exists.
    for (int i = 0; i < 200000; ++i)
        deep += "<a>";
    // In turn: text without markup, an empty stream, an end tag that does not match the open
    // element, and extreme nesting.
    const std::string inputs[] = {"this is not XML", "", "<package><metadata></package>", deep};
    for (const std::string& input : inputs) {
        // Silences logging until the end of this pass of the loop, so it has to be created before
        // Read runs.
        wxLogNull quiet;
        ReadResult r = Read(input);
        // Only the first 40 characters go into the message, because the nested input is over
        // 600,000 characters long.
        EXPECT_FALSE(r.ok) << input.substr(0, 40);
        EXPECT_EQ(wxString("Old rights"), r.info.GetRights());
        EXPECT_EQ(std::vector<wxString>{"old.html"}, Locations(r.locations));
        EXPECT_EQ(wxString("keep.jpg"), r.coverImage);
        EXPECT_EQ(wxString("keep.html"), r.coverPage);
    }
    // Missing parts are no error: no metadata, manifest or guide.
    ReadResult empty = Read("<package/>");
    EXPECT_TRUE(empty.ok);
    EXPECT_TRUE(Locations(empty.locations).empty());
    // Without a metadata element the old details stay. This differs from a metadata element that
    // merely lacks dc:rights, which empties the rights. The file list, by contrast, is emptied
    // even though there is no manifest.
    EXPECT_EQ(wxString("Old rights"), empty.info.GetRights());

    ebBasicInfo info;
    ebFileLocations locations;
    wxString cover, page;
    testutil::TempDir dir;
    // Uses the overload that takes a file name, with a path where no file has been created; a file
    // that cannot be opened must give false like bad XML does.
    EXPECT_FALSE(ebEpubParser().ReadOPF(dir.File("missing.opf"), info, locations, cover, page));
}

TEST(OpfReader, NamesAreMatchedAsXmlNamespacesSay)
{
    // The same package under other prefixes means the same; a prefix bound
    // to another namespace does not, and one declared nowhere (as books in
    // the wild write "dc:") matches as written.  An attribute in the
    // package's namespace under another prefix is kept as "opf:", the
    // prefix the package written back declares; one of a prefix declared
    // nowhere that is not the package's is none a package allows.
    const std::string dc = "http://purl.org/dc/elements/1.1/";
    const std::string opf = "http://www.idpf.org/2007/opf";
    const std::string items = "<item id=\"p\" href=\"p.html\" media-type=\"application/xhtml+xml\"/>";
    // Ends the start tag, holds the text and opens the end tag, so each row adds its attributes
    // before it and the prefixed element name after it, for example "dc:creator>".
    const std::string creator = ">A B</";
    // Each row gives a whole package with the title, files and creator attributes expected from
    // it. The first row's spine names only q, so q.html comes before p.html although the manifest
    // has p first. In the second row o:role and o:file-as come back under "opf:", while x:note is
    // dropped because x is bound to nothing.
    const struct {
        const char* name;
        std::string package;
        const char* title;
        std::vector<wxString> locations;
        std::vector<wxString> creatorAttributes;   // after "Value"
    } rows[] = {
        {"prefixed package elements",
         "<opf:package xmlns:opf=\"" + opf + "\" xmlns:dc=\"" + dc + "\" version=\"2.0\"><opf:metadata>"
         "<dc:title>Prefixed</dc:title><dc:creator opf:role=\"aut\"" + creator + "dc:creator></opf:metadata>"
         "<opf:manifest><opf:item id=\"p\" href=\"p.html\"/><opf:item id=\"q\" href=\"q.html\"/></opf:manifest>"
         "<opf:spine><opf:itemref idref=\"q\"/></opf:spine></opf:package>",
         "Prefixed", {"q.html", "p.html"}, {"opf:role"}},
        {"Dublin Core and the package's attributes under other prefixes",
         "<package xmlns=\"" + opf + "\" xmlns:o=\"" + opf + "\"><metadata xmlns:d=\"" + dc + "\">"
         "<d:title>Other Prefixes</d:title><d:creator o:role=\"aut\" o:file-as=\"B, A\" x:note=\"kept\"" + creator +
         "d:creator></metadata><manifest>" + items + "</manifest></package>",
         "Other Prefixes", {"p.html"}, {"opf:role", "opf:file-as"}},
        {"no namespace declared: names as written",
         "<package><metadata><dc:title>Undeclared</dc:title><dc:creator opf:role=\"aut\"" + creator +
         "dc:creator></metadata><manifest>" + items + "</manifest></package>",
         "Undeclared", {"p.html"}, {"opf:role"}},
        {"the namespaces of Open eBook 1.x packages and of Dublin Core 1.0",
         "<package xmlns=\"http://openebook.org/namespaces/oeb-package/1.0/\"><metadata "
         "xmlns:dc=\"http://purl.org/dc/elements/1.0/\"><dc:title>Older</dc:title></metadata><manifest>" + items +
         "</manifest></package>",
         "Older", {"p.html"}, {}},
        {"a dc prefix bound to another namespace is not Dublin Core",
         "<package xmlns=\"" + opf + "\"><metadata xmlns:dc=\"http://example.org/not-dc\"><dc:title>Not</dc:title>"
         "</metadata><manifest>" + items + "</manifest></package>",
         "", {"p.html"}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Has to exist before Read, or messages about skipped names would reach the normal log
        // target.
        testutil::LogCapture quiet;   // what is not read is told elsewhere
        ReadResult r = Read(row.package);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(wxString(row.title), r.info.GetTitle());
        EXPECT_EQ(row.locations, Locations(r.locations));
        // The last two rows have no creator in their metadata, so there is no instance to look at
        // and the checks below would fail on the count.
        if (row.creatorAttributes.empty())
            continue;
        ASSERT_EQ(1u, r.info.m_author.m_instances.GetCount());
        const rkProperties& attributes = r.info.m_author.m_instances[0].m_attributes;
        std::vector<wxString> names;
        // Starts at 1 because entry 0 is the element's text under "Value". The order is compared
        // too, so attributes must keep the order in which they were written.
        for (size_t i = 1; i < attributes.GetCount(); ++i)
            names.push_back(attributes.GetNth(static_cast<int>(i))->GetName());
        EXPECT_EQ(row.creatorAttributes, names);
        EXPECT_EQ(wxString("A B"), Attr(r.info.m_author, 0, "Value"));
        EXPECT_EQ(wxString("aut"), Attr(r.info.m_author, 0, "opf:role"));
        // Written back under the prefix the package declares.
        EXPECT_TRUE(r.info.m_author.GenerateXML(wxString(), wxString()).StartsWith(wxT("<dc:creator opf:role=\"aut\"")))
            << r.info.m_author.GenerateXML(wxString(), wxString());
    }
}

// Two outcomes are kept apart: an unknown package namespace makes the read fail and leaves the
// model alone, while an unknown dc namespace lets the read succeed with a warning and no Dublin
// Core details.
TEST(OpfReader, NamespacesItDoesNotReadAreNamed)
{
    // A package in another namespace (here one slash off) is not read at
    // all; elements written "dc:" in another namespace are passed over with
    // a warning, once.  A namespace is quoted by its first characters.
    const std::string items = "<item id=\"p\" href=\"p.html\"/>";
    // The prefix "urn:" followed by 1,048,576 letters. The warning may quote only the first 60
    // characters, which are "urn:" and 56 letters, and then an ellipsis.
    const std::string longNamespace = "urn:" + std::string(1 << 20, 'n');
    // Takes the namespace of the package and that of Dublin Core separately, so a row can spoil
    // one and keep the other. It writes two dc elements, so a warning given for each element
    // instead of once would show up as two messages.
    const auto package = [&items](const std::string& ns, const std::string& dc) {
        return "<package xmlns=\"" + ns + "\"><metadata xmlns:dc=\"" + dc + "\"><dc:title>T</dc:title>"
               "<dc:creator>C</dc:creator></metadata><manifest>" + items + "</manifest></package>";
    };
    const std::string opf = "http://www.idpf.org/2007/opf";
    const std::string dc = "http://purl.org/dc/elements/1.1/";
    // An expected title of "Old" means the model was not touched. An empty one means the metadata
    // was read and the title cleared, as no dc:title in a known namespace was found.
    const struct {
        const char* what;
        std::string package;
        bool ok;
        const char* title;
        std::string logged;   // empty: nothing
    } rows[] = {
        {"all known", package(opf, dc), true, "T", ""},
        {"a package namespace with a trailing slash", package(opf + "/", dc), false, "Old",
         "The package is in the namespace \"http://www.idpf.org/2007/opf/\", which this program does not read."},
        {"a package namespace of a megabyte", package(longNamespace, dc), false, "Old",
         "The package is in the namespace \"" + longNamespace.substr(0, 60) + "\u2026\", which this program does not "
         "read."},
        {"another package element's namespace", "<opf:package xmlns:opf=\"urn:x\"/>", false, "Old",
         "The package is in the namespace \"urn:x\", which this program does not read."},
        {"dc: in another namespace", package(opf, "http://purl.org/dc/elements/1.1"), true, "",
         "The package's \"dc:\" elements are in the namespace \"http://purl.org/dc/elements/1.1\", which this "
         "program does not read as Dublin Core: the book's title, authors and other details in them were not "
         "imported."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        testutil::LogCapture log;
        // Built here instead of through Read because the title needs an old value. The file list
        // therefore starts empty, which is why a refused package is expected to leave it empty.
        ReadResult r;
        r.info.SetTitle("Old");
        wxMemoryInputStream stream(row.package.data(), row.package.size());
        r.ok = ebEpubParser().ReadOPF(stream, r.info, r.locations, r.coverImage, r.coverPage);
        EXPECT_EQ(row.ok, r.ok);
        EXPECT_EQ(wxString(row.title), r.info.GetTitle());
        EXPECT_EQ(row.ok ? std::vector<wxString>{"p.html"} : std::vector<wxString>(), Locations(r.locations));
        // Decoded as UTF-8 because one of the expected messages contains an ellipsis, which lies
        // outside ASCII.
        const std::vector<wxString> expected =
            row.logged.empty() ? std::vector<wxString>() : std::vector<wxString>{wxString::FromUTF8(row.logged.c_str())};
        // Compares the complete list of warnings, so an extra or repeated message fails as much as
        // a missing one.
        EXPECT_EQ(expected, log.Messages(wxLOG_Warning));
    }
}

TEST(OpfReader, OpenEbookMetadata)
{
    // Open eBook 1.x packages hold their Dublin Core inside dc-metadata and
    // their meta elements inside x-metadata; 1.0.1 capitalises the names.
    const std::string oeb = "xmlns=\"http://openebook.org/namespaces/oeb-package/1.0/\"";
    const std::string dc10 = "xmlns:dc=\"http://purl.org/dc/elements/1.0/\"";
    const std::string manifest = "<manifest><item id=\"p\" href=\"p.html\"/><item id=\"c\" href=\"c.jpg\" "
                                 "media-type=\"image/jpeg\"/></manifest>";
    // Empty author or language means the getter must return an empty string. "keep.jpg" is
    // expected in rows without a cover meta, since c.jpg has no "cover" in its name and must not
    // be picked just for being an image.
    const struct {
        const char* what;
        std::string metadata;
        const char* title;
        const char* author;
        const char* language;
        const char* cover;
    } rows[] = {
        {"OEB 1.0: dc-metadata and x-metadata",
         "<dc-metadata " + dc10 + "><dc:title>Old Book</dc:title><dc:creator role=\"aut\">Ann Author</dc:creator>"
         "<dc:language>en</dc:language></dc-metadata><x-metadata><meta name=\"cover\" content=\"c\"/></x-metadata>",
         "Old Book", "Ann Author", "en", "c.jpg"},
        {"OEB 1.0.1: capitalised names",
         "<dc-metadata " + dc10 + "><dc:Title>Old Book</dc:Title><dc:Creator role=\"aut\">Ann Author</dc:Creator>"
         "<dc:Language>fr</dc:Language></dc-metadata>",
         "Old Book", "Ann Author", "fr", "keep.jpg"},
        {"capitalised names undeclared, straight in the metadata",
         "<dc:Title>Old Book</dc:Title><dc:Creator>Ann Author</dc:Creator><dc:Language>de</dc:Language>", "Old Book",
         "Ann Author", "de", "keep.jpg"},
        {"both forms, in document order",
         "<dc:title>First</dc:title><dc-metadata " + dc10 + "><dc:Title>Second</dc:Title></dc-metadata>",
         "First or Second", "", "", "keep.jpg"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ReadResult r = Read("<package " + oeb + "><metadata>" + row.metadata + "</metadata>" + manifest + "</package>");
        ASSERT_TRUE(r.ok);
        // Two title elements come back from the getter as one string joined with " or ", whether
        // they stood directly in the metadata or inside dc-metadata.
        EXPECT_EQ(wxString(row.title), r.info.GetTitle());
        EXPECT_EQ(wxString(row.author), r.info.GetAuthor());
        EXPECT_EQ(wxString(row.language), r.info.GetLanguage());
        EXPECT_EQ(wxString(row.cover), r.coverImage);
    }
    // Written back under the names this program writes.
    ReadResult capitalised = Read("<package><metadata><dc-metadata><dc:Title>Old</dc:Title></dc-metadata></metadata>"
                                  "</package>");
    EXPECT_EQ(wxString("<dc:title>Old</dc:title>\n"), capitalised.info.m_title.GenerateXML(wxString(), wxString()));

    // The Dublin Core held there counts towards the limit like any other.
    std::string many;
    // The "<=" makes one element more than the limit, the smallest number that must be refused.
    for (size_t i = 0; i <= ebMAX_METADATA_ELEMENTS; ++i)
        many += "<dc:Subject>s</dc:Subject>";
    testutil::LogCapture log;
    ReadResult tooMany = Read("<package><metadata><dc-metadata>" + many + "</dc-metadata></metadata></package>");
    EXPECT_FALSE(tooMany.ok);
    // The message quotes the element name as the package writes it, with its capital S, not the
    // lower-case name used when writing back.
    EXPECT_EQ(std::vector<wxString>{wxString::Format("The package holds more than %zu Dublin Core elements; "
                                                     "\"dc:Subject\" elements are the most of them.",
                                                     ebMAX_METADATA_ELEMENTS)},
              log.Messages(wxLOG_Warning));
}

TEST(OpfReader, ADublinCoreElementOfTooManyAttributesIsRefused)
{
    // The book model keeps an element's attributes in a list searched by
    // name: one element of 20,000 attributes took minutes.  Any prefix, and
    // the declarations among them, count.
    const auto package = [](const std::string& element, size_t attributes) {
        std::string list;
        for (size_t i = 0; i < attributes; ++i)
            list += " xmlns:p" + std::to_string(i) + "=\"urn:p\"";
        return "<package><metadata xmlns:d=\"http://purl.org/dc/elements/1.1/\"><dc:title>T</dc:title><" + element +
               list + ">v</" + element + "></metadata><manifest><item id=\"p\" href=\"p.html\"/></manifest></package>";
    };
    // The first two rows sit on either side of the limit: exactly the maximum is read, one more is
    // refused. The third shows that the namespace decides and not the prefix "dc", and the last
    // that an element outside Dublin Core may have any number.
    const struct {
        std::string element;
        size_t attributes;
        std::string refusal;   // empty: read
    } rows[] = {
        {"dc:subject", ebMAX_METADATA_ATTRIBUTES, ""},
        {"dc:subject", ebMAX_METADATA_ATTRIBUTES + 1,
         "A \"dc:subject\" element of the package holds more than " + std::to_string(ebMAX_METADATA_ATTRIBUTES) +
             " attributes."},
        {"d:subject", 20000,
         "A \"d:subject\" element of the package holds more than " + std::to_string(ebMAX_METADATA_ATTRIBUTES) +
             " attributes."},
        {"x:subject", 20000, ""},   // no Dublin Core: not read
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.element + " of " + std::to_string(row.attributes));
        testutil::LogCapture log;
        ReadResult r = Read(package(row.element, row.attributes));
        EXPECT_EQ(row.refusal.empty(), r.ok);
        EXPECT_EQ(row.refusal.empty() ? std::vector<wxString>() : std::vector<wxString>{row.refusal},
                  log.Messages(wxLOG_Warning));
        // An accepted package must have delivered its title. For a refused one the old rights are
        // compared instead, which shows that the model was left as it was.
        EXPECT_EQ(wxString(row.refusal.empty() ? "T" : "Old rights"), row.refusal.empty() ? r.info.GetTitle()
                                                                                         : r.info.GetRights());
    }
}

// Every item that loses an attribute, or the value of one that gave way to
// another of the same package name, is listed with its own text and its
// position among its element's items, however many others lost the same;
// so is every item a refinement left out speaks of, told apart by its
// position where texts are alike (or none).
TEST(OpfReader, EveryItemThatLosesAnAttributeIsListed)
{
    // Positions count from 0 within one element name. With opf:role "aut" and role "ill" on one
    // creator, the opf form is kept in either order and "ill" is listed as lost. Cy at position 2
    // gives "aut" twice, so no value is lost and no line appears. ROLE at position 3 matches
    // despite its capitals. A refinement repeated word for word for the same item is listed once,
    // and refinements are listed in the order of their meta elements, so "#c" at position 2
    // precedes "#a" at position 0.
    const struct {
        const char* what;
        std::string metadata;
        // "element #position "text" name", then " for kept (value)" where
        // the attribute gave way to another.
        std::vector<std::string> attributes;
        // "element #position "text" property (value)".
        std::vector<std::string> refinements;
    } rows[] = {
        {"two creators losing one attribute",
         "<dc:creator dir=\"ltr\">Ann</dc:creator><dc:creator dir=\"rtl\">Bo</dc:creator>",
         {"dc:creator #0 \"Ann\" dir", "dc:creator #1 \"Bo\" dir"}, {}},
        {"only the second, without text, after another element's",
         "<dc:title dir=\"ltr\">T</dc:title><dc:contributor>Ann</dc:contributor>"
         "<dc:contributor x:y=\"1\" dir=\"rtl\"> </dc:contributor>",
         {"dc:title #0 \"T\" dir", "dc:contributor #1 \"\" x:y", "dc:contributor #1 \"\" dir"}, {}},
        {"values given twice, in either order",
         "<dc:creator opf:role=\"aut\" role=\"ill\">Ann</dc:creator><dc:creator role=\"trl\" "
         "opf:role=\"aut\">Bo</dc:creator><dc:creator role=\"aut\" opf:role=\"aut\">Cy</dc:creator>"
         "<dc:creator opf:role=\"aut\" ROLE=\"edt\"/>",
         {"dc:creator #0 \"Ann\" role for opf:role (ill)", "dc:creator #1 \"Bo\" role for opf:role (trl)",
          "dc:creator #3 \"\" ROLE for opf:role (edt)"},
         {}},
        {"refinements of items without text, one said twice",
         "<dc:creator id=\"a\"/><dc:creator id=\"b\"/><meta refines=\"#a\" property=\"display-seq\">1</meta>"
         "<meta refines=\"#b\" property=\"display-seq\">1</meta><meta refines=\"#b\" "
         "property=\"display-seq\">1</meta>",
         {}, {"dc:creator #0 \"\" display-seq (1)", "dc:creator #1 \"\" display-seq (1)"}},
        {"refinements of items of one text",
         "<dc:subject id=\"a\">Same</dc:subject><dc:subject>Other</dc:subject><dc:subject id=\"c\">Same</dc:subject>"
         "<meta refines=\"#c\" property=\"authority\">x</meta><meta refines=\"#a\" property=\"authority\">x</meta>",
         {}, {"dc:subject #2 \"Same\" authority (x)", "dc:subject #0 \"Same\" authority (x)"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ReadResult result;
        // Kept in a variable because the lists of what was left out are fetched from the parser
        // after the read.
        ebEpubParser parser;
        const std::string opf = Package(row.metadata, "<item id=\"p\" href=\"p.html\"/>");
        wxMemoryInputStream stream(opf.data(), opf.size());
        ASSERT_TRUE(parser.ReadOPF(stream, result.info, result.locations, result.coverImage, result.coverPage));
        std::vector<std::string> attributes, refinements;
        for (const ebLeftOutAttribute& a : parser.GetLeftOutAttributes()) {
            std::string line = testutil::Utf8(a.element) + " #" + std::to_string(a.item) + " \"" +
                               testutil::Utf8(a.text) + "\" " + testutil::Utf8(a.name);
            // A filled kept names the attribute that won, and only then is the lost value part of
            // the line. For an attribute that was simply dropped the value is not compared.
            if (!a.kept.empty())
                line += " for " + testutil::Utf8(a.kept) + " (" + testutil::Utf8(a.value) + ")";
            attributes.push_back(line);
        }
        for (const ebLeftOutRefinement& r : parser.GetLeftOutRefinements())
            refinements.push_back(testutil::Utf8(r.element) + " #" + std::to_string(r.item) + " \"" +
                                  testutil::Utf8(r.text) + "\" " + testutil::Utf8(r.property) + " (" +
                                  testutil::Utf8(r.value) + ")");
        EXPECT_EQ(row.attributes, attributes);
        EXPECT_EQ(row.refinements, refinements);
    }
}

// Decoding must yield a usable relative path or leave the href exactly as written; a bad escape,
// bytes that are not UTF-8 and an absolute URL all come back unchanged.
TEST(OpfReader, DecodeHref)
{
    // The literal before "e.html" is split because a C++ hex escape takes every hex digit that
    // follows, and the "e" would be swallowed. "./" is put in front when a colon in the first path
    // segment could be taken for the end of a scheme: "Chapter 1: Intro.xhtml" gets it,
    // "Text/Chapter 1: Intro.xhtml" does not as a slash comes first. "a:b.html" already reads as a
    // scheme and stays; "Part 1: x.html" has a space before its colon, so it is a path and gets
    // the prefix.
    const struct {
        const char* href;
        const char* path;
    } rows[] = {
        {"plain/page.html", "plain/page.html"},
        {"a%20b.html", "a b.html"},
        {"gr%C3%BC%C3%9Fe.html", "gr\xC3\xBC\xC3\x9F" "e.html"},
        {"100%25.html", "100%.html"},
        {"broken%2.html", "broken%2.html"},
        {"bad%zz.html", "bad%zz.html"},
        {"latin%E9.html", "latin%E9.html"},   // not UTF-8: left as written
        // A ":" is looked for as a scheme before the escapes are decoded.
        {"Chapter%201%3A%20Intro.xhtml", "./Chapter 1: Intro.xhtml"},
        {"Text/Chapter%201%3A%20Intro.xhtml", "Text/Chapter 1: Intro.xhtml"},
        {"a:b.html", "a:b.html"},
        {"http://example.org/a%20b.html", "http://example.org/a%20b.html"},
        {"Part 1: x.html", "./Part 1: x.html"},
        // Characters of two, three and four bytes beside an escape.
        {"caf\xC3\xA9%20\xE2\x80\x94%20\xF0\x9F\x98\x80.html", "caf\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x98\x80.html"},
    };
    for (const auto& row : rows) {
        const wxString href = wxString::FromUTF8(row.href);
        EXPECT_EQ(wxString::FromUTF8(row.path), ebEpubParser::DecodeHref(href)) << row.href;
        // The form that copies nothing gives the href itself where it stays.
        wxString decoded;
        // The result refers either to href or to decoded, so both must outlive path.
        const wxString& path = ebEpubParser::DecodeHref(href, decoded);
        EXPECT_EQ(wxString::FromUTF8(row.path), path) << row.href;
        // The left side compares the text, the right side the object. "plain/page.html" must come
        // back as href itself, while "a%20b.html" must come back as some other string object.
        EXPECT_EQ(href == path, &path == &href) << row.href;
    }
}

TEST(OpfReader, ManyItems)
{
    // A large package is read in one pass: the spine (here the manifest
    // reversed) and the guide are matched through look-ups, not rescans.
    const int count = 60000;
    std::string manifest, guide;
    // Gives every item a guide reference of its own, so a search through the whole guide for each
    // item would take billions of steps.
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        manifest += "<item id=\"i" + n + "\" href=\"p" + n + ".html\"/>";
        guide += "<reference type=\"text\" title=\"T" + n + "\" href=\"p" + n + ".html\"/>";
    }
    std::string spineAll;
    // Runs downwards, so the first itemref names i59999 and the last names i0.
    for (int i = count - 1; i >= 0; --i)
        spineAll += "<itemref idref=\"i" + std::to_string(i) + "\"/>";
    ReadResult r = Read(Package("", manifest, spineAll, guide));
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(static_cast<size_t>(count), r.locations.m_htmlFiles.GetCount());
    EXPECT_EQ(wxString::Format("p%d.html", count - 1), r.locations.m_htmlFiles[0].m_location);
    EXPECT_EQ(wxString("p0.html"), r.locations.m_htmlFiles[count - 1].m_location);
    // The title belongs to p0.html, which now stands last. A guide matched by position instead of
    // by path would give another title here.
    EXPECT_EQ(wxString("T0"), r.locations.m_htmlFiles[count - 1].m_tocTitle);

    // Items sharing one id: each itemref naming it places the next of them in
    // manifest order; those no itemref reaches follow. (Walking the placed
    // items for each itemref made this quadratic.)
    std::string same, spineSame;
    for (int i = 0; i < count; ++i) {
        same += "<item id=\"dup\" href=\"d" + std::to_string(i) + ".html\"/>";
        // Leaves out one itemref, so 59,999 of them stand before "other"; the last one is added
        // after it below.
        if (i + 1 < count)
            spineSame += "<itemref idref=\"dup\"/>";
    }
    // Stands first in the manifest but almost last in the spine, so falling back to manifest order
    // would be noticed.
    same = "<item id=\"other\" href=\"o.html\"/>" + same;
    // The leading itemrefs place d0 to d59998 at positions 0 to 59998, "other" takes 59999, and
    // the final "dup" must still find the one item left, d59999, for position 60000.
    ReadResult d = Read(Package("", same, spineSame + "<itemref idref=\"other\"/><itemref idref=\"dup\"/>"));
    ASSERT_TRUE(d.ok);
    ASSERT_EQ(static_cast<size_t>(count + 1), d.locations.m_htmlFiles.GetCount());
    EXPECT_EQ(wxString("d0.html"), d.locations.m_htmlFiles[0].m_location);
    EXPECT_EQ(wxString::Format("d%d.html", count - 2), d.locations.m_htmlFiles[count - 2].m_location);
    EXPECT_EQ(wxString("o.html"), d.locations.m_htmlFiles[count - 1].m_location);
    EXPECT_EQ(wxString::Format("d%d.html", count - 1), d.locations.m_htmlFiles[count].m_location);
}
