// A backend without a display for tests: message boxes are recorded, the
// form is "shown" by one resize to its own size, and the loop returns at once.
#pragma once

#include <exception>
#include <string>
#include <vector>

#include "platform/Backend.h"

struct TShownMessage {
    std::string Text;
    std::string Caption;
    int Flags;
};

class THeadlessBackend : public TBackend {
public:
    void Open() override {}
    int MessageBox(const std::string& text, const std::string& caption, int flags) override;
    void Run(TForm& mainForm) override;
    void Quit() override { QuitRequested = true; }
    void Invalidate(TForm&) override { ++Invalidations; }

    // Raised by Run instead of showing the form, as a failing display would.
    std::exception_ptr RunFails;

    std::vector<TShownMessage> Messages;
    bool QuitRequested = false;
    int Invalidations = 0;
    int Shows = 0;
};

THeadlessBackend& HeadlessBackend();
