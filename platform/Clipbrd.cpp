/*
 * Passes clipboard work to the linked backend, composing a form's picture first.
 */
#include "platform/Clipbrd.h"

#include "platform/Backend.h"
#include "platform/Forms.h"
#include "platform/ImagePlacement.h"
#include "platform/Scaling.h"

void TClipboard::AssignFormImage(TForm& form)
{
    TShownArea shown = Backend().ShownArea(form);
    // Returning early keeps what the clipboard held.
    if (shown.Width <= 0 || shown.Height <= 0)
        return;  // a window of no pixels, minimised: nothing to show
    TClipboardPicture picture;
    picture.Width = shown.Width;
    picture.Height = shown.Height;
    // From 96 dots per inch, k = 2 gives 192, so doubled pixels keep the size seen.
    picture.DotsPerInch = DesignDpi * shown.Scale;
    ComposeFrame(form, shown.Scale, shown.Width, shown.Height, picture.Pixels);
    Backend().CopyPicture(picture);
}

void TClipboard::SetTable(const std::string& text, const std::string& html) { Backend().CopyTable(text, html); }

std::string TClipboard::AsText() { return Backend().ClipboardText(); }

TClipboard* Clipboard()
{
    // Built on the first call and shared by all callers, who must not delete it.
    static TClipboard clipboard;
    return &clipboard;
}
