/* xclose TITLE: asks every top-level window whose name is TITLE to close, the way a
 * window manager does, by sending it WM_DELETE_WINDOW. Exit status 0 if at least one
 * window was asked, 1 if none was found, 2 if the display cannot be opened. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <string.h>

static int askToClose(Display *display, Window window, const char *title)
{
    char *name = NULL;
    int asked = 0;
    if (XFetchName(display, window, &name) && name && strcmp(name, title) == 0) {
        XEvent event;
        memset(&event, 0, sizeof event);
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &event);
        asked = 1;
    }
    if (name)
        XFree(name);

    Window root, parent, *children = NULL;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i)
            asked |= askToClose(display, children[i], title);
        if (children)
            XFree(children);
    }
    return asked;
}

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: xclose TITLE\n");
        return 2;
    }
    Display *display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "xclose: cannot open display\n");
        return 2;
    }
    int asked = askToClose(display, DefaultRootWindow(display), argv[1]);
    XFlush(display);
    XCloseDisplay(display);
    return asked ? 0 : 1;
}
