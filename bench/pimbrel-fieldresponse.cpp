// Times a text field holding a long text as a person uses it: the text put
// into the field while its tab is behind another, the tab brought to the
// front, a key typed at its start.  A single-line and a multi-line field, each on a tab of its own, for
// every length given (in bytes of UTF-8) and each kind of text: prose, and
// texts without a space (one word the toolkit cannot wrap, the slowest to lay
// out) of characters of one byte ("a"), three ("€") and four ("𝄞").  The
// shortest length given is the floor.  bench/long-fields.sh builds and runs it.
//   pimbrel-fieldresponse BYTES...     prints one line per field and text:
//   "KIND single|multi|multi-wordwrap BYTES CHARS set-ms front-ms key-ms"
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Lets the toolkit lay out and draw everything it has pending.
void Settle(wxWindow* window)
{
    for (int i = 0; i < 5; ++i) {
        wxTheApp->Yield(true);
        window->Update();
    }
}

struct Kind {
    const char* name;
    wxString unit; // repeated to the length
    size_t bytes;  // of the unit in UTF-8
};

// The unit repeated to at most bytes bytes of UTF-8.
wxString Repeat(const Kind& kind, size_t bytes)
{
    wxString text;
    const size_t units = bytes / kind.bytes;
    text.reserve(units * kind.unit.length());
    for (size_t i = 0; i < units; ++i)
        text += kind.unit;
    return text;
}

} // namespace

class FieldResponseApp : public wxApp {
public:
    bool OnInit() override
    {
        std::vector<size_t> lengths;
        for (int i = 1; i < argc; ++i)
            lengths.push_back(size_t(std::strtoul(argv[i].utf8_str(), nullptr, 10)));
        if (lengths.empty())
            lengths = {100, 65534};

        auto* frame = new wxFrame(nullptr, wxID_ANY, wxT("Field response"), wxDefaultPosition, wxSize(800, 600));
        auto* book = new wxNotebook(frame, wxID_ANY);
        book->AddPage(new wxPanel(book), wxT("Other"));
        frame->Show();
        SetTopWindow(frame);
        Settle(frame);

        const wxString prose = wxT("The quick brown fox jumps over the lazy dog. ");
        const Kind kinds[] = {{"prose", prose, prose.utf8_str().length()},
                              {"ascii", wxString(wxUniChar('a')), 1},
                              {"3-byte", wxString(wxUniChar(0x20AC)), 3},
                              {"4-byte", wxString(wxUniChar(0x1D11E)), 4}};
        for (const Kind& kind : kinds) {
            for (size_t bytes : lengths) {
                const wxString text = Repeat(kind, bytes);
                const struct {
                    const char* name;
                    long style;
                } fields[] = {{"single", 0L},
                              {"multi", long(wxTE_MULTILINE)},
                              {"multi-wordwrap", long(wxTE_MULTILINE | wxTE_WORDWRAP)}};
                for (const auto& kindOfField : fields) {
                    const long style = kindOfField.style;
                    auto* page = new wxPanel(book);
                    auto* sizer = new wxBoxSizer(wxVERTICAL);
                    auto* field = new wxTextCtrl(page, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, style);
                    sizer->Add(field, style ? 1 : 0, wxGROW | wxALL, 5);
                    page->SetSizer(sizer);
                    // Shown once, to be laid out as the pages of a window made
                    // before it is shown are, then behind the other tab.
                    book->AddPage(page, wxT("Field"), true);
                    Settle(frame);
                    book->ChangeSelection(0);
                    Settle(frame);

                    wxStopWatch set;
                    field->ChangeValue(text);
                    Settle(frame);
                    const long setMs = set.Time();

                    wxStopWatch front;
                    book->ChangeSelection(book->GetPageCount() - 1);
                    Settle(frame);
                    const long frontMs = front.Time();

                    field->SetFocus();
                    field->SetInsertionPoint(0);
                    Settle(frame);
                    wxStopWatch key;
                    field->WriteText(wxT("x"));
                    Settle(frame);
                    const long keyMs = key.Time();

                    std::printf("%s %s %zu %zu %ld %ld %ld\n", kind.name, kindOfField.name,
                                bytes, text.length(), setMs, frontMs, keyMs);
                    std::fflush(stdout);
                    book->ChangeSelection(0);
                    book->DeletePage(book->GetPageCount() - 1);
                    Settle(frame);
                }
            }
        }
        frame->Destroy();
        return true;
    }
    int OnRun() override { return 0; }
};

wxIMPLEMENT_APP(FieldResponseApp);
