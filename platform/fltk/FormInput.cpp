#include "platform/fltk/FormInput.h"

#include <FL/Fl.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/fl_draw.H>

#include <cctype>
#include <string_view>
#include <vector>

#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/fltk/DroppedNames.h"

namespace {

// The size of menu text at k = 1, as FLTK's own menus have it.
constexpr int MenuFontSize = 14;
// Where the keyboard opens the menu: this far into the window.
constexpr int MenuKeyOffset = 8;
// A menu item's label: its caption, a tab, and its shortcut's text, which
// stands at the right as on every desktop.
constexpr Fl_Labeltype MenuItemLabel = FL_FREE_LABELTYPE;
constexpr char ShortCutSeparator = '\t';

std::string_view CaptionOf(const Fl_Label* label)
{
    std::string_view text(label->value);
    return text.substr(0, text.find(ShortCutSeparator));
}

std::string_view ShortCutOf(const Fl_Label* label)
{
    std::string_view text(label->value);
    size_t tab = text.find(ShortCutSeparator);
    return tab == text.npos ? std::string_view() : text.substr(tab + 1);
}

// Between the caption and the shortcut at least: twice the font's size;
// after the shortcut, half of it.
constexpr int ShortCutGap = 2;

int ShortCutMargin(const Fl_Label* label) { return label->size / 2; }

// No '@' symbols, no '&' underlines: the texts as they stand.
void DrawMenuItemLabel(const Fl_Label* label, int x, int y, int w, int h, Fl_Align)
{
    fl_font(label->font, label->size);
    fl_color(label->color);
    std::string caption(CaptionOf(label)), shortCut(ShortCutOf(label));
    fl_draw(caption.c_str(), x, y, w, h, FL_ALIGN_LEFT, nullptr, 0);
    fl_draw(shortCut.c_str(), x, y, w - ShortCutMargin(label), h, FL_ALIGN_RIGHT, nullptr, 0);
}

void MeasureMenuItemLabel(const Fl_Label* label, int& w, int& h)
{
    fl_font(label->font, label->size);
    std::string caption(CaptionOf(label)), shortCut(ShortCutOf(label));
    w = int(fl_width(caption.c_str()));
    if (!shortCut.empty())
        w += int(fl_width(shortCut.c_str())) + label->size * ShortCutGap + ShortCutMargin(label);
    h = fl_height();
}

// The key of an FLTK key event as the library codes it: letters, digits and
// function keys; 0 for any other.
int KeyCodeOf(int key)
{
    if (key >= 'a' && key <= 'z')
        return std::toupper(key);
    if (key >= '0' && key <= '9')
        return key;
    if (key >= FL_F + 1 && key <= FL_F + 12)
        return vkF1 + key - (FL_F + 1);
    return 0;
}

TShortCut ShortCutOfEvent()
{
    int key = KeyCodeOf(Fl::event_key());
    if (key == 0)
        return 0;
    TShortCut shift = 0;
    if (Fl::event_state(FL_CTRL))
        shift |= scCtrl;
    if (Fl::event_state(FL_SHIFT))
        shift |= scShift;
    if (Fl::event_state(FL_ALT))
        shift |= scAlt;
    return ShortCut(key, shift);
}

bool OpensMenu(int key, TShortCut shortCut)
{
    return key == FL_Menu || shortCut == ShortCut(vkF1 + 9, scShift);
}

}  // namespace

TFormInput::~TFormInput() { Fl::remove_timeout(TakeDrop, this); }

int TFormInput::Handle(int event)
{
    // Not while a box or the menu is open: the drop would open a box above it.
    bool takesDrops = (form_.OnDropFiles || form_.OnDropText) && Fl::modal() == nullptr;
    switch (event) {
    case FL_PUSH:
        if (Fl::event_button() != FL_RIGHT_MOUSE)
            return 0;
        OpenMenu(Fl::event_x(), Fl::event_y());
        return 1;
    case FL_KEYBOARD:
    case FL_SHORTCUT: {
        TShortCut shortCut = ShortCutOfEvent();
        if (OpensMenu(Fl::event_key(), shortCut)) {
            OpenMenu(MenuKeyOffset * scale_, MenuKeyOffset * scale_);
            return 1;
        }
        return shortCut != 0 && form_.DispatchShortCut(shortCut) ? 1 : 0;
    }
    case FL_DND_ENTER:
    case FL_DND_DRAG:
    case FL_DND_LEAVE:
        return takesDrops ? 1 : 0;
    case FL_DND_RELEASE:
        dropping_ = takesDrops;
        return dropping_ ? 1 : 0;
    case FL_PASTE:
        if (!dropping_)
            return 0;
        dropping_ = false;
        dropped_.assign(Fl::event_text(), size_t(Fl::event_length()));
        Fl::add_timeout(0.0, TakeDrop, this);
        return 1;
    default:
        return 0;
    }
}

// x, y: in the window, where the menu's corner goes.
void TFormInput::OpenMenu(int x, int y)
{
    if (form_.PopupMenu == nullptr || form_.PopupMenu->Items().empty())
        return;
    static bool labelSet = false;
    if (!labelSet)
        Fl::set_labeltype(MenuItemLabel, DrawMenuItemLabel, MeasureMenuItemLabel);
    labelSet = true;

    const auto& items = form_.PopupMenu->Items();
    std::vector<std::string> labels;
    for (const auto& item : items)
        labels.push_back(item->ShortCut != 0 ? item->Caption + ShortCutSeparator + ShortCutToText(item->ShortCut)
                                             : item->Caption);
    std::vector<Fl_Menu_Item> menu(items.size() + 1, Fl_Menu_Item{});
    for (size_t i = 0; i < items.size(); ++i) {
        menu[i].text = labels[i].c_str();
        menu[i].labeltype_ = MenuItemLabel;
        menu[i].labelfont_ = FL_HELVETICA;
        menu[i].labelsize_ = Fl_Fontsize(MenuFontSize * scale_);
    }
    // FLTK places a menu without a button at the last event's window.
    const Fl_Menu_Item* picked = menu[0].popup(x, y);
    if (picked != nullptr)
        form_.DispatchMenuClick(*items[size_t(picked - menu.data())]);
}

void TFormInput::TakeDrop(void* input)
{
    auto& self = *static_cast<TFormInput*>(input);
    std::string dropped = std::move(self.dropped_);
    self.dropped_.clear();
    std::vector<std::string> names = DroppedFileNames(dropped);
    if (!names.empty())
        self.form_.DispatchDropFiles(names);
    else
        self.form_.DispatchDropText(dropped);
}
