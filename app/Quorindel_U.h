// The main window: reads and schedules while it is built, draws the chart
// on every resize and releases the schedule when it closes. On the desktop
// its context menu copies the chart and the schedule out and pastes a
// table in, and a file or text dropped on it is read as a pasted table is.
#pragma once

#include <string>
#include <vector>

#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Menus.h"

class TForm1 : public TForm {
public:
    explicit TForm1(TApplication* Owner);

    TImage* Image1;
    TPopupMenu* PopupMenu1 = nullptr;
    TMenuItem* CopyPictureItem = nullptr;
    TMenuItem* CopyScheduleItem = nullptr;
    TMenuItem* PasteTableItem = nullptr;

    // The desktop window's context menu, with its shortcuts, and its drops;
    // a browser's page has commands of its own, and leaves these out of its
    // program.
    void CreateCommands();

    void DrawChart();
    // A file the user gave while the chart shows, read in place of its
    // table: the chart drawn anew, or, for data refused, its box and false.
    bool ShowGivenFile(const std::string& FileName);
    void FormResize(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void CopyPictureClick(TObject* Sender);
    void CopyScheduleClick(TObject* Sender);
    void PasteTableClick(TObject* Sender);
    void FormDropFiles(TObject* Sender, const std::vector<std::string>& FileNames);
    void FormDropText(TObject* Sender, const std::string& Text);
};

extern TForm1* Form1;
