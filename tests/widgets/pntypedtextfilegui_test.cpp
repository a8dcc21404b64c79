// Rich-text XML read as plain text, writing text with a retry question, and
// archive progress shown in a real progress dialog.
#include "foundation/quenlarkarchiveutilities.h"
#include "widgets/pnprogressdialogreporter.h"
#include "widgets/pntypedtextfilegui.h"

#include "guiactions.h"
#include "guitestutil.h"
#include "modalanswerer.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/log.h>
#include <wx/progdlg.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextxml.h>
#include <wx/sstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

namespace {

// Saves the text through the toolkit's own XML handler, so the conversion test reads what the
// toolkit writes and not hand-made XML. A failed save is reported here, but the function still
// returns whatever was written.
wxString RichTextXml(const wxString& plain)
{
    wxRichTextBuffer buffer;
    buffer.AddParagraphs(plain);
    wxStringOutputStream out;
    wxRichTextXMLHandler handler;
    EXPECT_TRUE(handler.SaveFile(&buffer, out));
    return out.GetString();
}

TEST(TypedTextFileGui, RichTextXmlBecomesPlainText)
{
    const wxString xml = RichTextXml(wxT("First line\nSecond line"));
    ASSERT_TRUE(pnIsRichTextXML(xml)) << xml;
    EXPECT_EQ(pnRichTextXMLToPlainText(xml), wxT("First line\nSecond line"));

    // Text that doesn't begin with the XML declaration comes back unchanged, markup included. One
    // space before the declaration is enough to make it plain text.
    EXPECT_EQ(pnRichTextXMLToPlainText(wxT("plain <b>text</b>")), wxT("plain <b>text</b>"));
    EXPECT_EQ(pnRichTextXMLToPlainText(wxT(" <?xml version=\"1.0\"?>")), wxT(" <?xml version=\"1.0\"?>"));
    // The parser logs an error for broken XML. This silences the log until the end of the test, so
    // it covers the deep and the chained documents below as well.
    wxLogNull quiet;
    EXPECT_EQ(pnRichTextXMLToPlainText(wxT("<?xml version=\"1.0\"?><richtext><unclosed>")), wxT(""));
    // Nesting deep enough to overflow the stack in the toolkit's tree.
    wxString deep = wxT("<?xml version=\"1.0\"?><richtext>");
    // The elements are never closed, so an empty result is due in any case. What the case adds is
    // that the call returns at all at this depth.
    for (int i = 0; i < 200000; ++i)
        deep += wxT("<paragraphlayout>");
    EXPECT_EQ(pnRichTextXMLToPlainText(deep), wxT(""));
    // A chain of entities long enough to overflow the stack when expat
    // expands it, in text and in an attribute, also in an encoding expat
    // does not know itself.
    wxString entities = wxT("<!DOCTYPE richtext [");
    // Each entity holds just a reference to the next: e0 gives e1, and so on up to e100000, which
    // is "end". The expanded text would be three characters long, so it is the depth of the chain
    // that counts here and not its size.
    for (int i = 0; i < 100000; ++i)
        entities += wxString::Format(wxT("<!ENTITY e%d \"&e%d;\">"), i, i + 1);
    entities += wxT("<!ENTITY e100000 \"end\">]>");
    for (const wxString declaration :
         {wxT("<?xml version=\"1.0\"?>"), wxT("<?xml version=\"1.0\" encoding=\"windows-1252\"?>")}) {
        for (const wxString text : {wxT("<text>&e0;</text>"), wxT("<text a=\"&e0;\">x</text>")}) {
            const wxString chain = declaration + entities + wxT("<richtext><paragraphlayout><paragraph>") + text +
                                   wxT("</paragraph></paragraphlayout></richtext>");
            EXPECT_EQ(pnRichTextXMLToPlainText(chain), wxT("")) << declaration << text;
        }
    }
}

TEST(TypedTextFileGui, WriteAsksAgainUntilTheUserGivesUp)
{
    testutil::TempDir dir;
    const wxString good = dir.File(wxT("good.txt"));
    {
        ModalAnswerer answers; // any question would fail the test
        EXPECT_TRUE(pnWriteText(good, wxT("text"), nullptr, wxT(""), pnTextFileType_Unix, 0));
    }
    EXPECT_EQ(testutil::ReadBytes(good), "text");

    // The folder doesn't exist, so every attempt to write fails. The first failure asks and gets
    // Yes, the second asks and gets No, which ends the loop with false after exactly two
    // questions.
    const wxString unwritable = dir.File(wxT("missing-folder/out.txt"));
    ModalAnswerer answers;
    answers.AnswerMessage(wxID_YES);
    answers.AnswerMessage(wxID_NO);
    wxLogNull quiet;
    EXPECT_FALSE(pnWriteText(unwritable, wxT("text"), nullptr, wxT(""), pnTextFileType_Unix, 0));
    ASSERT_EQ(answers.Messages().size(), 2u);
    EXPECT_EQ(answers.Messages()[1], wxT("Could not save ") + unwritable + wxT(".\nTry again?"));
}

class ProgressDialogTest : public ::testing::Test {
protected:
    // The entry b/c.txt has no entry for its folder, so the extraction has to create b by itself.
    // Closing the zip writes its directory, without which the archive can't be read.
    void SetUp() override
    {
        wxFileOutputStream file(m_dir.File(wxT("in.zip")));
        wxZipOutputStream zip(file);
        for (const char* name : {"a.txt", "b/c.txt", "d.txt"}) {
            zip.PutNextEntry(name);
            zip.Write("x", 1);
        }
        ASSERT_TRUE(zip.Close());
    }
    testutil::TempDir m_dir;
};

TEST_F(ProgressDialogTest, ShowsEachEntryWithinTheDialogsRange)
{
    // A range smaller than the entry count must not trip the dialog.
    wxProgressDialog dialog(wxT("Unpacking"), wxT("Starting"), 1, nullptr, wxPD_CAN_ABORT);
    // Three entries are reported to a dialog whose maximum is 1. The toolkit asserts when it is
    // given a value above the maximum, so the reporter can't pass on a plain entry count.
    pnProgressDialogReporter progress(&dialog);
    ASSERT_TRUE(QuenlarkArchiveUtilities::UnzipTo(m_dir.File(wxT("in.zip")), m_dir.File(wxT("out")), &progress));
    EXPECT_TRUE(wxFileExists(m_dir.File(wxT("out/b/c.txt"))));
    EXPECT_TRUE(wxFileExists(m_dir.File(wxT("out/d.txt"))));
}

TEST_F(ProgressDialogTest, CancelButtonStopsTheExtraction)
{
    wxProgressDialog dialog(wxT("Unpacking"), wxT("Starting"), 10, nullptr, wxPD_CAN_ABORT);
    // The dialog is cancelled before the extraction starts, so not even the first entry may be
    // written.
    testutil::Pump();
    testutil::Click(&dialog, wxID_CANCEL);

    pnProgressDialogReporter progress(&dialog);
    EXPECT_FALSE(QuenlarkArchiveUtilities::UnzipTo(m_dir.File(wxT("in.zip")), m_dir.File(wxT("out")), &progress));
    EXPECT_FALSE(wxFileExists(m_dir.File(wxT("out/a.txt"))));
}

} // namespace
