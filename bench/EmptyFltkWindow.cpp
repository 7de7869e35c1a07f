// The baseline for the start-up measurement: an empty FLTK window with the
// program's client size, doing nothing else.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>

int main()
{
    Fl_Window window(263, 279, 858, 457, "empty");
    window.end();
    window.show();
    return Fl::run();
}
