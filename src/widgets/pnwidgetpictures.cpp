// Drawing the dialog library's own pictures with anti-aliased paths.
#include "widgets/pnwidgetpictures.h"

#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <cstring>
#include <memory>

wxBitmap pnDrawPicture(int width, int height, const std::function<void(wxGraphicsContext&)>& draw)
{
    wxImage canvas(width, height);
    canvas.InitAlpha();
    // InitAlpha leaves the canvas opaque, so the alpha is zeroed to make the background
    // transparent. Casting width first makes the whole product size_t, as memset expects.
    std::memset(canvas.GetAlpha(), 0, static_cast<size_t>(width) * height);
    wxBitmap bitmap(canvas, 32);
    {
        // The inner block ends the drawing before the bitmap is returned: the graphics context,
        // declared last, goes first and finishes its output, then the memory DC lets go of the
        // bitmap.
        wxMemoryDC dc(bitmap);
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        if (gc) {
            gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
            draw(*gc);
        }
    }
    return bitmap;
}

wxBitmap pnDrawLightBulbPicture()
{
    return pnDrawPicture(32, 32, [](wxGraphicsContext& gc) {
        // Glass: a round top narrowing to a neck above the screw base.
        wxGraphicsPath glass = gc.CreatePath();
        // The outline mirrors about x = 16: the neck runs from 12.5 to 19.5 and the glass is
        // widest at 6 and 26. Each curve takes two control points and then its end point.
        glass.MoveToPoint(12.5, 21.5);
        glass.AddCurveToPoint(12.5, 18, 6, 16, 6, 11);
        glass.AddCurveToPoint(6, 5.5, 10.5, 1.5, 16, 1.5);
        glass.AddCurveToPoint(21.5, 1.5, 26, 5.5, 26, 11);
        glass.AddCurveToPoint(26, 16, 19.5, 18, 19.5, 21.5);
        // Closing draws the straight edge from (19.5, 21.5) back to (12.5, 21.5), the height at
        // which the screw base begins.
        glass.CloseSubpath();
        gc.SetBrush(gc.CreateRadialGradientBrush(13, 7, 16, 11, 13, wxColour(255, 255, 200),
                                                  wxColour(250, 205, 30)));
        gc.SetPen(wxPen(wxColour(190, 130, 0), 1));
        gc.DrawPath(glass);
        // Filament.
        gc.SetBrush(*wxTRANSPARENT_BRUSH);
        gc.SetPen(wxPen(wxColour(200, 120, 0), 1));
        wxGraphicsPath filament = gc.CreatePath();
        filament.MoveToPoint(14, 21);
        filament.AddLineToPoint(14, 14);
        filament.AddLineToPoint(15, 12);
        filament.AddLineToPoint(16, 14);
        filament.AddLineToPoint(17, 12);
        filament.AddLineToPoint(18, 14);
        filament.AddLineToPoint(18, 21);
        gc.StrokePath(filament);
        // Screw base with its threads and contact.
        gc.SetPen(wxPen(wxColour(90, 90, 90), 1));
        gc.SetBrush(gc.CreateLinearGradientBrush(12, 0, 20, 0, wxColour(220, 220, 220),
                                                  wxColour(140, 140, 140)));
        // The base covers x 11.5 to 20.5 and y 21.5 to 28.5. The two thread lines run its full
        // width, and the contact below starts at 28.5, so moving the base means moving these too.
        gc.DrawRoundedRectangle(11.5, 21.5, 9, 7, 1.5);
        gc.StrokeLine(11.5, 24, 20.5, 24);
        gc.StrokeLine(11.5, 26.5, 20.5, 26.5);
        gc.SetBrush(wxBrush(wxColour(70, 70, 70)));
        gc.DrawRoundedRectangle(14, 28.5, 4, 2.5, 1);
    });
}

