/*
 * Splits text into words, joins them greedily into lines no wider than the rectangle, and gives
 * each line a position from the alignment flags. Empty entries in the word list carry the line
 * breaks from the splitting to the wrapping step. Drawing uses the same layout function that
 * callers can query, so the results agree only while the context keeps the same font.
 */
#include "widgets/pnformattext.h"

#include <algorithm>

wxArrayString pnSplitFormatWords(const wxString& text)
{
    wxArrayString words;
    wxString word;
    const size_t length = text.length();
    for (size_t i = 0; i < length; ++i) {
        const wxUniChar c = text[i];
        if (c == ' ') {
            // Two spaces in a row yield an empty word, which the wrapping treats as a line break:
            // "a", "", "b".
            words.Add(word);
            word.clear();
        } else if (c == '\n') {
            words.Add(word);
            words.Add(wxString());
            word.clear();
        } else if (c == '\r') {
            words.Add(word);
            words.Add(wxString());
            word.clear();
            ++i; // the line feed of a CR LF pair, or whatever stands there
        } else if (c == '%' && i + 1 < length) {
            if (text[i + 1] == 'n') {
                words.Add(word);
                words.Add(wxString());
                word.clear();
            } else {
                // Any other pair is kept whole and skipped together, so "%%n" stays literal text
                // and breaks no line.
                word += c;
                word += text[i + 1];
            }
            ++i;
        } else
            word += c;
    }
    words.Add(word);
    return words;
}

namespace {

wxArrayString WrapLines(wxDC& dc, const wxArrayString& words, int width)
{
    wxArrayString lines;
    wxString line;
    for (const wxString& word : words) {
        if (word.empty()) {
            // Repeated breaks add nothing while the line is empty, so blank lines do not appear in
            // the result.
            if (!line.empty())
                lines.Add(line);
            line.clear();
            continue;
        }
        const wxString candidate = line.empty() ? word : line + wxT(" ") + word;
        if (dc.GetTextExtent(candidate).GetWidth() <= width)
            line = candidate;
        else {
            if (!line.empty())
                lines.Add(line);
            // A word wider than the rectangle is not split; it gets a line of its own and is
            // clipped when drawn.
            line = word;
        }
    }
    if (!line.empty())
        lines.Add(line);
    return lines;
}

} // namespace

std::vector<pnFormattedLine> pnLayoutFormattedText(wxDC& dc, const wxString& text, const wxRect& rect, int flags)
{
    std::vector<pnFormattedLine> result;
    const wxArrayString lines = WrapLines(dc, pnSplitFormatWords(text), rect.width);
    if (lines.empty())
        return result;

    const int lineHeight = dc.GetTextExtent(wxT("X")).GetHeight();
    const long long blockHeight = static_cast<long long>(lines.size()) * lineHeight;
    // Bottom takes precedence over centring. At y = 10, height 100 and a block of 60, bottom gives
    // 50 and centring 30. A block that is too tall starts above the rectangle when bottom-aligned,
    // but at its top edge when centred.
    long long top = rect.y;
    if (flags & pnFORMAT_TEXT_BOTTOM)
        top = rect.y + rect.height - blockHeight;
    else if (flags & pnFORMAT_TEXT_CENTRE_VERTICAL)
        top = std::max<long long>(rect.y, rect.y + (rect.height - blockHeight) / 2);

    for (const wxString& line : lines) {
        const int lineWidth = dc.GetTextExtent(line).GetWidth();
        int left = rect.x;
        if (flags & pnFORMAT_TEXT_RIGHT)
            left = std::max(rect.x, rect.x + rect.width - lineWidth);
        else if (flags & pnFORMAT_TEXT_CENTRE_HORIZONTAL)
            left = std::max(rect.x, rect.x + (rect.width - lineWidth) / 2);
        result.push_back({line, wxPoint(left, static_cast<int>(top))});
        top += lineHeight;
    }
    return result;
}

bool pnFormatText(wxDC& dc, const wxString& text, const wxRect& rect, int flags)
{
    const std::vector<pnFormattedLine> lines = pnLayoutFormattedText(dc, text, rect, flags);
    dc.SetClippingRegion(rect);
    for (const pnFormattedLine& line : lines)
        dc.DrawText(line.text, line.position);
    dc.DestroyClippingRegion();
    return true;
}
