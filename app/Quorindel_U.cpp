#include "app/Quorindel_U.h"

#include <memory>

#include "app/ScheduleTable.h"
#include "app/SourceSchedule.h"
#include "chart/GanttChart.h"
#include "platform/Clipbrd.h"
#include "shop/Shop.h"

TForm1* Form1;

// The designer's description of the form and its image. The client size is
// the area the designer laid the image out in: on Windows the system fits its
// frame into the outer size, on X11 the window manager adds its own around
// the client area.
namespace {

struct TFormDescription {
    int Left, Top, Width, Height;
    int ClientWidth, ClientHeight;
    const char* Caption;
    TColor Color;
};

struct TImageDescription {
    int Left, Top, Width, Height;
    TAlign Align;
};

const TFormDescription Form1Description = {
    263, 279, 866, 491, 858, 457, "Минимизация времени обработки - алгоритм 3", clBtnFace,
};
const TImageDescription Image1Description = {0, 0, 858, 457, alClient};

struct TMenuItemDescription {
    TMenuItem* TForm1::*Item;
    const char* Caption;
    TShortCut ShortCut;
    void (TForm1::*OnClick)(TObject* Sender);
};

const TMenuItemDescription PopupMenu1Description[] = {
    {&TForm1::CopyPictureItem, "Копировать рисунок", ShortCut('C', scCtrl), &TForm1::CopyPictureClick},
    {&TForm1::CopyScheduleItem, "Копировать расписание", ShortCut('C', scCtrl | scShift), &TForm1::CopyScheduleClick},
    {&TForm1::PasteTableItem, "Вставить таблицу", ShortCut('V', scCtrl), &TForm1::PasteTableClick},
};

// Data the user gave while the chart shows: a bad table shows its box and
// leaves the chart as it was, as the user is still at work.
bool ShowGivenData(bool scheduled)
{
    if (scheduled)
        Form1->DrawChart();
    return scheduled;
}

}  // namespace

TForm1::TForm1(TApplication* Owner) : TForm(Owner)
{
    const TFormDescription& form = Form1Description;
    SetBounds(form.Left, form.Top, form.Width, form.Height);
    SetClientSize(form.ClientWidth, form.ClientHeight);
    Caption = form.Caption;
    Color = form.Color;
    OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
    OnResize = [this](TObject* sender) { FormResize(sender); };

    const TImageDescription& image = Image1Description;
    Image1 = InsertControl(std::make_unique<TImage>());
    Image1->SetBounds(image.Left, image.Top, image.Width, image.Height);
    Image1->Align = image.Align;

    if (!ScheduleSourceData()) {
        Application->Terminate();  // the reader has shown why
        return;
    }
}

void TForm1::CreateCommands()
{
    PopupMenu1 = InsertComponent(std::make_unique<TPopupMenu>());
    for (const TMenuItemDescription& item : PopupMenu1Description) {
        TMenuItem* added = PopupMenu1->Add(std::make_unique<TMenuItem>());
        added->Caption = item.Caption;
        added->ShortCut = item.ShortCut;
        added->OnClick = [this, onClick = item.OnClick](TObject* sender) { (this->*onClick)(sender); };
        this->*item.Item = added;
    }
    PopupMenu = PopupMenu1;
    OnDropFiles = [this](TObject* sender, const std::vector<std::string>& names) { FormDropFiles(sender, names); };
    OnDropText = [this](TObject* sender, const std::string& text) { FormDropText(sender, text); };
}

void TForm1::DrawChart() { PaintChart(*Form1->Image1); }

bool TForm1::ShowGivenFile(const std::string& FileName) { return ShowGivenData(ScheduleGivenFile(FileName)); }

void TForm1::FormResize(TObject*) { DrawChart(); }

void TForm1::FormClose(TObject*, TCloseAction&) { ReleaseSchedule(); }

void TForm1::CopyPictureClick(TObject*) { Clipboard()->AssignFormImage(*this); }

void TForm1::CopyScheduleClick(TObject*) { Clipboard()->SetTable(ScheduleText(), ScheduleHtml()); }

void TForm1::PasteTableClick(TObject*) { ShowGivenData(ScheduleGivenData(Clipboard()->AsText())); }

// One file is read: the first of those dropped together.
void TForm1::FormDropFiles(TObject*, const std::vector<std::string>& FileNames)
{
    if (!FileNames.empty())
        ShowGivenFile(FileNames.front());
}

void TForm1::FormDropText(TObject*, const std::string& Text) { ShowGivenData(ScheduleGivenData(Text)); }
