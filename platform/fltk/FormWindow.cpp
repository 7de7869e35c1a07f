#include "platform/fltk/FormWindow.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>

#include "platform/ExtCtrls.h"
#include "platform/Forms.h"

TFormWindow::TFormWindow(TForm& form)
    : Fl_Window(form.Left(), form.Top(), form.ClientWidth(), form.ClientHeight()), form_(form)
{
    copy_label(form.Caption.c_str());
    xclass("Quorindel");
    callback(CloseCallback);
    end();
    resizable(this);
    size_range(1, 1);  // any size: the chart copes even with none to spare
}

void TFormWindow::resize(int x, int y, int w, int h)
{
    bool sized = w != this->w() || h != this->h();
    Fl_Window::resize(x, y, w, h);
    form_.SetBounds(x, y, form_.Width(), form_.Height());
    if (sized)
        form_.DispatchResize(w, h);
}

static void DrawImage(TImage& image)
{
    if (!image.Picture()->HasBitmap())
        return;
    const TBitmap& bitmap = *image.Picture()->Bitmap();
    int w = std::min(image.Width(), bitmap.Width());
    int h = std::min(image.Height(), bitmap.Height());
    if (w <= 0 || h <= 0)
        return;
    // Pixels are red, green, blue and one unused byte, rows without padding.
    // FLTK converts what it is given into a buffer of the same size, so it
    // gets a strip of rows at a time rather than a second whole bitmap.
    constexpr int StripHeight = 32;
    for (int top = 0; top < h; top += StripHeight) {
        auto* bytes = reinterpret_cast<const uchar*>(bitmap.ScanLine(top));
        fl_draw_image(bytes, image.Left(), image.Top() + top, w, std::min(StripHeight, h - top), 4,
                      bitmap.Width() * 4);
    }
}

void TFormWindow::draw()
{
    fl_rectf(0, 0, w(), h(), RedOf(form_.Color), GreenOf(form_.Color), BlueOf(form_.Color));
    for (const auto& control : form_.Controls())
        if (auto* image = dynamic_cast<TImage*>(control.get()))
            DrawImage(*image);
}

void TFormWindow::CloseCallback(Fl_Widget* widget, void*)
{
    // A form closes from its title bar or the window manager, not on Escape.
    if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape)
        return;
    auto* window = static_cast<TFormWindow*>(widget);
    if (window->form_.DispatchClose())
        window->hide();
}
