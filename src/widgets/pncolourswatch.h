// A small control that shows a plain colour or a picture and changes it with
// one click: the colour dialog in colour mode; in bitmap mode a picture
// chooser, or with pnSWATCH_FOLDER_MENU a pop-up menu of the pictures of one
// folder.  Every click ends with a swatch-changed notification to the owner.
// Two validators bind a swatch (and a choice that switches its mode) to data.
#pragma once

#include "widgets/wximageblock.h"

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/control.h>
#include <wx/event.h>
#include <wx/validate.h>

#include <memory>

class wxColourData;
class wxMenu;

enum {
    pnSWATCH_MODE_COLOUR = 1,
    pnSWATCH_MODE_BITMAP = 2
};

// Window style bits of the swatch.
enum {
    // A click in bitmap mode pops up the pictures of the image folder.
    pnSWATCH_FOLDER_MENU = 0x0100,
    // Loading a picture also keeps the file's bytes in the image record.
    pnSWATCH_KEEP_IMAGE_BLOCK = 0x1000
};

// Identifiers of the folder menu's entries; only these load a picture.
enum {
    pnSWATCH_FIRST_MENU_ID = 3000,
    pnSWATCH_LAST_MENU_ID = 3200
};

class pnColourSwatchEvent : public wxNotifyEvent {
public:
    pnColourSwatchEvent(wxEventType type = wxEVT_NULL, int id = 0) : wxNotifyEvent(type, id) {}

private:
    wxDECLARE_DYNAMIC_CLASS_NO_ASSIGN(pnColourSwatchEvent);
};

wxDECLARE_EVENT(wxEVT_COMMAND_SWATCH_CHANGED, pnColourSwatchEvent);

typedef void (wxEvtHandler::*pnColourSwatchEventFunction)(pnColourSwatchEvent&);
#define pnColourSwatchEventHandler(func) wxEVENT_HANDLER_CAST(pnColourSwatchEventFunction, func)
#define EVT_SWATCH_CHANGED(id, fn) wx__DECLARE_EVT1(wxEVT_COMMAND_SWATCH_CHANGED, id, pnColourSwatchEventHandler(fn))

// Asks the user for a picture file on behalf of a swatch.  The application
// installs one at start-up (the file browser dialog of the imaging library);
// tests install a recorder.
class pnBitmapChooser {
public:
    virtual ~pnBitmapChooser() = default;
    // The chosen file, or empty when cancelled.  The chooser starts at the
    // current file when there is one, otherwise in the folder.
    virtual wxString ChooseBitmap(wxWindow* parent, const wxString& currentFile, const wxString& folder) = 0;
};

class pnColourSwatch : public wxControl {
    wxDECLARE_CLASS(pnColourSwatch);
    wxDECLARE_EVENT_TABLE();

public:
    // A style without a border bit gets the sunken border.  Starts in colour
    // mode showing white.
    pnColourSwatch(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = 0, const wxValidator& validator = wxDefaultValidator);
    ~pnColourSwatch() override;

    // "Color" and "Colour" give 1, "Bitmap" 2 (case-sensitive); anything else 1.
    static int SwatchNameToMode(const wxString& name);
    // 2 gives "Bitmap", anything else "Colour".
    static wxString SwatchModeToName(int mode);

    // The colour as RRGGBB (upper-case hexadecimal, no "#").
    wxString GetColourString() const;
    // Sets the colour and the background colour; no repaint.
    void SetColourString(const wxString& text);

    // Builds the menu of the image folder's pictures and pops it up at the
    // centre of the control; nothing for a missing folder or one without pictures.
    virtual void ShowMenu();
    // Loads a picture file into the swatch (bitmap, file name and, with
    // pnSWATCH_KEEP_IMAGE_BLOCK, the record) without changing the mode.  False
    // without a message for an empty name, a missing file or an unknown
    // extension; false after a message box for a file that does not decode.
    virtual bool LoadImage(const wxString& filename);
    // Asks for a picture file through the installed chooser; empty when
    // cancelled or when none is installed.
    virtual wxString GetBitmapFilename(wxWindow* parent);

    // Runs the colour dialog on the data; the dialog's result, with the data
    // holding the chosen colour after OK.
    virtual int RunColourDialog(wxWindow* parent, wxColourData& data);
    // Pops up the folder menu.
    virtual void PopupFolderMenu(wxMenu* menu, const wxPoint& pos);

