// The display backend of the program: X11 through FLTK.
#include <FL/Fl.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/x.H>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/Backend.h"
#include "platform/Forms.h"
#include "platform/fltk/FormWindow.h"
#include "platform/fltk/MessageDialog.h"
#include "platform/fltk/TopLevel.h"

namespace {

class TFltkBackend : public TBackend {
public:
    void Open() override;
    int MessageBox(const std::string& text, const std::string& caption, int flags) override;
    void Run(TForm& mainForm) override;
    void Quit() override { quit_ = true; }
    void Invalidate(TForm&) override;

private:
    void SetIcon(const TIcon& icon);

    bool open_ = false;
    bool quit_ = false;
    TFormWindow* window_ = nullptr;
    std::vector<uchar> iconBytes_;
    std::unique_ptr<Fl_RGB_Image> icon_;
};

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
    open_ = true;
}

int TFltkBackend::MessageBox(const std::string& text, const std::string& caption, int flags)
{
    if (!open_) {
        // Nothing to show a box on: the text still reaches the user.
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        return IDOK;
    }
    ShowMessageDialog(text, caption, flags);
    return IDOK;
}

void TFltkBackend::SetIcon(const TIcon& icon)
{
    if (icon.Width <= 0 || icon.Height <= 0)
        return;
    iconBytes_.clear();
    for (TColor c : icon.Pixels) {
        iconBytes_.push_back(RedOf(c));
        iconBytes_.push_back(GreenOf(c));
        iconBytes_.push_back(BlueOf(c));
    }
    icon_ = std::make_unique<Fl_RGB_Image>(iconBytes_.data(), icon.Width, icon.Height, 3);
    Fl_Window::default_icon(icon_.get());
}

void TFltkBackend::Run(TForm& mainForm)
{
    SetIcon(Application->Icon);
    TFormWindow window(mainForm);
    window_ = &window;
    // The chart must be there before the window is seen.
    mainForm.DispatchResize(mainForm.ClientWidth(), mainForm.ClientHeight());
    ShowTopLevel(window, false);
    while (!quit_)
        Fl::wait();
    window.hide();
    window_ = nullptr;
}

void TFltkBackend::Invalidate(TForm&)
{
    if (window_ != nullptr)
        window_->redraw();
}

}  // namespace

TBackend& Backend()
{
    static TFltkBackend backend;
    return backend;
}
