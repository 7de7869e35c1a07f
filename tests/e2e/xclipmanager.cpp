// xclipmanager FOLDER: a clipboard manager, as desktops run one. It owns
// CLIPBOARD_MANAGER; when a program that ends asks it to save the
// clipboard (SAVE_TARGETS), it takes every target the program names at
// once, by MULTIPLE, as GNOME's does, each by INCR where the program sends
// it so, tells the program it has them, and owns CLIPBOARD with that data
// from then on. Writes FOLDER/ready once it owns CLIPBOARD_MANAGER and
// FOLDER/saved once it has saved, a line for each target: its name, how it
// came (whole or INCR) and its size; runs until it is ended.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/support/XSelection.h"

namespace {

Display* display;
Window window;

Atom Intern(const char* name) { return XInternAtom(display, name, False); }

void Note(const std::string& folder, const char* name, const std::string& text = "1\n")
{
    std::ofstream(folder + "/" + name) << text;
}

struct TProperty {
    Atom Type = None;
    int Format = 0;
    std::vector<unsigned char> Bytes;  // 32-bit items as longs
};

TProperty Take(Atom property, bool remove)
{
    TProperty read;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, window, property, 0, 0x1FFFFFFF, remove ? True : False, AnyPropertyType,
                       &read.Type, &read.Format, &count, &after, &data);
    if (data != nullptr) {
        size_t size = count * (read.Format == 32 ? sizeof(long) : size_t(read.Format / 8));
        read.Bytes.assign(data, data + size);
        XFree(data);
    }
    return read;
}

// What the program that ends has on the clipboard, target by target, and
// the targets that came by INCR.
std::map<Atom, std::string> saved;
std::map<Atom, bool> incremental;

std::string SavedTargets()
{
    std::string text;
    for (const auto& [target, bytes] : saved) {
        char* name = XGetAtomName(display, target);
        text += std::string(name) + (incremental[target] ? " INCR " : " whole ") + std::to_string(bytes.size()) + "\n";
        XFree(name);
    }
    return text;
}

void Serve(const XSelectionRequestEvent& request)
{
    Atom property = request.property != None ? request.property : request.target;
    Atom answer = None;
    if (request.selection == Intern("CLIPBOARD") && request.target == Intern("TARGETS")) {
        std::vector<long> targets = {long(Intern("TARGETS"))};
        for (const auto& [target, bytes] : saved)
            targets.push_back(long(target));
        XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(targets.data()), int(targets.size()));
        answer = property;
    } else if (request.selection == Intern("CLIPBOARD") && saved.count(request.target) != 0) {
        const std::string& bytes = saved[request.target];
        XChangeProperty(display, request.requestor, property, request.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
        answer = property;
    }
    ReplyToRequest(display, request, answer);
}

// Takes the targets the ending program names from it, all at once.
bool Save(const XSelectionRequestEvent& request)
{
    Atom clipboard = Intern("CLIPBOARD"), pairsProperty = Intern("SAVED_PAIRS"), incr = Intern("INCR");
    std::vector<Atom> targets;
    if (request.property != None) {
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        XGetWindowProperty(display, request.requestor, request.property, 0, 0x10000, False, XA_ATOM, &type, &format,
                           &count, &after, &data);
        for (unsigned long i = 0; data != nullptr && i < count; ++i)
            targets.push_back(Atom(reinterpret_cast<long*>(data)[i]));
        if (data != nullptr)
            XFree(data);
    }
    if (targets.empty())
        return false;
    saved.clear();
    incremental.clear();
    std::vector<long> pairs;
    std::map<Atom, Atom> targetOf;  // property: target
    for (size_t i = 0; i < targets.size(); ++i) {
        Atom property = Intern(("SAVED_" + std::to_string(i)).c_str());
        pairs.push_back(long(targets[i]));
        pairs.push_back(long(property));
        targetOf[property] = targets[i];
    }
    XChangeProperty(display, window, pairsProperty, Intern("ATOM_PAIR"), 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(pairs.data()), int(pairs.size()));
    XConvertSelection(display, clipboard, Intern("MULTIPLE"), pairsProperty, window, request.time);
    XFlush(display);
    XEvent event;
    do
        XNextEvent(display, &event);
    while (event.type != SelectionNotify || event.xselection.requestor != window);
    if (event.xselection.property == None)
        return false;
    // Pieces that come by INCR, for each property in turn.
    TProperty answered = Take(pairsProperty, true);
    std::map<Atom, std::string> pending;
    for (size_t i = 0; i + 1 < answered.Bytes.size() / sizeof(long); i += 2) {
        auto property = Atom(reinterpret_cast<long*>(answered.Bytes.data())[i + 1]);
        if (property == None)
            continue;
        TProperty value = Take(property, true);
        incremental[targetOf[property]] = value.Type == incr;
        if (value.Type == incr)
            pending[property] = "";
        else
            saved[targetOf[property]] = std::string(value.Bytes.begin(), value.Bytes.end());
    }
    while (!pending.empty()) {
        XNextEvent(display, &event);
        if (event.type != PropertyNotify || event.xproperty.window != window ||
            event.xproperty.state != PropertyNewValue || pending.count(event.xproperty.atom) == 0)
            continue;
        TProperty piece = Take(event.xproperty.atom, true);
        if (piece.Type == None)
            continue;
        if (!piece.Bytes.empty()) {
            pending[event.xproperty.atom].append(piece.Bytes.begin(), piece.Bytes.end());
            continue;
        }
        saved[targetOf[event.xproperty.atom]] = pending[event.xproperty.atom];
        pending.erase(event.xproperty.atom);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: xclipmanager FOLDER\n");
        return 2;
    }
    display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "xclipmanager: cannot open the display\n");
        return 1;
    }
    window = XCreateSimpleWindow(display, DefaultRootWindow(display), -10, -10, 1, 1, 0, 0, 0);
    XSelectInput(display, window, PropertyChangeMask);
    Atom manager = Intern("CLIPBOARD_MANAGER"), saveTargets = Intern("SAVE_TARGETS");
    XSetSelectionOwner(display, manager, window, ServerTime(display, window));
    if (XGetSelectionOwner(display, manager) != window) {
        std::fprintf(stderr, "xclipmanager: another clipboard manager runs\n");
        return 1;
    }
    Note(argv[1], "ready");
    while (true) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != SelectionRequest)
            continue;
        const XSelectionRequestEvent& request = event.xselectionrequest;
        if (request.selection != manager) {
            Serve(request);
            continue;
        }
        bool done = request.target == saveTargets && Save(request);
        if (done)
            XSetSelectionOwner(display, Intern("CLIPBOARD"), window, ServerTime(display, window));
        ReplyToRequest(display, request, done ? request.property : None);
        if (done)
            Note(argv[1], "saved", SavedTargets());
    }
}
