// bench_xprobe: starts a program and reports, in milliseconds from the moment
// before it is started, when its top-level window (found by its exact title)
// first shows a painted frame, then ends it. The window must carry the
// program's pid in _NET_WM_PID, as Qt's windows do.
//
//   bench_xprobe TITLE CLIENT_HEIGHT [--keep] -- PROGRAM [ARGS...]
//
// "Painted" means: the window is viewable and both its menu-bar strip (the
// rows above the client area) and its client area (the last CLIENT_HEIGHT
// rows) hold at least one pixel that is not black. The X server must run with
// a black root (Xvfb -br) and no window manager, so an unpainted window reads
// back as black. The same rule applies to every program measured.
//
// Prints one line: "first_frame_ms <ms> mapped_ms <ms> pid <pid>".
// With --keep the program is left running (its pid is printed) instead of
// being ended; otherwise it gets SIGTERM (SIGKILL a second later) and is
// reaped.

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double nowMs()
{
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

int ignoreErrors(Display *, XErrorEvent *)
{
    return 0;
}

long windowPid(Display *dpy, Window w, Atom pidAtom)
{
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char *data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(dpy, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after, &data) == Success
        && data) {
        if (items == 1 && format == 32)
            pid = *reinterpret_cast<long *>(data);
        XFree(data);
    }
    return pid;
}

// The program's own top-level window with that title: Qt also names a 1 x 1
// helper window after the application, and other instances may be running.
Window findByTitle(Display *dpy, Window root, const std::string &title, pid_t pid)
{
    const Atom pidAtom = XInternAtom(dpy, "_NET_WM_PID", False);
    Window rootRet = 0, parent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(dpy, root, &rootRet, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        char *name = nullptr;
        if (XFetchName(dpy, children[i], &name) && name) {
            XWindowAttributes attr {};
            if (title == name && XGetWindowAttributes(dpy, children[i], &attr) && attr.width > 1
                && windowPid(dpy, children[i], pidAtom) == pid)
                found = children[i];
            XFree(name);
        }
    }
    if (children)
        XFree(children);
    return found;
}

bool regionPainted(Display *dpy, Window w, int x, int y, int width, int height)
{
    if (width <= 0 || height <= 0)
        return false;
    XImage *img = XGetImage(dpy, w, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes,
                            ZPixmap);
    if (!img)
        return false;
    bool painted = false;
    for (int row = 0; row < height && !painted; ++row)
        for (int col = 0; col < width; ++col)
            if ((XGetPixel(img, col, row) & 0xffffff) != 0) {
                painted = true;
                break;
            }
    XDestroyImage(img);
    return painted;
}

}

int main(int argc, char **argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s TITLE CLIENT_HEIGHT [--keep] -- PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const std::string title = argv[1];
    const int clientHeight = std::atoi(argv[2]);
    bool keep = false;
    int i = 3;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i)
        if (std::strcmp(argv[i], "--keep") == 0)
            keep = true;
    if (i + 1 >= argc) {
        std::fprintf(stderr, "no program given\n");
        return 2;
    }
    char **program = argv + i + 1;

    Display *dpy = nullptr;
    for (int tries = 0; tries < 50 && !(dpy = XOpenDisplay(nullptr)); ++tries)
        usleep(100000); // the server may be resetting after its last client left
    if (!dpy) {
        std::fprintf(stderr, "cannot open the X display\n");
        return 2;
    }
    XSetErrorHandler(ignoreErrors);
    const Window root = DefaultRootWindow(dpy);

    const double start = nowMs();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(program[0], program);
        std::perror("exec");
        _exit(127);
    }

    double mapped = -1, painted = -1;
    const double deadline = start + 30000;
    Window w = 0;
    while (nowMs() < deadline) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "the program ended before its first frame\n");
            return 1;
        }
        if (!w)
            w = findByTitle(dpy, root, title, pid);
        if (w) {
            XWindowAttributes attr {};
            if (XGetWindowAttributes(dpy, w, &attr) && attr.map_state == IsViewable) {
                if (mapped < 0)
                    mapped = nowMs() - start;
                const int menuHeight = attr.height - clientHeight;
                if (regionPainted(dpy, w, 0, 0, attr.width, menuHeight)
                    && regionPainted(dpy, w, 0, menuHeight, attr.width, clientHeight)) {
                    painted = nowMs() - start;
                    break;
                }
            }
        }
        usleep(2000);
    }
    std::printf("first_frame_ms %.1f mapped_ms %.1f pid %d\n", painted, mapped, static_cast<int>(pid));
    std::fflush(stdout);
    if (!keep) {
        // A program may catch SIGTERM (an audio library's quit handler does);
        // give it a moment, then end it for sure.
        kill(pid, SIGTERM);
        for (int tries = 0; tries < 100 && waitpid(pid, nullptr, WNOHANG) != pid; ++tries) {
            if (tries == 50)
                kill(pid, SIGKILL);
            usleep(20000);
        }
    }
    XCloseDisplay(dpy);
    return painted < 0 ? 1 : 0;
}
