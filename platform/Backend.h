// What the form layer needs of a display. The program links the backend of
// its build's display (platform/CMakeLists.txt chooses it); headless tests
// link one that records instead of showing.
#pragma once

#include <string>
#include <vector>

#include "platform/Graphics.h"

class TForm;

// The part of the screen a form's window shows its client area on: its
// size in the screen's pixels, and k, each of the form's pixels a k x k
// square.
struct TShownArea {
    int Width = 0;
    int Height = 0;
    int Scale = 1;
};

// A picture put on the clipboard: the pixels the screen shows.
struct TClipboardPicture {
    int Width = 0;
    int Height = 0;
    int DotsPerInch = 0;  // the density a document shows it at
    std::vector<TPixel> Pixels;  // rows top to bottom, Width apart
};

class TBackend {
public:
    virtual ~TBackend() = default;

    // Connects to the display. A program without one cannot go on: the
    // backend says so on standard error and ends the process.
    virtual void Open() = 0;
    // A modal box owned by the application; returns the button pressed.
    virtual int MessageBox(const std::string& text, const std::string& caption, int flags) = 0;
    // Shows the main form and dispatches events until Quit.
    virtual void Run(TForm& mainForm) = 0;
    virtual void Quit() = 0;
    // The form's client area changed and must be shown again.
    virtual void Invalidate(TForm& form) = 0;
    // Has the event loop call Application->ShowPostedExceptions() when it
    // next runs, after the handler that asks has returned. Called from
    // within the display's event handlers, also before Run.
    virtual void ShowPostedExceptionsLater() = 0;

    // Where the form's window shows it; a display without windows, the
    // form's own client area at k = 1.
    virtual TShownArea ShownArea(TForm& form);
    // The clipboard (Clipbrd.h). Each copy replaces what it held; a display
    // without one keeps nothing and has no text.
    virtual void CopyPicture(const TClipboardPicture&) {}
    // A table as text, UTF-8 with line feeds, and the same as HTML.
    virtual void CopyTable(const std::string&, const std::string&) {}
    // The clipboard's text, UTF-8; empty when it holds none.
    virtual std::string ClipboardText() { return {}; }
};

// The backend this executable was linked with.
TBackend& Backend();
