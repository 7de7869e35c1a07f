#include "platform/fltk/FormWindow.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <vector>

#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/ImagePlacement.h"
#include "platform/Scaling.h"
#include "platform/fltk/Blit.h"

TFormWindow::TFormWindow(TForm& form, int scale, TPoint place)
    : Fl_Window(place.X, place.Y, form.ClientWidth() * scale, form.ClientHeight() * scale),
      form_(form),
      scale_(scale),
      input_(form, scale)
{
    copy_label(form.Caption.c_str());
    callback(CloseCallback);
    end();
    resizable(this);
    size_range(1, 1);  // any size: the chart copes even with none to spare
    box(FL_NO_BOX);  // draw() paints every pixel: no grey from the server first
}

void TFormWindow::resize(int x, int y, int w, int h)
{
    bool sized = w != this->w() || h != this->h();
    Fl_Window::resize(x, y, w, h);
    form_.SetBounds(x / scale_, y / scale_, form_.Width(), form_.Height());
    if (sized)
        form_.DispatchResize(LogicalLength(w, scale_), LogicalLength(h, scale_));
}

void TFormWindow::draw()
{
    int k = scale_;
    // Only what the server lacks: the whole window after a resize, the part
    // uncovered after an exposure.
    int x, y, width, height;
    fl_clip_box(0, 0, w(), h(), x, y, width, height);
    TRect dirty = {x, y, x + width, y + height};
    for (const TRect& rect : BackgroundRects(form_, dirty, k))
        fl_rectf(rect.Left, rect.Top, WidthOf(rect), HeightOf(rect), RedOf(form_.Color), GreenOf(form_.Color),
                 BlueOf(form_.Color));
    for (TImage* image : ImagesOf(form_))
        blitter_.Blit(PlacementOf(*image, dirty, k));
}

int TFormWindow::handle(int event) { return input_.Handle(event) || Fl_Window::handle(event); }

void TFormWindow::CloseCallback(Fl_Widget* widget, void*)
{
    // A form closes from its title bar or the window manager, not on Escape.
    if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape)
        return;
    auto* window = static_cast<TFormWindow*>(widget);
    if (window->form_.DispatchClose())
        window->hide();
}
