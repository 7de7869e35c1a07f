#include "app/Program.h"

#include <exception>

#include "app/MainIcon.h"
#include "app/Quorindel_U.h"
#include "platform/Forms.h"

int RunQuorindel(void (*prepare)())
{
    try {
        Application->Icon = MainIcon();
        Application->WindowClass = "Quorindel";
        Application->Initialize();
        Application->Title = "Алгоритм 3";
        Application->CreateForm(Form1);
        if (prepare != nullptr)
            prepare();
        Application->Run();
    } catch (const std::exception& e) {
        Application->ShowException(e);
    }
    return 0;
}
