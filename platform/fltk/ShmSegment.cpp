#include "platform/fltk/ShmSegment.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/socket.h>

#include <algorithm>
#include <bit>

namespace {

// Set by the handler below while XShmAttach is checked: Xlib reports errors
// through a plain function, with nowhere else to leave a result.
bool attachRefused = false;

int NoteAttachError(Display*, XErrorEvent*)
{
    attachRefused = true;
    return 0;
}

// The server reports a segment it cannot map (another machine's or another
// container's memory) only as an X error, so wait for its answer.
bool AttachToServer(Display* display, XShmSegmentInfo& info)
{
    XSync(display, False);  // earlier errors reach the handler they belong to
    attachRefused = false;
    XErrorHandler previous = XSetErrorHandler(NoteAttachError);
    bool sent = XShmAttach(display, &info);
    XSync(display, False);
    XSetErrorHandler(previous);
    return sent && !attachRefused;
}

// A window that grows up to the whole screen needs no segment after its
// first.
size_t ScreenPixels(Display* display)
{
    int screen = DefaultScreen(display);
    return size_t(DisplayWidth(display, screen)) * size_t(DisplayHeight(display, screen));
}

}  // namespace

bool CanShareMemory(Display* display)
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    bool local = getsockname(ConnectionNumber(display), reinterpret_cast<sockaddr*>(&address),
                             &length) == 0 &&
                 address.ss_family == AF_UNIX;
    int nativeOrder = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    return local && ImageByteOrder(display) == nativeOrder && XShmQueryExtension(display);
}

TPixel* TShmSegment::Pixels(Display* display, int width, int height)
{
    size_t pixels = size_t(width) * size_t(height);
    if (size_ < pixels) {
        Release();
        if (!Make(display, std::max(pixels, ScreenPixels(display))))
            return nullptr;
    } else if (serverReading_) {
        XSync(display_, False);
    }
    serverReading_ = false;
    return reinterpret_cast<TPixel*>(info_.shmaddr);
}

void TShmSegment::Put(Drawable drawable, GC gc, const XVisualInfo& visual, int x, int y,
                      int width, int height)
{
    XImage* image = XShmCreateImage(display_, visual.visual, unsigned(visual.depth), ZPixmap,
                                    info_.shmaddr, &info_, unsigned(width), unsigned(height));
    if (image == nullptr)
        return;
    XShmPutImage(display_, drawable, gc, image, 0, 0, x, y, unsigned(width), unsigned(height),
                 False);
    serverReading_ = true;
    image->data = nullptr;  // the segment's, not XDestroyImage's
    XDestroyImage(image);
}

bool TShmSegment::Make(Display* display, size_t pixels)
{
    int id = shmget(IPC_PRIVATE, pixels * sizeof(TPixel), IPC_CREAT | 0600);
    if (id == -1)
        return false;
    void* memory = shmat(id, nullptr, 0);
    if (memory == reinterpret_cast<void*>(-1)) {
        shmctl(id, IPC_RMID, nullptr);
        return false;
    }
    info_ = {};
    info_.shmid = id;
    info_.shmaddr = static_cast<char*>(memory);
    info_.readOnly = True;
    bool attached = AttachToServer(display, info_);
    shmctl(id, IPC_RMID, nullptr);  // freed once both sides have let go of it
    if (!attached) {
        shmdt(memory);
        return false;
    }
    display_ = display;
    size_ = pixels;
    return true;
}

void TShmSegment::Release()
{
    if (size_ == 0)
        return;
    XShmDetach(display_, &info_);
    XFlush(display_);
    shmdt(info_.shmaddr);
    size_ = 0;
    serverReading_ = false;
}
