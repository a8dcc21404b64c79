// The application's interface customisation hook: help goes to the
// application's help book, tool tips follow "Misc/ShowToolTips".
#pragma once

#include "widgets/wxuicustomization.h"

class ebUICustomization : public wxUICustomization {
public:
    // ebApp::ShowHelp with the topic and parent; true.
    bool ShowHelp(int topic, wxWindow* parent) override;
    bool UseToolTips() const override;
};
