#include "platform/fltk/Clipboard.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace {

using TClock = std::chrono::steady_clock;

// How long the other program's next step may take: an answer to a paste's
// request, or a clipboard manager's next request while it saves.
constexpr auto AnswerWait = std::chrono::seconds(5);
// Data above this size goes by INCR, in pieces of this size: well within
// the largest request every server takes.
constexpr size_t LargestPiece = 256 * 1024;
// A property holds at most this many 32-bit units in one reading.
constexpr long WholeProperty = 0x1FFFFFFF;

struct TAtoms {
    Atom Clipboard, Targets, Timestamp, Multiple, Incr, AtomPair, SaveTargets, ClipboardManager, Utf8String,
        Text, Property;
};

const TAtoms& Atoms()
{
    static const TAtoms atoms = [] {
        auto intern = [](const char* name) { return XInternAtom(fl_display, name, False); };
        return TAtoms{intern("CLIPBOARD"),   intern("TARGETS"),     intern("TIMESTAMP"),
                      intern("MULTIPLE"),    intern("INCR"),        intern("ATOM_PAIR"),
                      intern("SAVE_TARGETS"), intern("CLIPBOARD_MANAGER"), intern("UTF8_STRING"),
                      intern("TEXT"),        intern("QUORINDEL_CLIPBOARD")};
    }();
    return atoms;
}

struct TOwnedTarget {
    Atom Target;
    std::shared_ptr<const std::string> Bytes;
};

// Data going to a requestor by INCR, a piece each time it has taken the last.
struct TTransfer {
    Window Requestor;
    Atom Property;
    Atom Type;
    std::shared_ptr<const std::string> Bytes;
    size_t Sent;
};

struct TClipboardState {
    Window Owner = None;  // owns the selection, and receives what is read
    bool Owned = false;
    Time Since = CurrentTime;
    std::vector<TOwnedTarget> Targets;
    std::vector<TTransfer> Transfers;
};

TClipboardState& State()
{
    static TClipboardState state;
    return state;
}

void SendNotify(Window requestor, Atom selection, Atom target, Atom property, Time time)
{
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = fl_display;
    reply.requestor = requestor;
    reply.selection = selection;
    reply.target = target;
    reply.property = property;
    reply.time = time;
    XSendEvent(fl_display, requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
}

void PutLongs(Window window, Atom property, Atom type, const std::vector<long>& values)
{
    XChangeProperty(fl_display, window, property, type, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values.data()), int(values.size()));
}

void PutBytes(Window window, Atom property, Atom type, const char* bytes, size_t count)
{
    XChangeProperty(fl_display, window, property, type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(bytes), int(count));
}

void PutData(Window requestor, Atom property, const TOwnedTarget& target)
{
    TClipboardState& state = State();
    const std::string& bytes = *target.Bytes;
    if (bytes.size() <= LargestPiece) {
        PutBytes(requestor, property, target.Target, bytes.data(), bytes.size());
        return;
    }
    // The requestor's deletes of the property ask for each next piece.
    XSelectInput(fl_display, requestor, PropertyChangeMask);
    PutLongs(requestor, property, Atoms().Incr, {long(bytes.size())});
    auto samePlace = [&](const TTransfer& t) { return t.Requestor == requestor && t.Property == property; };
    std::erase_if(state.Transfers, samePlace);
    state.Transfers.push_back({requestor, property, target.Target, target.Bytes, 0});
}

bool Convert(Window requestor, Atom target, Atom property);

// Each pair of the property, a target and a property, converted; those
// refused are set to None.
bool ConvertMultiple(Window requestor, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(fl_display, requestor, property, 0, WholeProperty, False, AnyPropertyType, &type,
                           &format, &count, &after, &data) != Success ||
        data == nullptr)
        return false;
    std::vector<long> pairs(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + (format == 32 ? count : 0));
    XFree(data);
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
        Atom pairTarget = Atom(pairs[i]), pairProperty = Atom(pairs[i + 1]);
        if (pairProperty == None || pairTarget == Atoms().Multiple || !Convert(requestor, pairTarget, pairProperty))
            pairs[i + 1] = long(None);
    }
    PutLongs(requestor, property, type, pairs);
    return true;
}

