// Modal help: the dialog-style help controller and its geometry.
#include "app/ebhelp.h"

#include "app/ebapp.h"
#include "app/ebmainframe.h"

#include <wx/config.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/html/helpdlg.h>
#include <wx/html/htmlfilt.h>
#include <wx/html/htmlpars.h>
#include <wx/html/htmlwin.h>
#include <wx/log.h>
#include <wx/stream.h>

#include <memory>

const wxChar ebHELP_DIALOG_X_KEY[] = wxT("Windows/HelpDialogX");
const wxChar ebHELP_DIALOG_Y_KEY[] = wxT("Windows/HelpDialogY");
const wxChar ebHELP_DIALOG_WIDTH_KEY[] = wxT("Windows/HelpDialogWidth");
const wxChar ebHELP_DIALOG_HEIGHT_KEY[] = wxT("Windows/HelpDialogHeight");

namespace {

class XhtmlFilter : public wxHtmlFilter {
public:
    bool CanRead(const wxFSFile& file) const override
    {
        return file.GetMimeType().Lower().StartsWith(wxT("application/xhtml+xml"));
    }

    // The page in the character set it declares, else UTF-8, else Latin-1.
    wxString ReadFile(const wxFSFile& file) const override
    {
        wxInputStream* stream = file.GetStream();
        if (!stream)
            return wxString();
        std::string bytes;
        char buffer[4096];
        while (stream->Read(buffer, sizeof buffer).LastRead() > 0)
            bytes.append(buffer, stream->LastRead());
        const wxString latin1(bytes.data(), wxConvISO8859_1, bytes.size());
        const wxString charset = wxHtmlParser::ExtractCharsetInformation(latin1);
        if (!charset.empty() && charset.CmpNoCase(wxT("utf-8")) != 0) {
            wxCSConv conv(charset);
            const wxString declared(bytes.data(), conv, bytes.size());
            if (!declared.empty() || bytes.empty())
                return declared;
        }
        const wxString utf8 = wxString::FromUTF8(bytes.data(), bytes.size());
        return utf8.empty() && !bytes.empty() ? latin1 : utf8;
    }
};

} // namespace

void ebRegisterXhtmlFilter()
{
    static bool registered = false;
    if (!registered) {
        wxHtmlWindow::AddFilter(new XhtmlFilter);
        registered = true;
    }
}

wxRect ebPlaceHelpDialog(const wxRect& stored, const wxPoint& current, const wxRect& displayArea)
{
    wxRect placed = stored;
    if (placed.width < 100)
        placed.width = 700;
    if (placed.height < 100)
        placed.height = 440;
    if (placed.x == -1 || placed.y == -1) {
        placed.x = current.x;
        placed.y = current.y;
    }
    if (placed.x >= displayArea.x + displayArea.width - 1)
        placed.x -= placed.width;
    if (placed.y >= displayArea.y + displayArea.height - 1)
        placed.y -= placed.height;
    return placed;
}

gvDialogHtmlHelpController::gvDialogHtmlHelpController(int style, wxWindow* parent)
    : wxHtmlHelpController(style, parent)
{
}

gvDialogHtmlHelpController::~gvDialogHtmlHelpController()
{
    if (m_dialog)
        m_dialog->Unbind(wxEVT_CLOSE_WINDOW, &gvDialogHtmlHelpController::OnCloseDialog, this);
    if (wxDialog* dialog = wxDynamicCast(FindTopLevelWindow(), wxDialog))
        StoreGeometry(*dialog);
    else if (m_dialog && !m_dialog->IsBeingDeleted())
        m_dialog->Destroy();
}

void gvDialogHtmlHelpController::StoreGeometry(const wxDialog& dialog)
{
    wxConfigBase* config = Config();
    if (!config)
        return;
    const wxRect rect = dialog.GetRect();
    config->Write(ebHELP_DIALOG_WIDTH_KEY, rect.width);
    config->Write(ebHELP_DIALOG_HEIGHT_KEY, rect.height);
    config->Write(ebHELP_DIALOG_X_KEY, rect.x);
    config->Write(ebHELP_DIALOG_Y_KEY, rect.y);
}

void gvDialogHtmlHelpController::OnCloseDialog(wxCloseEvent& event)
{
    if (m_dialog)
        StoreGeometry(*m_dialog);
    event.Skip();
}

wxConfigBase* gvDialogHtmlHelpController::Config()
{
    return wxTheApp ? wxGetApp().m_config : nullptr;
}

wxWindow* gvDialogHtmlHelpController::CreateHelpWindow()
{
    wxWindow* window = wxHtmlHelpController::CreateHelpWindow();
    wxDialog* dialog = wxDynamicCast(FindTopLevelWindow(), wxDialog);
    if (!dialog)
        return window;

    wxRect stored;
    if (wxConfigBase* config = Config()) {
        stored.x = config->ReadLong(ebHELP_DIALOG_X_KEY, 0);
        stored.y = config->ReadLong(ebHELP_DIALOG_Y_KEY, 0);
        stored.width = config->ReadLong(ebHELP_DIALOG_WIDTH_KEY, 0);
        stored.height = config->ReadLong(ebHELP_DIALOG_HEIGHT_KEY, 0);
    }
    int display = wxDisplay::GetFromWindow(dialog);
    if (display == wxNOT_FOUND)
        display = 0;
    const wxRect placed =
        ebPlaceHelpDialog(stored, dialog->GetPosition(), wxDisplay(static_cast<unsigned>(display)).GetClientArea());
    dialog->SetSize(placed.GetSize());
    dialog->Move(placed.GetPosition());
    if (ebMainFrame* frame = GetMainFrame())
        dialog->SetIcon(frame->GetIcon());
    m_dialog = dialog;
    dialog->Bind(wxEVT_CLOSE_WINDOW, &gvDialogHtmlHelpController::OnCloseDialog, this);
    return window;
}

wxModalHelp::wxModalHelp(wxWindow* parent, const wxString& helpFile, int sectionNumber, int style)
{
    gvDialogHtmlHelpController controller(style | wxHF_DIALOG | wxHF_MODAL, nullptr);
    controller.Initialize(helpFile);
    controller.SetParentWindow(parent);
    controller.DisplaySection(sectionNumber);
}

wxModalHelp::wxModalHelp(wxWindow* parent, const wxString& helpFile, const wxString& topic, int style)
{
    gvDialogHtmlHelpController controller(style | wxHF_DIALOG | wxHF_MODAL, nullptr);
    controller.Initialize(helpFile);
    controller.SetParentWindow(parent);
    if (topic.empty())
        controller.DisplayContents();
    else
        controller.Display(topic);
}
