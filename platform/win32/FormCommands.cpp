#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/win32/FormCommands.h"

#include <shellapi.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/win32/DropTarget.h"
#include "platform/win32/WideText.h"

namespace {

// Where the keyboard opens the menu: this far into the client area, k
// times.
constexpr int MenuKeyOffset = 8;

// The item chosen is its place in the menu, plus one: 0 is none.
void OpenMenu(HWND window, TForm& form, POINT at)
{
    if (form.PopupMenu == nullptr || form.PopupMenu->Items().empty())
        return;
    HMENU menu = CreatePopupMenu();
    if (menu == nullptr)
        return;
    const auto& items = form.PopupMenu->Items();
    for (size_t i = 0; i < items.size(); ++i) {
        std::string text = items[i]->Caption;
        if (items[i]->ShortCut != 0) {
            text += '\t';  // the shortcut's text stands at the right
            text.append(ShortCutToText(items[i]->ShortCut));
        }
        AppendMenuW(menu, MF_STRING, UINT_PTR(i + 1), Widen(text).c_str());
    }
    UINT flags = TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY | TPM_LEFTALIGN | TPM_TOPALIGN;
    auto chosen = size_t(TrackPopupMenu(menu, flags, at.x, at.y, 0, window, nullptr));
    DestroyMenu(menu);
    if (chosen >= 1 && chosen <= items.size())
        form.DispatchMenuClick(*items[chosen - 1]);
}

// The key of a key message with the modifiers held, as the library codes it.
TShortCut ShortCutOf(WPARAM key)
{
    TShortCut shift = 0;
    if (GetKeyState(VK_CONTROL) < 0)
        shift |= scCtrl;
    if (GetKeyState(VK_SHIFT) < 0)
        shift |= scShift;
    if (GetKeyState(VK_MENU) < 0)
        shift |= scAlt;
    return ShortCut(int(key), shift);
}

}  // namespace

bool HandleFormCommand(HWND window, TForm& form, int scale, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CONTEXTMENU) {
        // From the keyboard the point is (-1, -1): the menu opens at the
        // client area's corner.
        POINT at = {short(LOWORD(lParam)), short(HIWORD(lParam))};
        if (at.x == -1 && at.y == -1) {
            at = {MenuKeyOffset * scale, MenuKeyOffset * scale};
            ClientToScreen(window, &at);
        }
        OpenMenu(window, form, at);
        return true;
    }
    if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN)
        return form.DispatchShortCut(ShortCutOf(wParam));
    if (message == WM_DROPFILES) {
        std::vector<std::string> names = FileNamesOf(reinterpret_cast<HDROP>(wParam));
        DragFinish(reinterpret_cast<HDROP>(wParam));
        if (!names.empty())
            form.DispatchDropFiles(names);
        return true;
    }
    if (message == DroppedMessage()) {
        std::unique_ptr<TDropped> dropped(reinterpret_cast<TDropped*>(lParam));
        if (!dropped->FileNames.empty())
            form.DispatchDropFiles(dropped->FileNames);
        else
            form.DispatchDropText(dropped->Text);
        return true;
    }
    return false;
}

void AcceptDrops(HWND window)
{
    if (!RegisterDropTarget(window))
        DragAcceptFiles(window, TRUE);
}

void RevokeDrops(HWND window) { RevokeDropTarget(window); }
