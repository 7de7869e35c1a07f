// Menus: a context menu of items, each with a caption, a shortcut key and a
// click handler. A display opens a form's PopupMenu on a right click, the
// Menu key or Shift+F10, and hands it the form's shortcut keys.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Controls.h"

// A key and its modifiers, as the library writes them: the key's code
// (Windows' virtual-key code, which every display maps its keys to: a
// letter's is its capital's) with the modifiers' bits.
using TShortCut = uint16_t;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
constexpr TShortCut KeyOfShortCut = 0x0FFF;

// Key codes beyond letters and digits.
constexpr int vkApps = 0x5D;  // the Menu key
constexpr int vkF1 = 0x70;    // F2 to F12 follow it

constexpr TShortCut ShortCut(int key, TShortCut shift) { return TShortCut((key & KeyOfShortCut) | shift); }

// As a menu shows it beside an item: "Ctrl+Shift+C".
std::string ShortCutToText(TShortCut shortCut);

class TMenuItem : public TObject {
public:
    std::string Caption;
    TShortCut ShortCut = 0;
    TNotifyEvent OnClick;

    // What choosing the item does: OnClick, with the item as Sender.
    void Click();
};

class TPopupMenu : public TObject {
public:
    // Takes ownership of an item added at the end and returns it.
    TMenuItem* Add(std::unique_ptr<TMenuItem> item);
    const std::vector<std::unique_ptr<TMenuItem>>& Items() const { return items_; }

    // Clicks the item whose shortcut this is; false when none has it.
    bool IsShortCut(TShortCut shortCut);

private:
    std::vector<std::unique_ptr<TMenuItem>> items_;
};
