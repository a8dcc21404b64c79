// Help shown modally over the dialog that asked for it: a help controller
// whose window is a dialog that remembers its geometry in the configuration,
// and the class whose constructor shows one section and returns once the
// user has closed it.
#pragma once

#include <wx/html/helpctrl.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <memory>

class wxCloseEvent;
class wxDialog;
class wxHtmlHelpWindow;

class wxConfigBase;

// Lets every HTML window of the program read pages that the desktop's type
// database calls XHTML ("application/xhtml+xml", which Debian gives ".htm"
// and ".html" besides "text/html") as HTML instead of showing their source
// as plain text.  Safe to call more than once.
void ebRegisterXhtmlFilter();

// The configuration keys of the modal help dialog's geometry.
extern const wxChar ebHELP_DIALOG_X_KEY[];
extern const wxChar ebHELP_DIALOG_Y_KEY[];
extern const wxChar ebHELP_DIALOG_WIDTH_KEY[];
extern const wxChar ebHELP_DIALOG_HEIGHT_KEY[];

// The modal help dialog's place over the window that asked for help: the
// stored size (a width or height below 100 becomes 700 or 440), at least
// leastWidth wide, centred over that window's rectangle and brought onto the
// display area (ebCentreOver).
wxRect ebPlaceHelpDialog(const wxSize& stored, int leastWidth, const wxRect& over, const wxRect& displayArea);
// A window of the size centred over the rectangle, then brought onto the
// display area (ebKeepOnDisplay).
wxRect ebCentreOver(const wxSize& size, const wxRect& over, const wxRect& displayArea);
// The rectangle moved (and, when it is larger, shrunk) so that it lies wholly
// within the display area.
wxRect ebKeepOnDisplay(const wxRect& rect, const wxRect& displayArea);

// Gives the help's window (a frame or a dialog holding help) its least size:
// every tab of the navigation beside a page of a few words a line, a few
// entries of its lists high.  Made at its first size, the help window would
// keep that as its least and overflow a window made smaller to fit the
// display; with none at all it could be shrunk to a scrap.
void ebGiveHelpItsLeastSize(wxTopLevelWindow& window, wxHtmlHelpWindow& help);

// The width a help window needs so that its navigation shows every tab
// (Contents, Index, Search) side by side, and each entry of the contents
// (the books and their chapters) whole, beside a readable page.
int ebHelpWindowWidth(wxHtmlHelpWindow& window);
// Moves the divider between the navigation and the page so that every tab
// of the navigation and each entry of the contents shows.
void ebShowAllHelpTabs(wxHtmlHelpWindow& window);

// The application's help controller: its help window opens over the window
// that asked for it (the innermost dialog that runs modally, else the main
// window), wholly on the display, wide enough to show all its tabs, and stays
// above that window for the window manager.  It takes the keyboard; Escape
// closes it, and the window that asked has the keyboard again.
class ebHelpController : public wxHtmlHelpController {
public:
    explicit ebHelpController(int style = wxHF_DEFAULT_STYLE, wxWindow* parent = nullptr);
    ~ebHelpController() override;

protected:
    // The toolkit's help window, made (or raised) and then handed to the
    // window that asked for it.  Asked for from a modal dialog, the toolkit
    // then gives the help window the program's input until it closes.
    wxWindow* CreateHelpWindow() override;
    wxHtmlHelpFrame* CreateHelpFrame(wxHtmlHelpData* data) override;
    // The number of dialogs it follows as started and not yet ended: those
    // that run modally, and a dialog answered without being shown (which
    // never ends) until the next dialog starts.
    size_t FollowedDialogCount() const;

private:
    class ModalDialogs;
    // Made with the controller, before any dialog that may ask for help runs.
    std::unique_ptr<ModalDialogs> m_modalDialogs;
    // The window that asked last; shared with the help window, which gives it
    // the keyboard back as it closes.
    std::shared_ptr<wxWeakRef<wxTopLevelWindow>> m_asker;
};

class gvDialogHtmlHelpController : public wxHtmlHelpController {
public:
    explicit gvDialogHtmlHelpController(int style = wxHF_DEFAULT_STYLE | wxHF_DIALOG | wxHF_MODAL,
                                        wxWindow* parent = nullptr);
    // Stores the dialog's size and position when it still exists, and
    // destroys a dialog that the user closed.
    ~gvDialogHtmlHelpController() override;

protected:
    // The toolkit's help window; a dialog is given the stored size, is
    // centred over the window that asked for help (the parent window) and
    // takes the main window's icon.
    wxWindow* CreateHelpWindow() override;

private:
    // The application's configuration; null when there is none.
    static wxConfigBase* Config();
    static void StoreGeometry(const wxDialog& dialog);
    // Closing the dialog stores its place too: the toolkit lets go of a
    // closed help window, so the destructor no longer finds it.
    void OnCloseDialog(wxCloseEvent& event);

    wxWeakRef<wxDialog> m_dialog;
};

class wxModalHelp {
public:
    // Shows the section (by number, or by name: an empty name shows the
    // contents) of the help book in a modal dialog over parent; returns when
    // the dialog has been closed (Escape closes it), and the window of parent
    // then takes the keyboard again.
    wxModalHelp(wxWindow* parent, const wxString& helpFile, int sectionNumber,
                int style = wxHF_DEFAULT_STYLE | wxHF_DIALOG | wxHF_MODAL);
    wxModalHelp(wxWindow* parent, const wxString& helpFile, const wxString& topic,
                int style = wxHF_DEFAULT_STYLE | wxHF_DIALOG | wxHF_MODAL);
};
