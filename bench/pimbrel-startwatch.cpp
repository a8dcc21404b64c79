// Starts a program and watches it from outside, on the X display of DISPLAY:
// the time until a top-level window with the given title is mapped, then, once
// the program has stopped using the processor, closes that window as a window
// manager would (WM_DELETE_WINDOW) and waits for the program to end.  Without
// a title it only waits for the end.  Prints one line:
//   <seconds to the window, or "-"> <seconds to the end> <peak resident KiB> <exit status>
// The peak is the child's ru_maxrss from wait4, the figure "/usr/bin/time -v"
// reports as its maximum resident set size.
// Each "--press KEY" (a key symbol name such as F5) presses that key in the
// window once it has settled, before it is closed, and first prints a line
//   press <KEY> <seconds until the program has handled it> <processor seconds it used>
// ("-" for both when the key could not be pressed or the program ended).
// The key's command is done when the program answers a _NET_WM_PING sent
// right after the key: the toolkit answers it from its event loop, which a
// command that runs to its end before returning (a compile) keeps waiting.
//   pimbrel-startwatch [--title TITLE] [--press KEY]... -- PROGRAM [ARGUMENTS...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/resource.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

int IgnoreErrors(Display*, XErrorEvent*)
{
    // A window may go between the event that named it and the question about it.
    return 0;
}

std::string WindowTitle(Display* display, Window window)
{
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after,
                           &data) == Success && data) {
        std::string title(reinterpret_cast<char*>(data), count);
        XFree(data);
        return title;
    }
    XTextProperty text;
    if (XGetWMName(display, window, &text) && text.value) {
        std::string title(reinterpret_cast<char*>(text.value), text.nitems);
        XFree(text.value);
        return title;
    }
    return std::string();
}

bool IsOnScreen(Display* display, Window window)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// Processor time the process has used so far, in clock ticks; -1 once it is gone.
long ProcessorTicks(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return -1;
    // Fields after the command name, which is in parentheses and may hold blanks.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            utime = std::atol(field.c_str());
        if (i == 15)
            stime = std::atol(field.c_str());
    }
    return utime + stime;
}

// Waits until the process has used no processor time for a while (the window
// drawn, the project shown), at most a few seconds.
void WaitUntilSettled(pid_t pid)
{
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    long last = ProcessorTicks(pid);
    int quiet = 0;
    while (quiet < 15 && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const long now = ProcessorTicks(pid);
        quiet = now == last ? quiet + 1 : 0;
        last = now;
    }
}

void SendClose(Display* display, Window window)
{
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

// Gives the window the keyboard focus and presses and releases the key
// through the XTEST extension, as a keyboard would (the toolkit ignores key
// events that another client sends it); false for a name that is no key
// symbol.
bool PressKey(Display* display, Window window, const std::string& name)
{
    const KeySym symbol = XStringToKeysym(name.c_str());
    const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display, symbol);
    if (!code)
        return false;
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
    return true;
}

// Sends the window a ping and waits for the answer, which the toolkit sends
// to the root window (whose structure events are selected) from its event
// loop.  False when the program ends first.
bool Ping(Display* display, Window window, long stamp, pid_t pid)
{
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(ping);
    event.xclient.data.l[1] = stamp;
    event.xclient.data.l[2] = static_cast<long>(window);
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    for (;;) {
        while (XPending(display)) {
            XEvent answer;
            XNextEvent(display, &answer);
            if (answer.type == ClientMessage && answer.xclient.message_type == protocols &&
                answer.xclient.data.l[0] == static_cast<long>(ping) && answer.xclient.data.l[1] == stamp)
                return true;
        }
        if (ProcessorTicks(pid) < 0)
            return false;
        fd_set ready;
        FD_ZERO(&ready);
        FD_SET(ConnectionNumber(display), &ready);
        timeval wait = {0, 2000};
        select(ConnectionNumber(display) + 1, &ready, nullptr, nullptr, &wait);
    }
}

