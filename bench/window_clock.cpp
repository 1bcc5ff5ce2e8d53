// Times a desktop program from outside, as a person sees it, the same way for every
// program: from launch until its window first shows pixels that are not all of one
// colour, and from the window manager's close request (WM_DELETE_WINDOW) until the
// process has ended. Run under an X server with no compositor (Xvfb), where what
// XGetImage reads is what the screen shows.
//
//   window_clock SETTLE-MS COMMAND [ARGUMENT...]
//
// SETTLE-MS is how long the window is left alone after its first frame before it is
// asked to close. Prints "first-frame-ms exit-ms peak-kB" (the process's maximum
// resident set size), or fails when no window came within 20 s, the process did not
// end within 20 s of the request or it ended with a failure.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

long PidOf(Display* display, Window window) {
    static const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    long pid = 0;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && count == 1 && format == 32) {
        pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    }
    if (data) XFree(data);
    return pid;
}

// A viewable top-level window of `pid`, or 0.
Window WindowOf(Display* display, long pid) {
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
            PidOf(display, children[i]) == pid) {
            found = children[i];
        }
    }
    if (children) XFree(children);
    return found;
}

bool ShowsAPicture(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) return false;
    XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image) return false;
    const unsigned long first = XGetPixel(image, 0, 0);
    bool varied = false;
    for (int y = 0; y < image->height && !varied; ++y) {
        for (int x = 0; x < image->width && !varied; ++x) varied = XGetPixel(image, x, y) != first;
    }
    XDestroyImage(image);
    return varied;
}

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }  // a window that went meanwhile

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: window_clock SETTLE-MS COMMAND [ARGUMENT...]\n");
        return 2;
    }
    const auto settle = std::chrono::milliseconds(std::atol(argv[1]));
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "window_clock: no X display\n");
        return 2;
    }
    XSetErrorHandler(&IgnoreErrors);

    const Clock::time_point launched = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    Window window = 0;
    Clock::time_point shown;
    while (true) {
        if (Clock::now() - launched > 20s || waitpid(child, nullptr, WNOHANG) == child) {
            std::fprintf(stderr, "window_clock: %s showed no window\n", argv[2]);
            if (Clock::now() - launched > 20s) kill(child, SIGKILL);
            return 1;
        }
        if (!window) window = WindowOf(display, child);
        if (window && ShowsAPicture(display, window)) {
            shown = Clock::now();
            break;
        }
        std::this_thread::sleep_for(1ms);
    }

    std::this_thread::sleep_for(settle);
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = window;
    request.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    request.xclient.format = 32;
    request.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    request.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &request);
    XFlush(display);
    const Clock::time_point asked = Clock::now();
    struct rusage usage {};
    int status = 0;
    while (wait4(child, &status, WNOHANG, &usage) != child) {
        if (Clock::now() - asked > 20s) {
            std::fprintf(stderr, "window_clock: %s did not end after the close request\n", argv[2]);
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            return 1;
        }
        std::this_thread::sleep_for(200us);
    }
    const Clock::time_point ended = Clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "window_clock: %s ended with status %d\n", argv[2], status);
        return 1;
    }
    std::printf("%.1f %.1f %ld\n", Ms(shown - launched), Ms(ended - asked), usage.ru_maxrss);
    XCloseDisplay(display);
    return 0;
}
