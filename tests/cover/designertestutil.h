// Fixtures of the cover designer tests: designer services that record what
// the designer asks and answer from a queue, a shown window holding a
// designer panel, and answers for the designer's name prompts.
#pragma once

#include "cover/cdcoverdesignerpanel.h"
#include "cover/cddesignerservices.h"
#include "testutil.h"

#include <wx/frame.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

class ModalAnswerer;

namespace covertest {

// Designer services that record each request and answer from a queue.
class RecordingServices : public cdDesignerServices {
public:
    wxImageBrowserSettings* GetImageBrowserSettings() override { return m_settings; }
    wxString ChooseImage(wxWindow* parent, wxImageBrowserSettings& settings, const wxString& startPath) override;
    bool ChooseTemplate(wxWindow* parent, cdKeywordProvider* provider, wxString& folder,
                        wxString& selection) override;

    struct ImageRequest {
        wxWindow* parent;
        wxImageBrowserSettings* settings;
        wxString startPath;
    };
    struct TemplateRequest {
        wxWindow* parent;
        cdKeywordProvider* provider;
        wxString folder;
    };
    struct TemplateAnswer {
        bool accepted;
        wxString selection;
        wxString folder;
    };

    // What ChooseImage and ChooseTemplate answer next (Cancel when none is queued).
    std::deque<wxString> m_imageAnswers;
    std::deque<TemplateAnswer> m_templateAnswers;
    std::vector<ImageRequest> m_imageRequests;
    std::vector<TemplateRequest> m_templateRequests;
    wxImageBrowserSettings* m_settings = nullptr;
};

// A shown frame filled by a designer panel that shows the design and works
// with the host's recording services.
class PanelHost {
public:
    explicit PanelHost(const cdCoverDesign& design, const wxSize& size = wxSize(900, 700));
    ~PanelHost();

    RecordingServices& Services() { return m_services; }
    cdCoverDesignerPanel* Panel() const { return m_panel; }
    wxFrame* Frame() const { return m_frame; }
    cdGraphicObject& Object(int index) const { return m_panel->m_coverDesign.m_objects[size_t(index)]; }
    int Count() const { return int(m_panel->m_coverDesign.m_objects.GetCount()); }
    // The name of the selected object, or "(none)".
    wxString Selected() const;
    // A control of the panel by id (not for the ids two windows share).
    template <class T>
    T* Control(int id) const
    {
        return wxDynamicCast(m_panel->FindWindow(id), T);
    }
    // Runs the panel's command as a click of its button.
    void Command(int id) const;

private:
    RecordingServices m_services;
    wxFrame* m_frame;
    cdCoverDesignerPanel* m_panel;
};

// Queues the answer typed into the next text-entry prompt (checked to carry
// the caption); an empty text answers Cancel.
void AnswerPrompt(ModalAnswerer& answers, const wxString& caption, const wxString& text);

// A design of the given objects over a locked 600 x 800 "Background".
cdCoverDesign DesignWith(const std::vector<cdGraphicObject>& objects);

// A PNG file of the given size.
void WritePicture(const wxString& path, int width, int height);

using testutil::Utf8;

} // namespace covertest
