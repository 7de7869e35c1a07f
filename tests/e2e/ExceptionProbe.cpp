// exception-probe: a form that raises an exception on every resize after
// the first, so the application's exception box opens while the form is on
// screen, as it does when the main window's handler fails.
#include "platform/Forms.h"
#include "platform/SysUtils.h"

namespace {

class TProbeForm : public TForm {
public:
    explicit TProbeForm(TApplication* owner) : TForm(owner)
    {
        SetBounds(100, 100, 308, 234);
        SetClientSize(300, 200);
        Caption = "Проба";
        OnResize = [this](TObject*) {
            if (resizes_++ > 0)
                throw Exception("Ошибка при изменении размера");
        };
    }

private:
    int resizes_ = 0;
};

}  // namespace

// Entered as the program is, so that it links as a program of this build.
#ifdef _WIN32
int wmain()
#else
int main()
#endif
{
    Application->Initialize();
    Application->Title = "Алгоритм 3";
    Application->WindowClass = "ExceptionProbe";
    TProbeForm* form = nullptr;
    Application->CreateForm(form);
    Application->Run();
    return 0;
}
