/*
 * Puts pictures made by the CPU into an X window through a memory segment that this process and
 * the X server both map. Opening gathers the connection, image, segment and graphics context in
 * one Shared record; a step that fails logs why, and close takes down whatever had been made by
 * then. After that a caller writes the pixels, shows the image and paints the bars around it, as
 * often as it likes at the size given to open. While nothing is attached, those calls do nothing
 * and the accessors give null or a zero size.
 */
#include "app/WindowImageOutput.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstring>
#include <iostream>

namespace {

bool attachFailed = false;

// Xlib's default handler ends the program on a protocol error. This one notes the error instead,
// so that open can refuse and the game can go on.
int noteAttachError(Display*, XErrorEvent*)
{
    attachFailed = true;
    return 0;
}

}  // namespace

// Everything starts out null or false, which is how close tells the parts that were made from
// those that were not.
struct WindowImageOutput::Shared {
    Display* display = nullptr;
    ::Window window = 0;
    GC gc = nullptr;
    XImage* image = nullptr;
    XShmSegmentInfo segment{};
    bool attached = false;
};

WindowImageOutput::WindowImageOutput() = default;

WindowImageOutput::~WindowImageOutput()
{
    close();
}

bool WindowImageOutput::open(sf::WindowHandle window, sf::Vector2u size)
{
    close();
    auto shared = std::make_unique<Shared>();
    auto refuse = [](const char* why) {
        std::cout << "The picture is drawn at the window's size: " << why << std::endl;
        return false;
    };
    // A connection of its own: the media library keeps its own to itself.
    shared->display = XOpenDisplay(nullptr);
    if (!shared->display)
        return refuse("no display connection for shared images");
    // Handed to the member before the checks below, so that close in each failing branch finds the
    // connection and frees it.
    shared_ = std::move(shared);
    Shared& s = *shared_;
    if (!XShmQueryExtension(s.display)) {
        close();
        return refuse("the display has no shared memory");
    }
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(s.display, window, &attributes)) {
        close();
        return refuse("the window's attributes cannot be read");
    }
    s.window = window;
    s.image = XShmCreateImage(s.display, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap, nullptr,
                              &s.segment, size.x, size.y);
    // Callers write whole 32-bit words with blue in the lowest byte and step one width per row, so
    // padded rows are refused too: 800 pixels must take exactly 3200 bytes.
    if (!s.image || s.image->bits_per_pixel != 32 || s.image->byte_order != LSBFirst ||
        s.image->red_mask != 0xff0000 || s.image->green_mask != 0xff00 || s.image->blue_mask != 0xff ||
        s.image->bytes_per_line != static_cast<int>(size.x * 4)) {
        close();
        return refuse("the display's pixels are not 32-bit BGRX");
    }
    const std::size_t bytes = static_cast<std::size_t>(s.image->bytes_per_line) * size.y;
    s.segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (s.segment.shmid < 0) {
        close();
        return refuse("no shared memory segment");
    }
    s.segment.shmaddr = s.image->data = static_cast<char*>(shmat(s.segment.shmid, nullptr, 0));
    // Marked for removal at once: it goes when both sides have let go, even if the game is killed.
    shmctl(s.segment.shmid, IPC_RMID, nullptr);
    // shmat reports failure as -1, not null. Both pointers are cleared so that close does not try
    // to detach an address that was never mapped.
    if (s.segment.shmaddr == reinterpret_cast<char*>(-1)) {
        s.image->data = nullptr;
        s.segment.shmaddr = nullptr;
        close();
        return refuse("the shared memory segment cannot be mapped");
    }
    std::memset(s.image->data, 0, bytes);
    s.segment.readOnly = False;
    attachFailed = false;
    // XShmAttach only queues a request, and a refusal by the server comes back later as an error
    // event. XSync waits for it while the noting handler is still in place; restoring the old
    // handler earlier would let that error end the game.
    XErrorHandler kept = XSetErrorHandler(noteAttachError);
    const bool attached = XShmAttach(s.display, &s.segment);
    XSync(s.display, False);
    XSetErrorHandler(kept);
    s.attached = attached && !attachFailed;
    if (!s.attached) {
        close();
        return refuse("the display cannot reach the game's shared memory");
    }
    s.gc = XCreateGC(s.display, window, 0, nullptr);
    XSetForeground(s.display, s.gc, BlackPixel(s.display, DefaultScreen(s.display)));
    return true;
}

void WindowImageOutput::close()
{
    if (!shared_)
        return;
    Shared& s = *shared_;
    if (s.display) {
        if (s.attached) {
            XShmDetach(s.display, &s.segment);
            XSync(s.display, False);
        }
        if (s.gc)
            XFreeGC(s.display, s.gc);
    }
    if (s.segment.shmaddr)
        shmdt(s.segment.shmaddr);
    if (s.image) {
        // The pixels are the segment's and the segment's record is ours: not Xlib's to free.
        s.image->data = nullptr;
        s.image->obdata = nullptr;
        XDestroyImage(s.image);
    }
    if (s.display)
        XCloseDisplay(s.display);
    shared_.reset();
}

bool WindowImageOutput::isOpen() const
{
    return shared_ && shared_->attached;
}

std::uint32_t* WindowImageOutput::pixels()
{
    return isOpen() ? reinterpret_cast<std::uint32_t*>(shared_->image->data) : nullptr;
}

sf::Vector2u WindowImageOutput::size() const
{
    if (!isOpen())
        return {0, 0};
    return {static_cast<unsigned>(shared_->image->width), static_cast<unsigned>(shared_->image->height)};
}

void WindowImageOutput::show(sf::Vector2i at)
{
    if (!isOpen())
        return;
    Shared& s = *shared_;
    // False asks for no completion event; the XSync below does the waiting instead.
    XShmPutImage(s.display, s.window, s.gc, s.image, 0, 0, at.x, at.y, static_cast<unsigned>(s.image->width),
                 static_cast<unsigned>(s.image->height), False);
    XSync(s.display, False);
}

void WindowImageOutput::paintAround(const sf::IntRect& rectangle, sf::Vector2u windowSize)
{
    if (!isOpen())
        return;
    Shared& s = *shared_;
    const int w = static_cast<int>(windowSize.x), h = static_cast<int>(windowSize.y);
    const int right = rectangle.left + rectangle.width, bottom = rectangle.top + rectangle.height;
    XRectangle bars[4];
    int count = 0;
    // Bars without area are left out, as a negative width would turn into a huge unsigned one. For
    // an 800 x 600 picture at 100, 0 in a 1000 x 600 window, the top and bottom bars drop out and
    // two bars 100 wide remain, at 0 and at 900.
    auto bar = [&](int left, int top, int width, int height) {
        if (width > 0 && height > 0)
            bars[count++] = {static_cast<short>(left), static_cast<short>(top), static_cast<unsigned short>(width),
                             static_cast<unsigned short>(height)};
    };
    bar(0, 0, w, rectangle.top);
    bar(0, bottom, w, h - bottom);
    bar(0, rectangle.top, rectangle.left, rectangle.height);
    bar(right, rectangle.top, w - right, rectangle.height);
    if (count > 0)
        XFillRectangles(s.display, s.window, s.gc, bars, count);
}
