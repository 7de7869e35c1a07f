// The program entry.
#include <exception>

#include "app/MainIcon.h"
#include "app/Quorindel_U.h"
#include "platform/Forms.h"

// Windows starts a wide-character program at wmain; neither entry reads
// its arguments.
#ifdef _WIN32
int wmain()
#else
int main()
#endif
{
    try {
        Application->Icon = MainIcon();
        Application->Initialize();
        Application->Title = "Алгоритм 3";
        Application->CreateForm(Form1);
        Application->Run();
    } catch (const std::exception& e) {
        Application->ShowException(e);
    }
    return 0;
}
