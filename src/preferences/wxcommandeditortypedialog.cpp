// The file type dialog.
#include "preferences/wxcommandeditortypedialog.h"

#include "widgets/pnexcerptfield.h"
#include "widgets/pnwindowvariant.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

// Collects the properties of one file type in a modal form. Create copies the caller's type into
// m_fileType and CreateControls binds each input to a member of that copy through a validator. The
// validators fill the controls when the dialog is initialised and write them back on OK, so no
// event handlers are needed here.
wxIMPLEMENT_DYNAMIC_CLASS(wxCommandEditorTypeDialog, wxDialog);

wxCommandEditorTypeDialog::wxCommandEditorTypeDialog(const wxEditorCommands& fileType, wxWindow* parent,
                                                     wxWindowID id, const wxString& caption, const wxPoint& pos,
                                                     const wxSize& size, long style)
{
    Init();
    Create(fileType, parent, id, caption, pos, size, style);
}

void wxCommandEditorTypeDialog::Init()
{
    m_mediaTypeCtrl = nullptr;
}

bool wxCommandEditorTypeDialog::Create(const wxEditorCommands& fileType, wxWindow* parent, wxWindowID id,
                                       const wxString& caption, const wxPoint& pos, const wxSize& size, long style)
{
    // Working on a copy means the caller's type stays unchanged; the caller has to fetch the
    // result from m_fileType itself.
    m_fileType.Copy(fileType);
    // Command events from the controls stop at the dialog instead of travelling on to the parent
    // window's handlers.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style, wxT("dialog"));
    CreateControls();
    // Fits the dialog to its contents, so the size passed to Create doesn't decide the final one.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre();
    return true;
}

void wxCommandEditorTypeDialog::CreateControls()
{
    pnApplyWindowVariant(this);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    SetSizer(outer);
    auto* box = new wxBoxSizer(wxVERTICAL);
    outer->Add(box, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto label = [this, box](const wxString& text) {
        box->Add(new wxStaticText(this, wxID_STATIC, text), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    };
    label(_("&Descriptive name for this file type:"));
    auto* name = new wxTextCtrl(this, ID_COMMANDEDITORTYPEDIALOG_NAME, wxEmptyString, wxDefaultPosition,
                                wxSize(220, -1));
    box->Add(name, 0, wxEXPAND | wxALL, 5);

    label(_("&Media type:"));
    wxArrayString media;
    for (const wxString& entry : {_("Unknown"), _("Ebook"), _("Audio"), _("Video"), _("Image"), _("Document")})
        media.Add(entry);
    // wxGenericValidator binds a choice by position for an int member and by text for a wxString,
    // so changing the entries can change what gets stored.
    m_mediaTypeCtrl = new wxChoice(this, ID_COMMANDEDITORTYPEDIALOG_MEDIA_TYPE, wxDefaultPosition, wxDefaultSize,
                                   media);
    m_mediaTypeCtrl->SetSelection(0);
    box->Add(m_mediaTypeCtrl, 0, wxEXPAND | wxALL, 5);

    label(_("&Extensions supported, separated by semicolons:"));
    auto* extensions = new wxTextCtrl(this, ID_COMMANDEDITORTYPEDIALOG_EXTENSIONS, wxEmptyString);
    box->Add(extensions, 0, wxEXPAND | wxALL, 5);

    label(_("Extension determining the default system command for &viewing these files:"));
    auto* view = new wxTextCtrl(this, ID_COMMANDEDITORTYPEDIALOG_VIEW_EXTENSION, wxEmptyString, wxDefaultPosition,
                                wxSize(80, -1));
    box->Add(view, 0, wxALL, 5);

    label(_("Extension determining the default system command for editing these &files:"));
    auto* edit = new wxTextCtrl(this, ID_COMMANDEDITORTYPEDIALOG_EDIT_EXTENSION, wxEmptyString, wxDefaultPosition,
                                wxSize(80, -1));
    box->Add(edit, 0, wxALL, 5);

    auto* buttons = new wxStdDialogButtonSizer;
    box->Add(buttons, 0, wxEXPAND | wxALL, 5);
    // The standard ids bring the default handling: wxID_OK validates and transfers the fields
    // before closing, while wxID_CANCEL closes without a transfer.
    auto* ok = new wxButton(this, wxID_OK, _("OK"));
    ok->SetDefault();
    buttons->AddButton(ok);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("Cancel")));
    // Has to come after the buttons are added, as it arranges them in the platform's order.
    buttons->Realize();

    // SetValidator keeps a clone, so passing temporaries is fine, but the clones hold addresses
    // inside m_fileType, which must stay in place as long as the controls do.
    name->SetValidator(pnExcerptValidator(&m_fileType.m_name));
    m_mediaTypeCtrl->SetValidator(wxGenericValidator(&m_fileType.m_mediaType));
    extensions->SetValidator(pnExcerptValidator(&m_fileType.m_extensions));
    view->SetValidator(pnExcerptValidator(&m_fileType.m_defaultViewingExtension));
    edit->SetValidator(pnExcerptValidator(&m_fileType.m_defaultEditingExtension));
}
