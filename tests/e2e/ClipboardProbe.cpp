// clipboard-probe own TARGET FILE | handover TARGET FILE | read FILE: the
// X11 display's clipboard on its own, with data of any size. own: puts the
// file's bytes on the clipboard as TARGET and answers for them until
// another program copies. handover: puts them there and hands them to the
// clipboard manager, as the program does when it ends. read: writes the
// clipboard's text, as a paste reads it, to FILE.
#include <FL/Fl.H>
#include <FL/x.H>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/fltk/Clipboard.h"

int main(int argc, char** argv)
{
    bool owns = argc == 4 && (std::strcmp(argv[1], "own") == 0 || std::strcmp(argv[1], "handover") == 0);
    if (!owns && !(argc == 3 && std::strcmp(argv[1], "read") == 0)) {
        std::fprintf(stderr, "usage: clipboard-probe own TARGET FILE | handover TARGET FILE | read FILE\n");
        return 2;
    }
    fl_open_display();
    if (!owns) {
        std::ofstream(argv[2], std::ios::binary) << ReadClipboardText();
        return 0;
    }
    std::ifstream file(argv[3], std::ios::binary);
    OwnClipboard({{argv[2], std::string(std::istreambuf_iterator<char>(file), {})}});
    if (!OwnsClipboard()) {
        std::fprintf(stderr, "clipboard-probe: the clipboard was not given\n");
        return 1;
    }
    if (std::strcmp(argv[1], "handover") == 0) {
        HandClipboardOver();
        return 0;
    }
    while (OwnsClipboard())
        Fl::wait(1.0);
    return 0;
}
