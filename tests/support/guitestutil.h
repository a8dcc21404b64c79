// Small helpers for GUI tests: pumping events instead of sleeping.
#pragma once

#include <wx/app.h>
#include <wx/utils.h>

#include <functional>

namespace testutil {

// Process pending events a few times so sizes and shown state settle.
inline void Pump(int rounds = 10)
{
    for (int i = 0; i < rounds; ++i) {
        wxYield();
        wxMilliSleep(1);
    }
}

// Pump until the condition holds or about two seconds pass; returns the condition.
inline bool PumpUntil(const std::function<bool()>& cond, int maxRounds = 2000)
{
    for (int i = 0; i < maxRounds && !cond(); ++i) {
        wxYield();
        wxMilliSleep(1);
    }
    return cond();
}

} // namespace testutil

class wxApp;
// Defined by a GUI test executable that needs the program's own application
// object (so that wxGetApp() is real); see testmain_gui.cpp.
wxApp* PimbrelCreateTestApp();