bool Convert(Window requestor, Atom target, Atom property)
{
    const TAtoms& atoms = Atoms();
    TClipboardState& state = State();
    if (target == atoms.Targets) {
        std::vector<long> targets = {long(atoms.Targets), long(atoms.Timestamp), long(atoms.Multiple)};
        for (const TOwnedTarget& owned : state.Targets)
            targets.push_back(long(owned.Target));
        PutLongs(requestor, property, XA_ATOM, targets);
        return true;
    }
    if (target == atoms.Timestamp) {
        PutLongs(requestor, property, XA_INTEGER, {long(state.Since)});
        return true;
    }
    if (target == atoms.Multiple)
        return ConvertMultiple(requestor, property);
    // Older programs ask for TEXT, and take UTF-8 for it.
    Atom wanted = target == atoms.Text ? atoms.Utf8String : target;
    for (const TOwnedTarget& owned : state.Targets)
        if (owned.Target == wanted) {
            PutData(requestor, property, owned);
            return true;
        }
    return false;
}

void Answer(const XSelectionRequestEvent& request)
{
    TClipboardState& state = State();
    // A requestor of the old kind names no property: the target is its name.
    Atom property = request.property != None ? request.property : request.target;
    // A request from before the program took the selection is another's.
    bool ours = state.Owned && request.selection == Atoms().Clipboard &&
                (request.time == CurrentTime || state.Since == CurrentTime || request.time >= state.Since);
    bool converted = ours && Convert(request.requestor, request.target, property);
    SendNotify(request.requestor, request.selection, request.target, converted ? property : None, request.time);
    XFlush(fl_display);
}

// The next piece of a transfer whose last the requestor has taken; the
// empty piece after the last tells it the data is whole.
bool SendNextPiece(Window requestor, Atom property)
{
    auto& transfers = State().Transfers;
    auto transfer = std::find_if(transfers.begin(), transfers.end(), [&](const TTransfer& t) {
        return t.Requestor == requestor && t.Property == property;
    });
    if (transfer == transfers.end())
        return false;
    size_t count = std::min(LargestPiece, transfer->Bytes->size() - transfer->Sent);
    PutBytes(requestor, property, transfer->Type, transfer->Bytes->data() + transfer->Sent, count);
    transfer->Sent += count;
    if (count == 0) {
        XSelectInput(fl_display, requestor, NoEventMask);
        transfers.erase(transfer);
    }
    XFlush(fl_display);
    return true;
}

// The clipboard's share of the X events: requests for the selection, its
// loss, the pieces of transfers, and answers to the program's own
// requests that came after it stopped waiting.
bool HandleClipboardEvent(const XEvent& event)
{
    TClipboardState& state = State();
    if (state.Owner == None)
        return false;
    switch (event.type) {
    case SelectionRequest:
        if (event.xselectionrequest.owner != state.Owner)
            return false;
        Answer(event.xselectionrequest);
        return true;
    case SelectionClear:
        if (event.xselectionclear.window != state.Owner)
            return false;
        if (event.xselectionclear.selection == Atoms().Clipboard) {
            state.Owned = false;
            state.Targets.clear();
        }
        return true;
    case PropertyNotify:
        if (event.xproperty.window == state.Owner)
            return true;
        return event.xproperty.state == PropertyDelete && SendNextPiece(event.xproperty.window, event.xproperty.atom);
    case SelectionNotify:
        return event.xselection.requestor == state.Owner;
    default:
        return false;
    }
}

// Before FLTK, which answers every selection request with its own data.
int HandleSystemEvent(void* event, void*) { return HandleClipboardEvent(*static_cast<XEvent*>(event)) ? 1 : 0; }

