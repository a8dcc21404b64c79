// Fixtures of the cover designer tests.
#include "designertestutil.h"

#include "covertestutil.h"
#include "guiactions.h"
#include "guitestutil.h"
#include "modalanswerer.h"

#include <gtest/gtest.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/textdlg.h>

namespace covertest {

wxString RecordingServices::ChooseImage(wxWindow* parent, wxImageBrowserSettings& settings,
                                        const wxString& startPath)
{
    // The request is recorded before the queue is looked at, so a call answered with Cancel (an
    // empty string) still counts. Only the address of the settings is kept, so it is valid only as
    // long as the caller's object.
    m_imageRequests.push_back({parent, &settings, startPath});
    if (m_imageAnswers.empty())
        return wxString();
    const wxString answer = m_imageAnswers.front();
    m_imageAnswers.pop_front();
    return answer;
}

bool RecordingServices::ChooseTemplate(wxWindow* parent, cdKeywordProvider* provider, wxString& folder,
                                       wxString& selection)
{
    // Copies the folder as the caller passed it, before an accepted answer overwrites it below.
    m_templateRequests.push_back({parent, provider, folder});
    if (m_templateAnswers.empty())
        return false;
    const TemplateAnswer answer = m_templateAnswers.front();
    m_templateAnswers.pop_front();
    // A refused answer is used up all the same, and leaves folder and selection as they were.
    if (!answer.accepted)
        return false;
    selection = answer.selection;
    folder = answer.folder;
    return true;
}

PanelHost::PanelHost(const cdCoverDesign& design, const wxSize& size)
{
    m_frame = new wxFrame(nullptr, wxID_ANY, wxT("designer"), wxDefaultPosition, size);
    m_panel = new cdCoverDesignerPanel(m_services, m_frame, wxID_ANY);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_panel, 1, wxEXPAND);
    m_frame->SetSizer(sizer);
    m_frame->SetSize(size);
    m_frame->Show();
    m_frame->Layout();
    testutil::Pump();
    // The design goes in only after the frame is laid out and its events pumped, so the panel
    // already has its size.
    m_panel->SetCoverDesign(design);
    m_panel->TransferDataToWindow();
}

PanelHost::~PanelHost()
{
    // wxWidgets deletes a destroyed frame later, from the event loop; pumping here lets that
    // happen while m_services, which the panel was given, still exists.
    m_frame->Destroy();
    testutil::Pump(3);
}

wxString PanelHost::Selected() const
{
    cdGraphicObject* object = m_panel->GetSelectedObject();
    return object ? object->m_name : wxString(wxT("(none)"));
}

void PanelHost::Command(int id) const
{
    testutil::Click(m_panel, id);
}

void AnswerPrompt(ModalAnswerer& answers, const wxString& caption, const wxString& text)
{
    // Captured by value, because the handler runs after this function has returned.
    answers.Then([caption, text](wxDialog* dialog) {
        auto* prompt = wxDynamicCast(dialog, wxTextEntryDialog);
        // EXPECT rather than ASSERT: a failing ASSERT returns no value, and this lambda must
        // return an int.
        EXPECT_TRUE(prompt) << "expected a text prompt";
        if (!prompt)
            return int(wxID_CANCEL);
        EXPECT_EQ(Utf8(caption), Utf8(prompt->GetTitle()));
        if (text.empty())
            return int(wxID_CANCEL);
        prompt->SetValue(text);
        return int(wxID_OK);
    });
}

cdCoverDesign DesignWith(const std::vector<cdGraphicObject>& objects)
{
    cdCoverDesign design = MakeDefaultDesign();
    for (const cdGraphicObject& object : objects)
        design.m_objects.Add(object);
    return design;
}

void WritePicture(const wxString& path, int width, int height)
{
    wxImage picture(width, height);
    picture.SetRGB(wxRect(0, 0, width, height), 40, 90, 160);
    // Needs wxWidgets' PNG handler registered. A failure ends only this function, so the calling
    // test runs on.
    ASSERT_TRUE(picture.SaveFile(path, wxBITMAP_TYPE_PNG));
}

} // namespace covertest
