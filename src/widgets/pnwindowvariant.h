// The size of text and controls in the program's windows on this platform.
// Every dialog, wizard, page and panel asks here instead of choosing a window
// variant or a smaller font itself, so the choice is made in one place.
#pragma once

#include <wx/font.h>
#include <wx/window.h>

// The variant the program's windows use: the small one where the platform's
// guidelines ask for dense dialogs (macOS), the normal one elsewhere.  On GTK
// the small variant shrinks the desktop's font by a sixth, which is too small
// to read, so windows keep the desktop's own font.
wxWindowVariant pnGetWindowVariant();

// Gives the window the program's variant.  Call it before the window builds its
// controls, so that they take the variant's font.
void pnApplyWindowVariant(wxWindow* window);

// A font for text that should be denser than the window's (thumbnail labels):
// one point smaller where the program's windows use the small variant, the
// font unchanged elsewhere.
wxFont pnGetDenseFont(const wxFont& font);
