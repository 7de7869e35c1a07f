/*
 * Runs start-up and the event loop under one try block, so a standard exception from any step goes
 * to ShowException.
 */
#include "app/Program.h"

#include <exception>

#include "app/Quorindel_U.h"
#include "platform/Forms.h"

int RunQuorindel(TIcon (*icon)(), void (*prepare)())
{
    try {
        if (icon != nullptr)
            Application->Icon = icon();
        Application->WindowClass = "Quorindel";
        Application->Initialize();
        Application->Title = "Алгоритм 3";
        // The form comes before prepare, which may use Form1.
        Application->CreateForm(Form1);
        if (prepare != nullptr)
            prepare();
        Application->Run();
    } catch (const std::exception& e) {
        Application->ShowException(e);
    }
    return 0;
}
