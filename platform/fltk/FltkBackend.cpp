// The display backend of the program: X11 through FLTK.
#include <FL/Fl.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xresource.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/Backend.h"
#include "platform/Forms.h"
#include "platform/PngImage.h"
#include "platform/Scaling.h"
#include "platform/fltk/Clipboard.h"
#include "platform/fltk/FormWindow.h"
#include "platform/fltk/MessageDialog.h"
#include "platform/fltk/TopLevel.h"
#include "platform/fltk/XftDpi.h"

namespace {

class TFltkBackend : public TBackend {
public:
    void Open() override;
    int MessageBox(const std::string& text, const std::string& caption, int flags) override;
    void Run(TForm& mainForm) override;
    void Quit() override { quit_ = true; }
    void Invalidate(TForm&) override;
    void ShowPostedExceptionsLater() override;
    TShownArea ShownArea(TForm& form) override;
    void CopyPicture(const TClipboardPicture& picture) override;
    void CopyTable(const std::string& text, const std::string& html) override;
    std::string ClipboardText() override { return ReadClipboardText(); }

private:
    int Scale();
    void SetIcon(const TIcon& icon);

    bool open_ = false;
    bool quit_ = false;
    double dpi_ = NAN;  // the desktop's, when it tells
    int scale_ = 0;    // k fitted to the main window; 0 until its size is known
    TFormWindow* window_ = nullptr;
};

// The density the desktop tells through Xft.dpi: among the screen's own
// resources (SCREEN_RESOURCES, as xrdb -screen sets them) first, as X
// toolkit programs read them, then the display's, as Xft itself reads them.
double DpiOf(Display* display)
{
    XrmInitialize();
    if (char* screenResources = XScreenResourceString(DefaultScreenOfDisplay(display))) {
        XrmDatabase database = XrmGetStringDatabase(screenResources);
        XFree(screenResources);
        char* type = nullptr;
        XrmValue value{};
        bool found = XrmGetResource(database, "Xft.dpi", "Program.Name", &type, &value) && value.addr;
        double dpi = found ? XftDpi(value.addr) : NAN;
        XrmDestroyDatabase(database);
        if (found)
            return dpi;
    }
    return XftDpi(XGetDefault(display, "Xft", "dpi"));
}

// The work area that a window manager sets on a screen's root window, or
// the whole screen.
TRect RootWorkArea(Display* display, int screen)
{
    TRect area = {0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
    Atom workArea = XInternAtom(display, "_NET_WORKAREA", True);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (workArea == None ||
        XGetWindowProperty(display, RootWindow(display, screen), workArea, 0, 4, False,
                           XA_CARDINAL, &type, &format, &count, &after, &data) != Success ||
        data == nullptr)
        return area;
    const auto* xywh = reinterpret_cast<const long*>(data);  // format 32 comes as longs
    if (format == 32 && count == 4 && xywh[2] > 0 && xywh[3] > 0)
        area = {int(xywh[0]), int(xywh[1]), int(xywh[0] + xywh[2]), int(xywh[1] + xywh[3])};
    XFree(data);
    return area;
}

// The work area at a point of the X screen the program opened on. FLTK
// takes the screens of a server of several (no Xinerama) for monitors of
// one desktop, all at (0, 0), and measures the first, whichever DISPLAY
// names: there each screen's is read from its own root window.
TRect WorkAreaAt(int x, int y)
{
    if (ScreenCount(fl_display) > 1)
        return RootWorkArea(fl_display, DefaultScreen(fl_display));
    int left, top, width, height;
    Fl::screen_work_area(left, top, width, height, x, y);
    return {left, top, left + width, top + height};
}

std::vector<uchar> RgbBytes(const TIcon& icon)
{
    std::vector<uchar> bytes;
    for (TColor c : icon.Pixels) {
        bytes.push_back(RedOf(c));
        bytes.push_back(GreenOf(c));
        bytes.push_back(BlueOf(c));
    }
    return bytes;
}

void TFltkBackend::Open()
{
    if (open_)
        return;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        const char* name = std::getenv("DISPLAY");
        std::fprintf(stderr, "%s: cannot open the X display %s\n", program_invocation_short_name,
                     name != nullptr && *name != '\0' ? name : "(DISPLAY is not set)");
        std::exit(1);
    }
    fl_open_display(display);
    Fl::visual(FL_RGB);
    dpi_ = DpiOf(display);
    open_ = true;
}

// The main window's k, on the work area of the screen at its designed place
// (the place at k = 1). Fixed once the window's size is known, so that boxes
// shown while it is being built, and later, are of the same k as the window.
int TFltkBackend::Scale()
{
    if (scale_ > 0)
        return scale_;
    const TForm* form = Application->FirstForm();
    if (form == nullptr || form->Width() <= 0 || form->Height() <= 0)
        return ScaleForDpi(dpi_);
    TRect work = WorkAreaAt(form->Left(), form->Top());
    scale_ = WindowScale(dpi_, form->Width(), form->Height(), WidthOf(work), HeightOf(work));
    return scale_;
}

int TFltkBackend::MessageBox(const std::string& text, const std::string& caption, int flags)
{
    if (!open_) {
        // Nothing to show a box on: the text still reaches the user.
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        return IDOK;
    }
    ShowMessageDialog(text, caption, flags, Scale(), WorkAreaAt(0, 0));
    return IDOK;
}

// A dense screen's window manager gets the icon twice as large as well, so
// that it need not blur the small one.
void TFltkBackend::SetIcon(const TIcon& icon)
{
    if (icon.Width <= 0 || icon.Height <= 0)
        return;
    std::vector<TIcon> icons = {icon};
    if (Scale() > 1)
        icons.push_back(ScaleIcon(icon, 2));
    std::vector<std::vector<uchar>> bytes;
    std::vector<std::unique_ptr<Fl_RGB_Image>> images;
    std::vector<const Fl_RGB_Image*> list;
    for (const TIcon& each : icons) {
        bytes.push_back(RgbBytes(each));
        images.push_back(
            std::make_unique<Fl_RGB_Image>(bytes.back().data(), each.Width, each.Height, 3));
        list.push_back(images.back().get());
    }
    Fl_Window::default_icons(list.data(), int(list.size()));  // FLTK copies the pixels
}

void TFltkBackend::Run(TForm& mainForm)
{
    SetIcon(Application->Icon);
    // k times the designed place, unless that puts part of the window off
    // the work area.
    int k = Scale();
    TRect place = PlaceInWorkArea({mainForm.Left() * k, mainForm.Top() * k,
                                   (mainForm.Left() + mainForm.Width()) * k,
                                   (mainForm.Top() + mainForm.Height()) * k},
                                  WorkAreaAt(mainForm.Left(), mainForm.Top()));
    TFormWindow window(mainForm, k, {place.Left, place.Top});
    window_ = &window;
    // The chart must be there before the window is seen.
    mainForm.DispatchResize(mainForm.ClientWidth(), mainForm.ClientHeight());
    ShowTopLevel(window, false);
    while (!quit_)
        Fl::wait();
    window.hide();
    window_ = nullptr;
    HandClipboardOver();
}

void TFltkBackend::Invalidate(TForm&)
{
    if (window_ != nullptr)
        window_->redraw();
}

TShownArea TFltkBackend::ShownArea(TForm& form)
{
    if (window_ == nullptr)
        return TBackend::ShownArea(form);
    return {window_->w(), window_->h(), window_->Scale()};
}

void TFltkBackend::CopyPicture(const TClipboardPicture& picture)
{
    OwnClipboard({{"image/png", PngBytes(picture.Width, picture.Height, picture.Width, picture.Pixels.data(),
                                         picture.DotsPerInch, pcQuick)}});
}

// Programs read an HTML fragment as Latin-1 unless it says otherwise.
void TFltkBackend::CopyTable(const std::string& text, const std::string& html)
{
    OwnClipboard({{"UTF8_STRING", text}, {"text/plain;charset=utf-8", text},
                  {"text/html", "<meta charset=\"utf-8\">\n" + html}});
}

// A timeout of no time runs on the loop's next turn.
void TFltkBackend::ShowPostedExceptionsLater()
{
    Fl::add_timeout(0.0, [](void*) { Application->ShowPostedExceptions(); });
}

}  // namespace

TBackend& Backend()
{
    static TFltkBackend backend;
    return backend;
}