Window ClipboardWindow()
{
    TClipboardState& state = State();
    if (state.Owner != None)
        return state.Owner;
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask;
    state.Owner = XCreateWindow(fl_display, RootWindow(fl_display, fl_screen), -1, -1, 1, 1, 0, 0, InputOnly,
                                 CopyFromParent, CWEventMask, &attributes);
    Fl::add_system_handler(HandleSystemEvent, nullptr);
    return state.Owner;
}

using TEventMatch = std::function<bool(const XEvent&)>;

Bool Matches(Display*, XEvent* event, XPointer match)
{
    return (*reinterpret_cast<const TEventMatch*>(match))(*event) ? True : False;
}

// The first event queued, or come from the server, that match takes.
bool CheckEvent(const TEventMatch& match, XEvent& found)
{
    return XCheckIfEvent(fl_display, &found, Matches, reinterpret_cast<XPointer>(const_cast<TEventMatch*>(&match)));
}

Bool IsClipboardEvent(Display*, XEvent* event, XPointer)
{
    const TClipboardState& state = State();
    switch (event->type) {
    case SelectionRequest:
        return event->xselectionrequest.owner == state.Owner;
    case SelectionClear:
        return event->xselectionclear.window == state.Owner;
    case PropertyNotify:
        return event->xproperty.state == PropertyDelete && event->xproperty.window != state.Owner;
    default:
        return False;
    }
}

// Waits for the event match takes, serving requests for the selection
// meanwhile; FLTK gets every other event later, in its order. False when
// the other program took longer than AnswerWait for its next step.
bool WaitFor(const TEventMatch& match, XEvent& found)
{
    Display* display = fl_display;
    auto deadline = TClock::now() + AnswerWait;
    while (true) {
        if (CheckEvent(match, found))
            return true;
        XEvent ours;
        bool served = false;
        while (XCheckIfEvent(display, &ours, IsClipboardEvent, nullptr))
            served = HandleClipboardEvent(ours) || served;
        if (served)
            deadline = TClock::now() + AnswerWait;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now()).count();
        if (left <= 0)
            return false;
        pollfd connection = {ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, int(left));
    }
}

struct TProperty {
    Atom Type = None;
    int Format = 0;
    unsigned long Count = 0;
    std::string Bytes;  // as Xlib gives them: 32-bit items as longs
};

// The property of the clipboard's window, deleted once read.
std::optional<TProperty> TakeProperty()
{
    TProperty read;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(fl_display, State().Owner, Atoms().Property, 0, WholeProperty, True, AnyPropertyType,
                           &read.Type, &read.Format, &read.Count, &after, &data) != Success)
        return std::nullopt;
    size_t itemSize = read.Format == 32 ? sizeof(long) : size_t(read.Format / 8);
    if (data != nullptr) {
        read.Bytes.assign(reinterpret_cast<const char*>(data), read.Count * itemSize);
        XFree(data);
    }
    return read;
}

bool IsOwnProperty(const XEvent& event, int state)
{
    return event.type == PropertyNotify && event.xproperty.window == State().Owner &&
           event.xproperty.atom == Atoms().Property && event.xproperty.state == state;
}

// The pieces of an INCR transfer, each asked for by deleting the last.
std::optional<std::string> TakeIncrementally()
{
    std::string whole;
    while (true) {
        XEvent event;
        if (!WaitFor([](const XEvent& e) { return IsOwnProperty(e, PropertyNewValue); }, event))
            return std::nullopt;
        std::optional<TProperty> piece = TakeProperty();
        if (!piece)
            return std::nullopt;
        if (piece->Type == None)
            continue;  // gone already: a notice of before
        if (piece->Bytes.empty())
            return whole;
        whole += piece->Bytes;
    }
}

