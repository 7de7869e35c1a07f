// What the form layer needs of a display. The program links the FLTK
// backend; headless tests link one that records instead of showing.
#pragma once

#include <string>

class TForm;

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
    virtual void PostExceptions() = 0;
};

// The backend this executable was linked with.
TBackend& Backend();
