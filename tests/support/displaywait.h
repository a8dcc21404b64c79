// Waiting, before the toolkit starts, until the X server takes a client: the
// start of every test program that opens the display.
#pragma once

#include <string>

namespace testutil {

// A connection to the X server of DISPLAY, held from before the toolkit
// makes its own until after, so that it can start on a server that refuses
// clients for a moment.  Such a server is one started without -noreset
// (xvfb-run's default): it resets whenever its last client leaves, and a
// client that connects meanwhile (the next test program, as the one before
// ends) is dropped or refused, and GTK fails with "cannot open display";
// while this connection is held the server has a client and cannot reset.
class DisplayHold {
public:
    // Connects, trying again until the server takes the connection or the
    // time limit has passed, saying on standard error that it waits once it
    // has waited a few seconds.  Without DISPLAY it does nothing.
    DisplayHold();
    // Closes the connection.
    ~DisplayHold();
    DisplayHold(const DisplayHold&) = delete;
    DisplayHold& operator=(const DisplayHold&) = delete;

    // False when DISPLAY names a server that never took the connection;
    // Problem() then names the display and how long it waited.
    bool Ok() const { return m_problem.empty(); }
    const char* Problem() const { return m_problem.c_str(); }

private:
    void* m_display = nullptr;
    std::string m_problem;
};

} // namespace testutil
