/*
 * Fills a project document with non-default values, turns documents into bytes and back in memory,
 * compares two of them, and pulls one entry out of a zip. A round trip goes from FillFullProject
 * through WriteBytes into ReadBytes on a second document, and ExpectSameProject then compares the
 * two. Strings are compared as UTF-8 so that a failure prints readable text. Problems are reported
 * as test failures, not thrown; a fatal one ends just the helper it happens in, so the calling
 * test goes on.
 */
#include "documenttestutil.h"

#include "foundation/wxdatainputstreamex.h"
#include "covertestutil.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <memory>

namespace doctest {

namespace {

// Names arrive as UTF-8 and are set in list order. ExpectSameElement compares attributes by
// position, so the order given here is part of what a round trip has to keep.
ebElementInstance Instance(std::initializer_list<std::pair<const char*, wxString>> attributes)
{
    ebElementInstance instance;
    for (const auto& a : attributes)
        instance.SetAttributeValue(wxString::FromUTF8(a.first), a.second);
    return instance;
}

using testutil::Utf8;

// The first element is the expected one, the second the actual one. Attributes are paired by
// index, not looked up by name, so the same attributes in another order count as a difference.
void ExpectSameElement(const ebElement& e, const ebElement& a, const wxString& which)
{
    SCOPED_TRACE(Utf8(which));
    EXPECT_EQ(Utf8(e.m_xmlName), Utf8(a.m_xmlName));
    EXPECT_EQ(Utf8(e.m_displayName), Utf8(a.m_displayName));
    // Fatal on purpose: the loop runs to the expected count and would index past the end of a
    // shorter actual list.
    ASSERT_EQ(e.m_instances.GetCount(), a.m_instances.GetCount());
    for (size_t i = 0; i < e.m_instances.GetCount(); ++i) {
        const rkProperties& ep = e.m_instances[i].m_attributes;
        const rkProperties& ap = a.m_instances[i].m_attributes;
        ASSERT_EQ(ep.GetCount(), ap.GetCount()) << "instance " << i;
        for (size_t k = 0; k < ep.GetCount(); ++k) {
            const rkProperty* x = ep.GetNth(static_cast<int>(k));
            const rkProperty* y = ap.GetNth(static_cast<int>(k));
            EXPECT_EQ(Utf8(x->GetName()), Utf8(y->GetName())) << "instance " << i << " attribute " << k;
            // Both values are turned into text first, so a number 42 on one side equals the string
            // "42" on the other; the attribute's type is not compared.
            EXPECT_EQ(Utf8(x->m_value.MakeString()), Utf8(y->m_value.MakeString()))
                << "instance " << i << " attribute " << Utf8(x->GetName());
        }
    }
}

} // namespace

void FillFullProject(ebDocument& doc, const wxString& folder)
{
    doc.SetFilename(folder + wxT("/book.ebkproj"), false);
    ebBasicInfo& info = doc.m_basicInfo;
    // The index goes into both strings, so two elements that change places are noticed: element 3
    // holds "Display 3" and "Value 3 " followed by a two-byte and a three-byte UTF-8 character.
    // This runs before the instances below are added, which therefore follow the default one.
    for (size_t i = 0; i < ebBasicInfo::ElementCount; ++i) {
        ebElement* element = info.GetElement(i);
        element->m_displayName = wxString::Format(wxT("Display %d"), int(i));
        element->SetDefaultValue(wxString::Format(wxT("Value %d \u00e9\u4e2d"), int(i)));
    }
    info.m_title.AddInstance(Instance({{"Value", wxT("Second title")}, {"xml:lang", wxT("fr")}}));
    // Drops the default instance made by the loop, leaving exactly three authors with three, three
    // and one attributes. They include an empty value and one with markup characters and quotes,
    // the cases most easily lost or escaped wrongly.
    info.m_author.m_instances.Clear();
    info.m_author.AddInstance(Instance({{"Value", wxT("Ann Author")}, {"opf:role", wxT("aut")},
                                        {"opf:file-as", wxT("Author, Ann")}}));
    info.m_author.AddInstance(Instance({{"Value", wxT("Ivan Illustrator")}, {"opf:role", wxT("ill")},
                                        {"opf:file-as", wxT("")}}));
    info.m_author.AddInstance(Instance({{"Value", wxT("Third <&> \"quoted\"")}}));
    info.m_subject.AddInstance(Instance({{"Value", wxT("Second subject")}}));
    // A number-typed attribute comes back as its text.
    info.m_subject.m_instances[1].m_attributes.SetProperty(wxT("count"), 42L);
    // One element has no XML name at all; the comparison covers that name, so a default put back
    // while reading would show.
    info.m_url.m_xmlName.clear();

    ebEpubOptions& o = doc.m_epubOptions;
    o.m_generateTitlePage = true;
    o.m_generateGuide = false;
    o.m_generateContentsPage = false;
    o.m_generateCoverPage = false;
    o.m_generateStyleSheet = true;
    o.m_expandCoverImage = false;
    o.m_allowHtmlInText = true;
    o.m_titleFromFirstLine = false;
    o.m_importEncoding = wxT("ISO-8859-1");
    o.m_generateEpub = false;
    o.m_generateMobipocket = true;
    o.m_firstLineIndent = 7;
    // Negative, so that a reader which drops the sign is caught.
    o.m_paragraphSpacing = -3;

    ebFileLocations& loc = doc.m_fileLocations;
    loc.m_projectFolder = folder;
    loc.m_workingFolder = wxT("work");
    loc.m_destinationFile = wxT("out/book.epub");
    loc.m_styleSheetFile = wxT("/elsewhere/style.css");
    loc.m_coverImageFile = wxT("images/cover.jpg");
    doc.m_autoGenerateCover = true;

    ebHtmlFile first(wxT("chapter1.html"));
    first.m_tocTitle = wxT("Chapter One");
    first.m_guideType = wxT("text");
    ebHtmlFile second(wxT("text/chapter2.txt"));
    second.m_tocTitle = wxT("Chapter \u00c9 Two");
    second.m_showInToc = false;
    second.m_level = 2;
    ebHtmlFile third(wxT("/outside/notes.xhtml"));
    third.m_level = 3;
    loc.m_htmlFiles.Add(first);
    loc.m_htmlFiles.Add(second);
    loc.m_htmlFiles.Add(third);

    cdCoverDesign design = covertest::MakeDefaultDesign();
    design.m_designName = wxT("Project design");
    cdGraphicObject title = covertest::MakeObject(wxT("Title"), 10, 20, 300, 80);
    title.m_type = 1;
    title.m_text = wxT("%TITLE%");
    design.m_objects.Add(title);
    doc.m_coverDesign.Copy(design);
}

void ExpectSameProject(const ebDocument& expected, const ebDocument& actual)
{
    const ebBasicInfo& e = expected.m_basicInfo;
    const ebBasicInfo& a = actual.m_basicInfo;
    for (size_t i = 0; i < ebBasicInfo::ElementCount; ++i)
        ExpectSameElement(*e.GetElement(i), *a.GetElement(i), wxString::Format(wxT("element %d"), int(i)));

    const ebEpubOptions& eo = expected.m_epubOptions;
    const ebEpubOptions& ao = actual.m_epubOptions;
    EXPECT_EQ(eo.m_generateTitlePage, ao.m_generateTitlePage);
    EXPECT_EQ(eo.m_generateGuide, ao.m_generateGuide);
    EXPECT_EQ(eo.m_generateContentsPage, ao.m_generateContentsPage);
    EXPECT_EQ(eo.m_generateCoverPage, ao.m_generateCoverPage);
    EXPECT_EQ(eo.m_generateStyleSheet, ao.m_generateStyleSheet);
    EXPECT_EQ(eo.m_expandCoverImage, ao.m_expandCoverImage);
    EXPECT_EQ(eo.m_allowHtmlInText, ao.m_allowHtmlInText);
    EXPECT_EQ(eo.m_titleFromFirstLine, ao.m_titleFromFirstLine);
    EXPECT_EQ(Utf8(eo.m_importEncoding), Utf8(ao.m_importEncoding));
    EXPECT_EQ(eo.m_generateEpub, ao.m_generateEpub);
    EXPECT_EQ(eo.m_generateMobipocket, ao.m_generateMobipocket);
    EXPECT_EQ(eo.m_firstLineIndent, ao.m_firstLineIndent);
    EXPECT_EQ(eo.m_paragraphSpacing, ao.m_paragraphSpacing);

    const ebFileLocations& el = expected.m_fileLocations;
    const ebFileLocations& al = actual.m_fileLocations;
    EXPECT_EQ(Utf8(el.m_projectFolder), Utf8(al.m_projectFolder));
    EXPECT_EQ(Utf8(el.m_workingFolder), Utf8(al.m_workingFolder));
    EXPECT_EQ(Utf8(el.m_destinationFile), Utf8(al.m_destinationFile));
    EXPECT_EQ(Utf8(el.m_styleSheetFile), Utf8(al.m_styleSheetFile));
    EXPECT_EQ(Utf8(el.m_coverImageFile), Utf8(al.m_coverImageFile));
    EXPECT_EQ(expected.m_autoGenerateCover, actual.m_autoGenerateCover);
    // Differing counts end the comparison here, before the cover designs are looked at.
    ASSERT_EQ(el.m_htmlFiles.GetCount(), al.m_htmlFiles.GetCount());
    for (size_t i = 0; i < el.m_htmlFiles.GetCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Utf8(el.m_htmlFiles[i].m_location), Utf8(al.m_htmlFiles[i].m_location));
        EXPECT_EQ(Utf8(el.m_htmlFiles[i].m_guideType), Utf8(al.m_htmlFiles[i].m_guideType));
        EXPECT_EQ(Utf8(el.m_htmlFiles[i].m_tocTitle), Utf8(al.m_htmlFiles[i].m_tocTitle));
        EXPECT_EQ(el.m_htmlFiles[i].m_showInToc, al.m_htmlFiles[i].m_showInToc);
        EXPECT_EQ(el.m_htmlFiles[i].m_level, al.m_htmlFiles[i].m_level);
    }
    covertest::ExpectStoredFieldsEqual(expected.m_coverDesign, actual.m_coverDesign);
}

