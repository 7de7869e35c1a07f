// The display of the web build: the page is the main form's window. Its
// canvas shows the form at device pixels, each of the form's pixels a k x k
// square; its boxes are modal dialogs of the page, awaited as the desktop's
// boxes are; its events (resizes, data dropped or pasted) come one at a time
// to the loop in Run, never while a box is open.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/web/CanvasFrame.h"

// Data the user gave the page (a file dropped on it or opened with it, text
// pasted into it), as the name of a file the program reads (SysUtils.h);
// true when the chart now shows it.
using TPageDataEvent = std::function<bool(const std::string& fileName)>;

class TWebBackend : public TBackend {
public:
    void Open() override {}
    int MessageBox(const std::string& text, const std::string& caption, int flags) override;
    void Run(TForm& mainForm) override;
    void Quit() override { quit_ = true; }
    void Invalidate(TForm& form) override;
    // Shown once the event that posted them has been handled.
    void ShowPostedExceptionsLater() override { showPostedExceptions_ = true; }

    // What the program does with data the page is given; without it the
    // page takes none.
    TPageDataEvent OnPageData;

private:
    void Resize(TForm& form, int width, int height, double dpi);
    void TakeData(TForm& form);

    bool quit_ = false;
    bool showPostedExceptions_ = false;
    TForm* form_ = nullptr;  // shown, while Run runs
    int scale_ = 1;
    bool sized_ = false;  // the form has had its first resize
    int width_ = 0;       // the canvas, in device pixels
    int height_ = 0;
    // The last picture composed, whose storage the next one takes: a
    // canvas's size often stays from one paint to the next.
    std::vector<TPixel> frame_;
};

TWebBackend& WebBackend();
