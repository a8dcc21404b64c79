// An HTML file-system filter for scrambled pages (extension "hte"): hands the
// HTML window the page with the scrambling undone.
#pragma once

#include <wx/html/htmlfilt.h>

#include <string>

class wxHtmlFilterEncrypted : public wxHtmlFilter {
public:
    bool CanRead(const wxFSFile& file) const override;
    wxString ReadFile(const wxFSFile& file) const override;

    // The scrambling is its own inverse: every byte is XORed with a fixed key.
    static std::string Scramble(const std::string& bytes);

private:
    wxDECLARE_DYNAMIC_CLASS(wxHtmlFilterEncrypted);
};