// The top-level window of the title once it is mapped; 0 when the program ends first.
// The root window's structure events were asked for before the program started, so
// every window it makes is seen from its creation on.
Window WaitForWindow(Display* display, const std::string& title, pid_t pid)
{
    std::set<Window> watched;
    auto watch = [&](Window window) {
        if (watched.insert(window).second)
            XSelectInput(display, window, PropertyChangeMask | StructureNotifyMask);
    };
    auto matches = [&](Window window) { return WindowTitle(display, window) == title && IsOnScreen(display, window); };

    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            Window window = 0;
            if (event.type == CreateNotify)
                watch(event.xcreatewindow.window);
            else if (event.type == MapNotify)
                window = event.xmap.window;
            else if (event.type == PropertyNotify)
                window = event.xproperty.window;
            if (window && matches(window))
                return window;
        }
        // Ended without the window: left for the caller to reap.
        siginfo_t ended;
        std::memset(&ended, 0, sizeof ended);
        if (waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid == pid)
            return 0;
        // Sleeps until the server says something, or briefly to look at the child.
        fd_set ready;
        FD_ZERO(&ready);
        FD_SET(ConnectionNumber(display), &ready);
        timeval wait = {0, 2000};
        select(ConnectionNumber(display) + 1, &ready, nullptr, nullptr, &wait);
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::string title;
    std::vector<std::string> presses;
    int first = 1;
    if (first + 1 < argc && std::strcmp(argv[first], "--title") == 0) {
        title = argv[first + 1];
        first += 2;
    }
    while (first + 1 < argc && std::strcmp(argv[first], "--press") == 0) {
        presses.push_back(argv[first + 1]);
        first += 2;
    }
    if (first < argc && std::strcmp(argv[first], "--") == 0)
        ++first;
    if (first >= argc || (!presses.empty() && title.empty())) {
        std::fprintf(stderr, "usage: %s [--title TITLE] [--press KEY]... -- PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }

    Display* display = nullptr;
    if (!title.empty()) {
        display = XOpenDisplay(nullptr);
        if (!display) {
            std::fprintf(stderr, "%s: no X display\n", argv[0]);
            return 2;
        }
        XSetErrorHandler(IgnoreErrors);
        XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
        XSync(display, False);
    }

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0)
        return 2;
    if (pid == 0) {
        if (display)
            close(ConnectionNumber(display));
        execvp(argv[first], argv + first);
        std::perror(argv[first]);
        _exit(127);
    }

    std::string shown = "-";
    if (display) {
        const Window window = WaitForWindow(display, title, pid);
        if (window) {
            char text[32];
            std::snprintf(text, sizeof text, "%.4f", Seconds(start, Clock::now()));
            shown = text;
            WaitUntilSettled(pid);
            long stamp = 0;
            for (const std::string& key : presses) {
                const Clock::time_point pressed = Clock::now();
                const long ticks = ProcessorTicks(pid);
                if (!PressKey(display, window, key) || !Ping(display, window, ++stamp, pid)) {
                    std::printf("press %s - -\n", key.c_str());
                    break;
                }
                const double seconds = Seconds(pressed, Clock::now());
                std::printf("press %s %.4f %.2f\n", key.c_str(), seconds,
                            static_cast<double>(ProcessorTicks(pid) - ticks) / sysconf(_SC_CLK_TCK));
                std::fflush(stdout);
                WaitUntilSettled(pid);
            }
            SendClose(display, window);
        }
    }

    // A program that does not end after its window was closed is stopped.
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    int status = 0;
    rusage usage;
    std::memset(&usage, 0, sizeof usage);
    for (;;) {
        const pid_t ended = wait4(pid, &status, WNOHANG, &usage);
        if (ended == pid)
            break;
        if (Clock::now() > deadline) {
            kill(pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const double total = Seconds(start, Clock::now());
    const int exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::printf("%s %.4f %ld %d\n", shown.c_str(), total, usage.ru_maxrss, exitStatus);
    if (display)
        XCloseDisplay(display);
    return 0;
}