// The selection's data as target, from its owner.
std::optional<TProperty> Request(Atom target)
{
    Display* display = fl_display;
    Window window = ClipboardWindow();
    XDeleteProperty(display, window, Atoms().Property);
    XConvertSelection(display, Atoms().Clipboard, target, Atoms().Property, window, fl_event_time);
    XFlush(display);
    XEvent answer;
    auto isAnswer = [window](const XEvent& e) { return e.type == SelectionNotify && e.xselection.requestor == window; };
    if (!WaitFor(isAnswer, answer) || answer.xselection.property == None)
        return std::nullopt;
    // Notices of the property being set before the answer tell nothing of
    // the pieces to come.
    XEvent stale;
    TEventMatch isStale = [](const XEvent& e) { return IsOwnProperty(e, PropertyNewValue); };
    while (CheckEvent(isStale, stale)) {
    }
    std::optional<TProperty> read = TakeProperty();
    if (!read || read->Type != Atoms().Incr)
        return read;
    std::optional<std::string> whole = TakeIncrementally();
    if (!whole)
        return std::nullopt;
    read->Type = target;
    read->Format = 8;
    read->Bytes = std::move(*whole);
    return read;
}

}  // namespace

void OwnClipboard(std::vector<TSelectionData> data)
{
    TClipboardState& state = State();
    Window window = ClipboardWindow();
    state.Targets.clear();
    for (TSelectionData& each : data)
        state.Targets.push_back({XInternAtom(fl_display, each.Target.c_str(), False),
                                 std::make_shared<const std::string>(std::move(each.Bytes))});
    state.Since = fl_event_time;
    XSetSelectionOwner(fl_display, Atoms().Clipboard, window, state.Since);
    state.Owned = XGetSelectionOwner(fl_display, Atoms().Clipboard) == window;
    if (!state.Owned)
        state.Targets.clear();
}

bool OwnsClipboard() { return State().Owned; }

std::string ReadClipboardText()
{
    const TAtoms& atoms = Atoms();
    TClipboardState& state = State();
    if (state.Owned) {
        for (const TOwnedTarget& owned : state.Targets)
            if (owned.Target == atoms.Utf8String)
                return *owned.Bytes;
        return {};
    }
    // UTF-8 first; Latin-1 STRING and TEXT are ASCII where the numbers are.
    const Atom textTargets[] = {atoms.Utf8String, XInternAtom(fl_display, "text/plain;charset=utf-8", False),
                                XInternAtom(fl_display, "text/plain", False), XA_STRING, atoms.Text};
    std::optional<TProperty> offered = Request(atoms.Targets);
    std::vector<Atom> tried;
    if (offered && offered->Format == 32) {
        const long* listed = reinterpret_cast<const long*>(offered->Bytes.data());
        std::vector<long> targets(listed, listed + offered->Count);
        for (Atom target : textTargets)
            if (std::find(targets.begin(), targets.end(), long(target)) != targets.end())
                tried.push_back(target);
    } else {
        tried = {atoms.Utf8String, XA_STRING};  // an owner that lists nothing
    }
    for (Atom target : tried)
        if (std::optional<TProperty> text = Request(target); text && text->Format == 8)
            return text->Bytes;
    return {};
}

void HandClipboardOver()
{
    const TAtoms& atoms = Atoms();
    TClipboardState& state = State();
    if (!state.Owned || XGetSelectionOwner(fl_display, atoms.ClipboardManager) == None)
        return;
    std::vector<long> targets;
    for (const TOwnedTarget& owned : state.Targets)
        targets.push_back(long(owned.Target));
    PutLongs(state.Owner, atoms.Property, XA_ATOM, targets);
    XConvertSelection(fl_display, atoms.ClipboardManager, atoms.SaveTargets, atoms.Property, state.Owner,
                      fl_event_time);
    XFlush(fl_display);
    // The manager asks for the targets, one by one or all at once, and
    // then tells it has them.
    XEvent done;
    Window window = state.Owner;
    WaitFor([&](const XEvent& e) {
        return e.type == SelectionNotify && e.xselection.requestor == window &&
               e.xselection.selection == atoms.ClipboardManager;
    },
            done);
}
