// What a form's X11 window takes from the user beyond resizes: the context
// menu on a right click, the Menu key or Shift+F10, the menu's shortcut
// keys, and files or text dropped on it by XDND, as FLTK receives them.
#pragma once

#include <string>

class TForm;

class TFormInput {
public:
    TFormInput(TForm& form, int scale) : form_(form), scale_(scale) {}
    ~TFormInput();
    TFormInput(const TFormInput&) = delete;
    TFormInput& operator=(const TFormInput&) = delete;

    // An FLTK event of the window: 1 when it was the form's.
    int Handle(int event);

private:
    void OpenMenu(int x, int y);
    // The data a drop gave, handed to the form once FLTK has told the
    // source the drop is done, so that a box does not hold the source.
    static void TakeDrop(void* input);

    TForm& form_;
    int scale_;
    bool dropping_ = false;  // a drop released, its data to come
    std::string dropped_;
};
