#include "app/Quorindel_U.h"

#include <memory>

#include "chart/GanttChart.h"
#include "input/SourceSchedule.h"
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

void TForm1::DrawChart() { PaintChart(*Form1->Image1); }

void TForm1::FormResize(TObject*) { DrawChart(); }

void TForm1::FormClose(TObject*, TCloseAction&) { ReleaseSchedule(); }
