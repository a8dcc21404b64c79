// Checks of how a real window lays out what it shows: text no smaller than the
// desktop's font, controls given at least the height they need, labels given
// the width of their text, controls a user can see whole.
#pragma once

#include <string>
#include <vector>

class wxWindow;

namespace testutil {

// The windows of the tree (the top one included) whose font is smaller than
// the desktop's (the system's default GUI font), each as "class 'label' size".
std::vector<std::string> WindowsBelowDesktopFont(wxWindow* top);

// The shown buttons of the tree drawn lower than their best height, each as
// "'label' height/best".
std::vector<std::string> SquashedButtons(wxWindow* top);

// The one-line static labels of the tree narrower than their text in their
// own font, each as "'label' width/text width".
std::vector<std::string> ClippedLabels(wxWindow* top);

// The windows given that a user cannot see whole: hidden, smaller than their
// minimum (or, without one, their best) size, or lying beyond what an
// ancestor shows or can scroll to.  Each as "class 'label' why".
std::vector<std::string> OutOfReach(const std::vector<wxWindow*>& windows);

// The fields given whose label (the nearest static text made before the field
// in the same window) is not centred on the field, each as "'label' off by N"
// pixels; "no label" where there is none.
std::vector<std::string> LabelsOffTheirFields(const std::vector<wxWindow*>& fields);

} // namespace testutil
