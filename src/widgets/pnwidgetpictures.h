// The small pictures the dialog library draws itself: the message box's light bulb
// and question balloon (32 x 32) and the tool list's check boxes (16 x 16), all on a
// transparent background, and the drawing of such a picture for the program's own.
#pragma once

#include <wx/bitmap.h>

#include <functional>

class wxGraphicsContext;

// A transparent picture of the given size, drawn with anti-aliasing by draw
// (which is not called when the platform has no graphics context).
wxBitmap pnDrawPicture(int width, int height, const std::function<void(wxGraphicsContext&)>& draw);

// A yellow light bulb: the message box's information and warning picture.
wxBitmap pnDrawLightBulbPicture();
// A white speech balloon with a blue question mark and a grey shadow.
wxBitmap pnDrawQuestionPicture();
// A check box in the platform's look: a blue box with a black tick when checked, an
// empty light-grey box when not.
wxBitmap pnDrawCheckPicture(bool checked);
