// Checks of how a real window lays out what it shows: text no smaller than the
// desktop's font, and controls given at least the height they need.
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

} // namespace testutil
