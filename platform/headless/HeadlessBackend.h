// A backend without a display for tests: message boxes are recorded, the
// form is "shown" by one resize to its own size, and the loop takes one turn
// and returns.
#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Backend.h"

struct TCopiedTable {
    std::string Text;
    std::string Html;
};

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
    void ShowPostedExceptionsLater() override { ++ShowsLater; }
    TShownArea ShownArea(TForm& form) override;
    void CopyPicture(const TClipboardPicture& picture) override { CopiedPictures.push_back(picture); }
    void CopyTable(const std::string& text, const std::string& html) override { CopiedTables.push_back({text, html}); }
    std::string ClipboardText() override { return ClipboardHolds; }
    // What the event loop does on each turn: shows what was posted.
    void Turn();

    // Called while a box is open, as its own event loop runs.
    std::function<void()> WhileBoxShows;
    // Raised by Run instead of showing the form, as a failing display would.
    std::exception_ptr RunFails;

    // Where a window would show the form; without it, the form's own area.
    std::optional<TShownArea> Shown;
    // The text another program put on the clipboard.
    std::string ClipboardHolds;

    std::vector<TShownMessage> Messages;
    std::vector<TClipboardPicture> CopiedPictures;
    std::vector<TCopiedTable> CopiedTables;
    bool QuitRequested = false;
    int Invalidations = 0;
    int ShowsLater = 0;
    int Shows = 0;
};

THeadlessBackend& HeadlessBackend();
