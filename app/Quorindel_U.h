// The main window: reads and schedules while it is built, draws the chart
// on every resize and releases the schedule when it closes.
#pragma once

#include "platform/ExtCtrls.h"
#include "platform/Forms.h"

class TForm1 : public TForm {
public:
    explicit TForm1(TApplication* Owner);

    TImage* Image1;

    void DrawChart();
    void FormResize(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
};

extern TForm1* Form1;