    // Installs the chooser every swatch uses (not owned; null: none) and
    // returns the one it replaced.
    static pnBitmapChooser* SetBitmapChooser(pnBitmapChooser* chooser);
    static pnBitmapChooser* GetBitmapChooser();

    int GetSwatchMode() const { return m_mode; }
    void SetSwatchMode(int mode) { m_mode = mode; }
    const wxColour& GetColour() const { return m_colour; }
    // Sets the colour and the background colour; no repaint.
    void SetColour(const wxColour& colour);
    const wxBitmap& GetBitmap() const { return m_bitmap; }
    void SetBitmap(const wxBitmap& bitmap) { m_bitmap = bitmap; }
    // The file the bitmap was last loaded from.
    const wxString& GetFilename() const { return m_bitmapFilename; }
    void SetFilename(const wxString& filename) { m_bitmapFilename = filename; }
    // The folder whose pictures the menu lists, and where the chooser starts
    // when no file is set.
    const wxString& GetImageFolder() const { return m_imageFolder; }
    void SetImageFolder(const wxString& folder) { m_imageFolder = folder; }
    wxImageBlock& GetImageBlock() { return m_imageBlock; }
    wxMenu* GetMenu() const { return m_menu.get(); }

    void OnPaint(wxPaintEvent& event);
    void OnMouseEvent(wxMouseEvent& event);
    void OnMenu(wxCommandEvent& event);

protected:
    wxSize DoGetBestSize() const override;

private:
    // The nearest dialog or frame among the ancestors, or null.
    wxWindow* DialogParent() const;
    void SendChanged();

    int m_mode;
    wxBitmap m_bitmap;
    wxString m_bitmapFilename;
    wxColour m_colour;
    wxString m_imageFolder;
    std::unique_ptr<wxMenu> m_menu;
    wxImageBlock m_imageBlock;
};

// Moves the colour, bitmap, bitmap file name and image record between a
// swatch and the caller's variables (not owned; any may be unbound).
class pnColourSwatchValidator : public wxValidator {
    wxDECLARE_DYNAMIC_CLASS(pnColourSwatchValidator);

public:
    pnColourSwatchValidator() { Init(); }
    pnColourSwatchValidator(wxColour* colour, wxBitmap* bitmap, wxString* filename);
    pnColourSwatchValidator(wxColour* colour, wxImageBlock* imageBlock);
    pnColourSwatchValidator(const pnColourSwatchValidator& other);

    void Init();
    bool Copy(const pnColourSwatchValidator& other);
    wxObject* Clone() const override { return new pnColourSwatchValidator(*this); }

    // The window is a swatch and something is bound.
    bool CheckValidator() const;
    bool Validate(wxWindow* parent) override;
    bool TransferToWindow() override;
    bool TransferFromWindow() override;

private:
    wxColour* m_colour;
    wxString* m_filename;
    wxBitmap* m_bitmap;
    wxImageBlock* m_imageBlock;
};

// Binds a choice whose items stand for the modes "Colour" and "Bitmap" to a
// string holding the mode's name, and switches the swatch as the choice changes.
class pnColourSwatchTypeValidator : public wxValidator {
    wxDECLARE_DYNAMIC_CLASS(pnColourSwatchTypeValidator);
    wxDECLARE_EVENT_TABLE();

public:
    pnColourSwatchTypeValidator() = default;
    pnColourSwatchTypeValidator(wxString* modeName, pnColourSwatch* swatch);
    pnColourSwatchTypeValidator(const pnColourSwatchTypeValidator& other);

    bool Copy(const pnColourSwatchTypeValidator& other);
    wxObject* Clone() const override { return new pnColourSwatchTypeValidator(*this); }

    bool Validate(wxWindow* parent) override;
    bool TransferToWindow() override;
    bool TransferFromWindow() override;

    void OnChangeSelection(wxCommandEvent& event);

    const wxArrayString& GetModeNames() const { return m_modeNames; }

private:
    // The mode name for the choice's selection: the name at its index, else
    // the selected text.
    wxString SelectedName() const;
    bool Bound() const;

    wxString* m_modeName = nullptr;
    pnColourSwatch* m_swatch = nullptr;
    wxArrayString m_modeNames;
};
