// xdnd WINDOW-ID files FILE... | text FILE: drops files, or the text a file
// holds, on the middle of a window, as a file manager or an editor drags
// them there by XDND: files as text/uri-list, text as UTF8_STRING and
// text/plain;charset=utf-8. Answers every request for the data (a target
// may ask for each type as the drag enters, as Wine does) until the target
// says the drop is done. Exit code 0 when the target took the drop, 3 when
// it refused it, 1 when it did not answer in time.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/XSelection.h"

namespace {

// Builds the offered data first, then plays the source's side of a drag against one window over a
// single display connection. main checks that the window accepts drops, takes the selection,
// announces the types and the position, and then lets incoming events drive the rest. Requests for
// data are answered from the offers at any stage, while the first accepting status triggers the
// drop. The display must be open before any atom is interned, and so before the offers are built.
constexpr long OurVersion = 5;
constexpr auto Patience = std::chrono::seconds(30);

Display* display;

Atom Intern(const char* name) { return XInternAtom(display, name, False); }

// One type the data can be fetched as. The order of the offers is the order in which the types are
// announced to the target.
struct TOffer {
    Atom Type;
    std::string Bytes;
};

std::string FileBytes(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "xdnd: cannot read %s\n", path);
        std::exit(2);
    }
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// A file's URI: its absolute path, every byte but the unreserved ones as %XX.
std::string FileUri(const char* path)
{
    // Given a null buffer, realpath allocates the result, which is freed below; it fails for a
    // path that does not exist.
    char* absolute = realpath(path, nullptr);
    if (absolute == nullptr) {
        std::fprintf(stderr, "xdnd: no such file %s\n", path);
        std::exit(2);
    }
    std::string uri = "file://";
    for (const char* c = absolute; *c != '\0'; ++c) {
        // Unsigned, so that a byte from 0x80 up formats as two digits: a space becomes %20, and é
        // in UTF-8 becomes %C3%A9. A plain char could be negative and widen to FFFFFFC3.
        unsigned char byte = static_cast<unsigned char>(*c);
        if (std::strchr("/-_.~", byte) != nullptr || (byte < 0x80 && std::isalnum(byte))) {
            uri += char(byte);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            uri += escaped;
        }
    }
    std::free(absolute);
    return uri;
}

void SendMessage(Window target, Atom type, long l0, long l1, long l2, long l3, long l4)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = target;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    // Xlib takes format 32 items as longs, even where a long has 64 bits.
    long data[5] = {l0, l1, l2, l3, l4};
    std::memcpy(event.xclient.data.l, data, sizeof data);
    XSendEvent(display, target, False, NoEventMask, &event);
    XFlush(display);
}

