/*
 * Records calls in public fields and runs hooks a test sets beforehand; both accessors return one
 * static instance, so state carries over.
 */
#include "platform/headless/HeadlessBackend.h"

#include "platform/Forms.h"

int THeadlessBackend::MessageBox(const std::string& text, const std::string& caption, int flags)
{
    Messages.push_back({text, caption, flags});
    // Runs after the push, so the hook finds this box in Messages.
    if (WhileBoxShows)
        WhileBoxShows();
    return IDOK;
}

void THeadlessBackend::Run(TForm& mainForm)
{
    // Thrown before the count, leaving Shows unchanged.
    if (RunFails)
        std::rethrow_exception(RunFails);
    ++Shows;
    mainForm.DispatchResize(mainForm.ClientWidth(), mainForm.ClientHeight());
    Turn();
}

TShownArea THeadlessBackend::ShownArea(TForm& form) { return Shown ? *Shown : TBackend::ShownArea(form); }

void THeadlessBackend::Turn() { Application->ShowPostedExceptions(); }

THeadlessBackend& HeadlessBackend()
{
    static THeadlessBackend backend;
    return backend;
}

TBackend& Backend() { return HeadlessBackend(); }
