/*
 * Turns shortcuts into menu text and runs the click handler of the item a shortcut belongs to.
 */
#include "platform/Menus.h"

std::string ShortCutToText(TShortCut shortCut)
{
    int key = shortCut & KeyOfShortCut;
    std::string text;
    if (shortCut & scCtrl)
        text += "Ctrl+";
    if (shortCut & scShift)
        text += "Shift+";
    if (shortCut & scAlt)
        text += "Alt+";
    // vkF1 + 4 gives "F5".
    if (key >= vkF1 && key < vkF1 + 12)
        return text + "F" + std::to_string(key - vkF1 + 1);
    if (key == vkApps)
        return text + "Menu";
    return text + char(key);
}

void TMenuItem::Click()
{
    if (OnClick)
        OnClick(this);
}

TMenuItem* TPopupMenu::Add(std::unique_ptr<TMenuItem> item)
{
    items_.push_back(std::move(item));
    return items_.back().get();
}

bool TPopupMenu::IsShortCut(TShortCut shortCut)
{
    // Zero is the ShortCut of items without one, and would otherwise click the first of them.
    if (shortCut == 0)
        return false;
    // When two items share a shortcut, the earlier one wins.
    for (const auto& item : items_)
        if (item->ShortCut == shortCut) {
            item->Click();
            return true;
        }
    return false;
}
