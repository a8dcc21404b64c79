// Waiting, before the toolkit starts, until the X server takes a client.
#include "displaywait.h"

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace testutil {

namespace {

// A reset takes the server a fraction of a second, a few on a machine
// loaded four times over its cores; a server still starting may take as
// long.  The wait ends as soon as the server takes the client.
constexpr auto kLimit = std::chrono::seconds(120);
// Until then a test program starts without a word.
constexpr auto kQuietFor = std::chrono::seconds(5);

// Xlib comes with the toolkit; the test programs do not link it themselves.
template <class F>
F Xlib(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

} // namespace

DisplayHold::DisplayHold()
{
    const char* name = std::getenv("DISPLAY");
    const auto open = Xlib<void* (*)(const char*)>("XOpenDisplay");
    if (!name || !*name || !open)
        return;
    const auto start = std::chrono::steady_clock::now();
    auto pause = std::chrono::milliseconds(10);
    bool said = false;
    while (!(m_display = open(name))) {
        const auto waited = std::chrono::steady_clock::now() - start;
        if (waited >= kLimit) {
            m_problem = std::string("the X server of DISPLAY ") + name + " took no client within " +
                        std::to_string(std::chrono::seconds(kLimit).count()) + " s";
            return;
        }
        if (!said && waited >= kQuietFor) {
            fprintf(stderr, "waiting for the X server of DISPLAY %s to take a client\n", name);
            said = true;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(500));
    }
}

DisplayHold::~DisplayHold()
{
    if (const auto close = Xlib<int (*)(void*)>("XCloseDisplay"); m_display && close)
        close(m_display);
}

} // namespace testutil