wxBitmap pnDrawQuestionPicture()
{
    return pnDrawPicture(32, 32, [](wxGraphicsContext& gc) {
        // One outline for the rounded balloon and its tail, so no seam shows.
        auto balloon = [&gc](double dx, double dy) {
            // The body is 26 wide and 20 high; dx and dy shift every point, so the shadow and the
            // balloon share one shape.
            const double x0 = 1.5 + dx, y0 = 1.5 + dy, x1 = 27.5 + dx, y1 = 21.5 + dy, r = 6;
            wxGraphicsPath path = gc.CreatePath();
            path.MoveToPoint(x0 + r, y0);
            path.AddLineToPoint(x1 - r, y0);
            // The arc is tangent to the two lines that meet at the given corner, so it rounds (x1,
            // y0) and ends r below it.
            path.AddArcToPoint(x1, y0, x1, y0 + r, r);
            path.AddLineToPoint(x1, y1 - r);
            path.AddArcToPoint(x1, y1, x1 - r, y1, r);
            // The bottom edge is drawn from right to left, so the tail leaves it at 14, goes down
            // to its tip at (4, 29) and returns at 8, just right of 7.5, where the corner arc
            // starts.
            path.AddLineToPoint(14 + dx, y1);
            path.AddLineToPoint(4 + dx, 29 + dy);
            path.AddLineToPoint(8 + dx, y1);
            path.AddLineToPoint(x0 + r, y1);
            path.AddArcToPoint(x0, y1, x0, y1 - r, r);
            path.AddLineToPoint(x0, y0 + r);
            path.AddArcToPoint(x0, y0, x0 + r, y0, r);
            path.CloseSubpath();
            return path;
        };
        gc.SetPen(*wxTRANSPARENT_PEN);
        gc.SetBrush(wxBrush(wxColour(0, 0, 0, 70)));
        // The shadow must be painted before the balloon, whose white fill then hides all but the
        // part sticking out. Shifted by 2, it reaches x = 29.5 and its tail y = 31, still inside
        // the 32 pixels.
        gc.FillPath(balloon(2, 2));
        gc.SetBrush(*wxWHITE_BRUSH);
        gc.SetPen(wxPen(wxColour(110, 110, 110), 1));
        gc.DrawPath(balloon(0, 0));
        // The question mark.
        wxGraphicsPath mark = gc.CreatePath();
        mark.MoveToPoint(10.5, 8.5);
        mark.AddCurveToPoint(10.5, 3.5, 18.5, 3.5, 18.5, 8);
        mark.AddCurveToPoint(18.5, 11, 14.5, 11, 14.5, 14.5);
        gc.SetBrush(*wxTRANSPARENT_BRUSH);
        gc.SetPen(wxPen(wxColour(30, 80, 200), 3));
        gc.StrokePath(mark);
        gc.SetPen(*wxTRANSPARENT_PEN);
        gc.SetBrush(wxBrush(wxColour(30, 80, 200)));
        // The dot's centre is at x = 12.8 + 1.7 = 14.5, straight below the end of the hook.
        gc.DrawEllipse(12.8, 16, 3.4, 3.4);
    });
}

wxBitmap pnDrawCheckPicture(bool checked)
{
    return pnDrawPicture(16, 16, [checked](wxGraphicsContext& gc) {
        if (checked) {
            gc.SetPen(wxPen(wxColour(30, 70, 160), 1));
            gc.SetBrush(wxBrush(wxColour(70, 130, 220)));
        } else {
            gc.SetPen(wxPen(wxColour(140, 140, 140), 1));
            gc.SetBrush(wxBrush(wxColour(232, 232, 232)));
        }
        // A one-pixel pen centred on 1.5 and 14.5 fills whole pixels 1 and 14, which gives crisp
        // sides and leaves a transparent pixel all round.
        gc.DrawRoundedRectangle(1.5, 1.5, 13, 13, 2);
        if (checked) {
            wxGraphicsPath tick = gc.CreatePath();
            tick.MoveToPoint(4, 8);
            tick.AddLineToPoint(7, 11);
            tick.AddLineToPoint(12, 4.5);
            gc.SetPen(wxPen(*wxBLACK, 2));
            gc.SetBrush(*wxTRANSPARENT_BRUSH);
            gc.StrokePath(tick);
        }
    });
}
