#include "platform/fltk/MessageDialog.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>

#include "platform/Forms.h"
#include "platform/fltk/CoreFont.h"
#include "platform/fltk/TopLevel.h"

namespace {

constexpr int IconSize = 32;
constexpr int Margin = 16;
constexpr int TextFontSize = 13;
constexpr int ButtonWidth = 80;
constexpr int ButtonHeight = 26;

// A red disc with a white cross, or a yellow triangle with an exclamation
// mark; drawn on a grid of IconSize squares, each k pixels wide.
class TMessageIcon : public Fl_Widget {
public:
    TMessageIcon(int x, int y, bool stop, int scale)
        : Fl_Widget(x, y, IconSize * scale, IconSize * scale), stop_(stop), k_(scale)
    {
    }

    void draw() override
    {
        int cx = X(IconSize / 2);
        if (stop_) {
            fl_color(200, 30, 30);
            fl_pie(x(), y(), w(), h(), 0, 360);
            fl_color(FL_WHITE);
            fl_line_style(FL_SOLID, 3 * k_);
            fl_line(cx - 7 * k_, Y(9), cx + 7 * k_, Y(23));
            fl_line(cx + 7 * k_, Y(9), cx - 7 * k_, Y(23));
            fl_line_style(0);
            return;
        }
        fl_color(250, 200, 20);
        fl_polygon(cx, Y(1), X(IconSize - 1), Y(IconSize - 2), X(1), Y(IconSize - 2));
        fl_color(FL_BLACK);
        if (k_ > 1)
            fl_line_style(FL_SOLID, k_);
        fl_loop(cx, Y(1), X(IconSize - 1), Y(IconSize - 2), X(1), Y(IconSize - 2));
        fl_line_style(0);
        fl_rectf(cx - k_, Y(10), 3 * k_, 11 * k_);
        fl_rectf(cx - k_, Y(24), 3 * k_, 3 * k_);
    }

private:
    int X(int units) const { return x() + units * k_; }
    int Y(int units) const { return y() + units * k_; }

    bool stop_;
    int k_;
};

// The text as it stands: no '@' symbols, no wrapping; line breaks kept. In
// the X server's own font, if given one.
class TMessageText : public Fl_Widget {
public:
    TMessageText(int x, int y, int w, int h, const std::string& text, int fontSize, XFontStruct* coreFont)
        : Fl_Widget(x, y, w, h), text_(text), fontSize_(fontSize), coreFont_(coreFont)
    {
    }

    void draw() override
    {
        fl_color(FL_FOREGROUND_COLOR);
        if (coreFont_ != nullptr) {
            DrawCoreText(text_, *coreFont_, x(), y(), w(), h(), false);
            return;
        }
        fl_font(FL_HELVETICA, fontSize_);
        fl_draw(text_.c_str(), x(), y(), w(), h(), FL_ALIGN_LEFT | FL_ALIGN_INSIDE, nullptr, 0);
    }

private:
    std::string text_;
    int fontSize_;
    XFontStruct* coreFont_;
};

// The OK button, pressed with the mouse, Return or Space. Not an Fl_Button:
// FLTK's buttons consult the toolkit-wide options on every click and focus
// change, and the first look-up writes FLTK's preference files to disk.
class TOkButton : public Fl_Widget {
public:
    TOkButton(int x, int y, int w, int h, XFontStruct* coreFont)
        : Fl_Widget(x, y, w, h, "OK"), coreFont_(coreFont)
    {
        clear_visible_focus();
    }

    int handle(int event) override
    {
        switch (event) {
        case FL_PUSH:
        case FL_DRAG:
            Press(Fl::event_inside(this));
            return 1;
        case FL_RELEASE:
            if (!pressed_)
                return 1;
            Press(false);
            do_callback();
            return 1;
        case FL_SHORTCUT:
            // Space as well, as every toolkit's focused button takes it.
            if (Fl::event_key() != FL_Enter && Fl::event_key() != FL_KP_Enter && Fl::event_key() != ' ')
                return 0;
            do_callback();
            return 1;
        default:
            return 0;
        }
    }

    void draw() override
    {
        draw_box(pressed_ ? FL_DOWN_BOX : FL_UP_BOX, FL_BACKGROUND_COLOR);
        if (coreFont_ == nullptr) {
            draw_label();
            return;
        }
        fl_color(labelcolor());
        DrawCoreText(label(), *coreFont_, x(), y(), w(), h(), true);
    }

private:
    void Press(bool pressed)
    {
        if (pressed != pressed_) {
            pressed_ = pressed;
            redraw();
        }
    }

    bool pressed_ = false;
    XFontStruct* coreFont_;
};

void CloseDialog(Fl_Widget* widget, void*)
{
    Fl_Window* window = widget->window() != nullptr ? widget->window() : widget->as_window();
    window->hide();
}

}  // namespace

// Laid out as on a screen of 96 pixels per inch, then every measure k times
// larger, so that the box is exactly k times the size.
void ShowMessageDialog(const std::string& text, const std::string& caption, int flags, int scale,
                       const TRect& workArea)
{
    int k = scale;
    // Without it FLTK ends the program at the first text it measures.
    XFontStruct* coreFont = FontconfigHasFonts(TextFontSize) ? nullptr : LoadCoreFont(TextFontSize * k);
    int textWidth = 0;
    int textHeight = 0;
    if (coreFont != nullptr) {
        MeasureCoreText(text, *coreFont, textWidth, textHeight);
        textWidth = (textWidth + k - 1) / k;  // laid out at k = 1
        textHeight = (textHeight + k - 1) / k;
    } else {
        fl_font(FL_HELVETICA, TextFontSize);
        fl_measure(text.c_str(), textWidth, textHeight, 0);
    }
    textHeight = std::max(textHeight, IconSize);

    int width = std::max(Margin + IconSize + Margin + textWidth + Margin, ButtonWidth + 2 * Margin);
    int height = Margin + textHeight + Margin + ButtonHeight + Margin;
    Fl_Window dialog(workArea.Left + (WidthOf(workArea) - width * k) / 2,
                     workArea.Top + (HeightOf(workArea) - height * k) / 2, width * k, height * k);
    dialog.copy_label(caption.c_str());

    TMessageIcon icon(Margin * k, Margin * k, (flags & MB_ICONMASK) == MB_ICONSTOP, k);
    TMessageText message((2 * Margin + IconSize) * k, Margin * k, textWidth * k, textHeight * k,
                         text, TextFontSize * k, coreFont);
    TOkButton ok((width - ButtonWidth) / 2 * k, (height - Margin - ButtonHeight) * k, ButtonWidth * k,
                 ButtonHeight * k, coreFont);
    ok.labelsize(ok.labelsize() * k);
    ok.callback(CloseDialog);
    dialog.end();
    dialog.callback(CloseDialog);
    dialog.set_modal();

    ShowTopLevel(dialog, true);
    while (dialog.shown())
        Fl::wait();
    if (coreFont != nullptr)
        XFreeFont(fl_display, coreFont);
}
