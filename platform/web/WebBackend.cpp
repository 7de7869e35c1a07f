#include "platform/web/WebBackend.h"

#include <emscripten.h>

#include "platform/Forms.h"
#include "platform/Scaling.h"
#include "platform/web/PageProtocol.h"

// The page's side of these calls is Module.page, in Page.js. Closure
// compiles their code with Emscripten's and renames a member written after a
// dot: members of the page's objects are written as strings,
// Module["page"]["name"], to keep the page's names.
namespace {

// Resolves once the user has closed the box.
EM_ASYNC_JS(void, ShowPageBox, (const char* text, const char* caption, int icon), {
    await Module["page"]["showBox"](UTF8ToString(text), UTF8ToString(caption), icon);
});

// Waits for the page's next event and keeps it for the getters below.
EM_ASYNC_JS(int, WaitForPageEvent, (), { return await Module["page"]["nextEvent"](); });
EM_JS(int, PageEventWidth, (), { return Module["page"]["event"]["width"]; });
EM_JS(int, PageEventHeight, (), { return Module["page"]["event"]["height"]; });
EM_JS(double, PageEventDpi, (), { return Module["page"]["event"]["dpi"]; });
// The name of the file a data event gives, which the page reads as such.
EM_JS(int, PageEventNameLength, (), { return lengthBytesUTF8(Module["page"]["event"]["name"]); });
EM_JS(void, CopyPageEventName, (char* to, int size), { stringToUTF8(Module["page"]["event"]["name"], to, size); });

// The chart shows data the user gave: the page says so.
EM_JS(void, ShowPageDataTaken, (), { Module["page"]["dataTaken"](); });

// The window's caption is the page's title; the application's names what
// the page saves.
EM_JS(void, ShowPageTitles, (const char* caption, const char* applicationTitle), {
    document.title = UTF8ToString(caption);
    Module["page"]["applicationTitle"] = UTF8ToString(applicationTitle);
});

// The rows of the picture, rows x pitch pixels from pixels, as the
// canvas's: those width x height from left, top. The canvas is made that
// size when it is not.
EM_JS(void, PutPageFrame, (const TPixel* pixels, int pitch, int rows, int left, int top, int width, int height), {
    Module["page"]["putFrame"](HEAPU8.subarray(pixels, pixels + pitch * rows * 4), pitch, rows, left, top, width,
                               height);
});

// The page counts the paint, of a picture of the form's logical size at k.
EM_JS(void, ShowPagePainted, (int logicalWidth, int logicalHeight, int k), {
    Module["page"]["painted"](logicalWidth, logicalHeight, k);
});

}  // namespace

int TWebBackend::MessageBox(const std::string& text, const std::string& caption, int flags)
{
    ShowPageBox(text.c_str(), caption.c_str(), flags & MB_ICONMASK);
    return IDOK;
}

void TWebBackend::Run(TForm& mainForm)
{
    form_ = &mainForm;
    ShowPageTitles(mainForm.Caption.c_str(), Application->Title.c_str());
    // The page posts its size first, and then what changes, one at a time.
    while (!quit_) {
        switch (WaitForPageEvent()) {
        case peResize:
            Resize(mainForm, PageEventWidth(), PageEventHeight(), PageEventDpi());
            break;
        case peData:
            TakeData(mainForm);
            break;
        }
        if (showPostedExceptions_) {
            showPostedExceptions_ = false;
            Application->ShowPostedExceptions();
        }
    }
    form_ = nullptr;
}

// The page is the window: it is placed on no work area, so its k is the
// density's alone.
void TWebBackend::Resize(TForm& form, int width, int height, double dpi)
{
    width_ = width;
    height_ = height;
    scale_ = ScaleForDpi(dpi);
    int logicalWidth = LogicalLength(width, scale_), logicalHeight = LogicalLength(height, scale_);
    // A canvas a device pixel larger may show the same logical pixels: a
    // new cut of the same picture, without drawing it again.
    if (!sized_ || logicalWidth != form.ClientWidth() || logicalHeight != form.ClientHeight()) {
        sized_ = true;
        form.DispatchResize(logicalWidth, logicalHeight);
    } else {
        Invalidate(form);
    }
}

// Whatever fails shows its box, and the chart there was stays.
void TWebBackend::TakeData(TForm& form)
{
    if (!OnPageData)
        return;
    bool taken = false;
    try {
        std::string name(size_t(PageEventNameLength()), '\0');
        CopyPageEventName(name.data(), int(name.size() + 1));
        taken = OnPageData(name);
    } catch (const std::exception& e) {
        Application->ShowException(e);
    }
    Invalidate(form);
    if (taken)
        ShowPageDataTaken();
}

// At k = 1 the chart's bitmap is the picture as it stands: it goes to the
// canvas with no copy of ours.
void TWebBackend::Invalidate(TForm& form)
{
    if (&form != form_ || width_ <= 0 || height_ <= 0)
        return;
    TImagePlacement whole = WholeFramePlacement(form, scale_, width_, height_);
    if (!IsEmpty(whole.Area)) {
        const TBitmap& bitmap = *whole.Bitmap;
        PutPageFrame(bitmap.ScanLine(0), bitmap.Pitch(), bitmap.Height(), whole.Source.Left, whole.Source.Top,
                     width_, height_);
    } else {
        ComposeFrame(form, scale_, width_, height_, frame_);
        PutPageFrame(frame_.data(), width_, height_, 0, 0, width_, height_);
    }
    ShowPagePainted(form.ClientWidth(), form.ClientHeight(), scale_);
}

TWebBackend& WebBackend()
{
    static TWebBackend backend;
    return backend;
}

TBackend& Backend() { return WebBackend(); }
