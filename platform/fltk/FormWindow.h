// The X11 window that shows a TForm: its client area is the form's
// background with each image's bitmap on top, pixel for pixel, or each pixel
// a k x k square on a dense screen.
#pragma once

#include <FL/Fl_Window.H>

#include "platform/Graphics.h"
#include "platform/fltk/Blit.h"
#include "platform/fltk/FormInput.h"

class TForm;

class TFormWindow : public Fl_Window {
public:
    // The client area's top-left corner at place.
    TFormWindow(TForm& form, int scale, TPoint place);

    void resize(int x, int y, int w, int h) override;
    void draw() override;
    int handle(int event) override;

    int Scale() const { return scale_; }

private:
    static void CloseCallback(Fl_Widget* widget, void*);

    TForm& form_;
    int scale_;
    TBlitter blitter_;
    TFormInput input_;
};