void Answer(const XSelectionRequestEvent& request, const std::vector<TOffer>& offers)
{
    // A requestor may leave the property out; the target atom then names it.
    Atom property = request.property != None ? request.property : request.target;
    // Stays None when no offer has the requested type, which tells the requestor that the
    // conversion failed.
    Atom answer = None;
    for (const TOffer& offer : offers)
        if (offer.Type == request.target) {
            XChangeProperty(display, request.requestor, property, offer.Type, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(offer.Bytes.data()), int(offer.Bytes.size()));
            answer = property;
        }
    ReplyToRequest(display, request, answer);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4 || (std::strcmp(argv[2], "files") != 0 && std::strcmp(argv[2], "text") != 0)) {
        std::fprintf(stderr, "usage: xdnd WINDOW-ID files FILE... | text FILE\n");
        return 2;
    }
    display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "xdnd: cannot open the display\n");
        return 1;
    }
    // Base 0 takes the id in decimal or, with 0x in front, in hexadecimal.
    auto target = Window(std::strtoul(argv[1], nullptr, 0));
    std::vector<TOffer> offers;
    if (std::strcmp(argv[2], "files") == 0) {
        std::string uris;
        // In a uri-list each URI ends with CR LF, the last one too.
        for (int i = 3; i < argc; ++i)
            uris += FileUri(argv[i]) + "\r\n";
        offers.push_back({Intern("text/uri-list"), uris});
    } else {
        std::string text = FileBytes(argv[3]);
        offers.push_back({Intern("UTF8_STRING"), text});
        offers.push_back({Intern("text/plain;charset=utf-8"), text});
    }

    Atom aware = Intern("XdndAware"), selection = Intern("XdndSelection");
    Atom enter = Intern("XdndEnter"), position = Intern("XdndPosition"), status = Intern("XdndStatus");
    Atom drop = Intern("XdndDrop"), leave = Intern("XdndLeave"), finished = Intern("XdndFinished");
    Atom copy = Intern("XdndActionCopy");

    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Asks for one 32-bit item, the XDND version the window supports; a window without the
    // property yields a count of 0.
    XGetWindowProperty(display, target, aware, 0, 1, False, XA_ATOM, &type, &format, &count, &after, &data);
    if (data == nullptr || count != 1) {
        std::fprintf(stderr, "xdnd: the window takes no drops (no XdndAware)\n");
        return 3;
    }
    // Both sides speak the lower version: a target announcing 4 gets 4, one announcing 6 gets 5.
    long version = std::min(OurVersion, *reinterpret_cast<long*>(data));
    XFree(data);

    Window source = XCreateSimpleWindow(display, DefaultRootWindow(display), -10, -10, 1, 1, 0, 0, 0);
    XSelectInput(display, source, PropertyChangeMask);
    // The same time goes into the ownership, the position and the drop, so a request made with it
    // falls within this window's ownership.
    Time time = ServerTime(display, source);
    XSetSelectionOwner(display, selection, source, time);
    std::vector<long> types;
    for (const TOffer& offer : offers)
        types.push_back(long(offer.Type));
    XChangeProperty(display, source, Intern("XdndTypeList"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(types.data()), int(types.size()));

    XWindowAttributes attributes;
    XGetWindowAttributes(display, target, &attributes);
    int x = 0, y = 0;
    Window child;
    // The position message needs root coordinates: a 300 by 200 window at 100,50 gives 250,150,
    // packed below as 250 << 16 | 150.
    XTranslateCoordinates(display, target, attributes.root, attributes.width / 2, attributes.height / 2, &x, &y,
                          &child);

    // Enter has room for exactly three types, so short lists are padded with None. This must
    // follow the XdndTypeList write, or the padding would be listed as types.
    types.resize(3, long(None));
    SendMessage(target, enter, long(source), version << 24 | (offers.size() > 3 ? 1 : 0), types[0], types[1],
                types[2]);
    SendMessage(target, position, long(source), 0, long(x) << 16 | long(y), long(time), long(copy));

    bool dropped = false;
    // One deadline for the whole exchange, not for each message.
    auto deadline = std::chrono::steady_clock::now() + Patience;
    while (std::chrono::steady_clock::now() < deadline) {
        // XPending comes before poll because events Xlib has already queued would not make the
        // connection readable. The 100 ms limit lets the deadline be checked while the target is
        // silent.
        if (!XPending(display)) {
            pollfd connection = {ConnectionNumber(display), POLLIN, 0};
            poll(&connection, 1, 100);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == SelectionRequest) {
            // A target may send several statuses; once the drop is sent, later ones are ignored so
            // that it is not sent twice.
            Answer(event.xselectionrequest, offers);
        } else if (event.type == ClientMessage && event.xclient.message_type == status && !dropped) {
            // Bit 0 says whether the target would accept a drop here; if it is clear, a leave
            // message ends the drag.
            if ((event.xclient.data.l[1] & 1) == 0) {
                SendMessage(target, leave, long(source), 0, 0, 0, 0);
                std::fprintf(stderr, "xdnd: the window refused the drop\n");
                return 3;
            }
            SendMessage(target, drop, long(source), 0, long(time), 0, 0);
            dropped = true;
        } else if (event.type == ClientMessage && event.xclient.message_type == finished) {
            XCloseDisplay(display);
            return 0;
        }
    }
    std::fprintf(stderr, "xdnd: the window did not %s in time\n", dropped ? "finish the drop" : "answer");
    return 1;
}