// A failed write is reported but does not stop the helper, so the caller gets whatever was written
// up to then. The explicit move is needed because a member of a local object is otherwise copied
// on return.
std::string WriteBytes(ebDocument& doc)
{
    covertest::StringOutputStream out;
    EXPECT_TRUE(doc.Write(out));
    return std::move(out.m_bytes);
}

void ReadBytes(ebDocument& doc, const std::string& bytes)
{
    EXPECT_TRUE(TryReadBytes(doc, bytes));
}

// The stream reads straight from the caller's bytes without taking them over; they outlive it
// because it is local to this call.
bool TryReadBytes(ebDocument& doc, const std::string& bytes)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    return doc.Read(in);
}

// The version is appended as it stands, without a length, so a test can pass zero bytes or a
// version of the wrong size.
std::string Header(const std::string& version)
{
    return recordbytes::Counted("ebookproject-utf8") + version;
}

std::string ReadZipEntry(const wxString& zipPath, const wxString& entryName)
{
    wxFFileInputStream file(zipPath);
    wxZipInputStream zip(file, wxConvUTF8);
    std::unique_ptr<wxZipEntry> entry;
    // Each entry handed out by the stream belongs to the caller, so the pointer takes it over and
    // frees the one before. A null entry marks the end of the archive and ends the loop.
    while (entry.reset(zip.GetNextEntry()), entry) {
        // The Unix form has forward slashes on every platform, which is how callers spell the
        // name.
        if (entry->GetName(wxPATH_UNIX) == entryName) {
            std::string bytes;
            char buffer[4096];
            // Reading stops at the end of the current entry, not of the archive; LastRead still
            // gives the same count when the bytes are appended.
            while (zip.Read(buffer, sizeof buffer).LastRead() > 0)
                bytes.append(buffer, zip.LastRead());
            return bytes;
        }
    }
    ADD_FAILURE() << "no " << entryName.utf8_str().data() << " in " << zipPath.utf8_str().data();
    return std::string();
}

} // namespace doctest
