#include "platform/fltk/ShmSegment.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/socket.h>

#include <algorithm>
#include <bit>
#include <random>

#include "platform/fltk/ShmAttachErrors.h"

namespace {

// Linux lets a segment marked for removal still be attached, by the server
// as well: marked as soon as we have it, it outlives no end of ours or of
// the server's, however abrupt. Other systems need not allow it (FreeBSD
// only with kern.ipc.shm_allow_removed): there it is marked once the
// server has it.
#ifdef __linux__
constexpr bool AttachableOnceRemoved = true;
#else
constexpr bool AttachableOnceRemoved = false;
#endif

// A segment more than this many times the room a picture needs is given
// back for a smaller one: what a window shrunk from far beyond the screen
// leaves behind.
constexpr size_t OversizeFactor = 4;

// A segment id means nothing beyond its IPC namespace: in a container that
// shares only the X socket, the server may attach someone else's segment of
// the same number and show its bytes. So have it copy a random pixel from
// ours and compare.
bool ServerSeesOurMemory(Display* display, XShmSegmentInfo& info)
{
    int screen = DefaultScreen(display);
    auto depth = unsigned(DefaultDepth(display, screen));
    XImage* probe = XShmCreateImage(display, DefaultVisual(display, screen), depth, ZPixmap,
                                    info.shmaddr, &info, 1, 1);
    if (probe == nullptr)
        return false;
    unsigned long mark = std::random_device()() & ((1ul << depth) - 1);
    XPutPixel(probe, 0, 0, mark);
    Pixmap pixmap = XCreatePixmap(display, RootWindow(display, screen), 1, 1, depth);
    GC gc = XCreateGC(display, pixmap, 0, nullptr);
    XShmPutImage(display, pixmap, gc, probe, 0, 0, 0, 0, 1, 1, False);
    XImage* copy = XGetImage(display, pixmap, 0, 0, 1, 1, AllPlanes, ZPixmap);
    bool seen = copy != nullptr && XGetPixel(copy, 0, 0) == mark;
    if (copy != nullptr)
        XDestroyImage(copy);
    XFreeGC(display, gc);
    XFreePixmap(display, pixmap);
    probe->data = nullptr;  // the segment's
    XDestroyImage(probe);
    return seen;
}

// The number the server's errors to requests of MIT-SHM carry.
int ShmOpcode(Display* display)
{
    int opcode = 0, firstEvent = 0, firstError = 0;
    XQueryExtension(display, SHMNAME, &opcode, &firstEvent, &firstError);
    return opcode;
}

// The server reports a segment it cannot map (another machine's or another
// container's memory) only as an X error, so wait for its answer.
bool AttachToServer(Display* display, XShmSegmentInfo& info)
{
    int opcode = ShmOpcode(display);
    XSync(display, False);  // earlier errors reach the handler they belong to
    TShmAttachErrors errors(opcode);
    XShmAttach(display, &info);
    XSync(display, False);
    bool attached = !errors.Refused();
    bool ours = attached && ServerSeesOurMemory(display, info) && !errors.Refused();
    if (attached && !ours)
        XShmDetach(display, &info);
    XSync(display, False);
    return ours;
}

// A window that grows up to the whole screen needs no segment after its
// first.
size_t ScreenPixels(Display* display)
{
    int screen = DefaultScreen(display);
    return size_t(DisplayWidth(display, screen)) * size_t(DisplayHeight(display, screen));
}

// The room a segment is made with for count pixels: at least the screen's.
size_t Wanted(Display* display, size_t count) { return std::max(count, ScreenPixels(display)); }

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

bool TShmSegment::Fits(Display* display, size_t count) const
{
    return size_ >= count && size_ <= OversizeFactor * Wanted(display, count);
}

TPixel* TShmSegment::Room(Display* display, size_t count)
{
    if (!Fits(display, count)) {
        Release();
        if (!Make(display, Wanted(display, count)))
            return nullptr;
    }
    return reinterpret_cast<TPixel*>(info_.shmaddr);
}

void TShmSegment::Put(Drawable drawable, GC gc, const XVisualInfo& visual, int pitch,
                      const TRect& from, int x, int y)
{
    XImage* image = XShmCreateImage(display_, visual.visual, unsigned(visual.depth), ZPixmap,
                                    info_.shmaddr, &info_, unsigned(pitch), unsigned(from.Bottom));
    if (image == nullptr)
        return;
    XShmPutImage(display_, drawable, gc, image, from.Left, from.Top, x, y,
                 unsigned(WidthOf(from)), unsigned(HeightOf(from)), False);
    image->data = nullptr;  // the segment's, not XDestroyImage's
    XDestroyImage(image);
    XSync(display_, False);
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
    // Freed once both sides have let go of it.
    if (AttachableOnceRemoved)
        shmctl(id, IPC_RMID, nullptr);
    bool attached = AttachToServer(display, info_);
    if (!AttachableOnceRemoved)
        shmctl(id, IPC_RMID, nullptr);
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
}
