// The main window's life without a display: what is read and scheduled while
// it is built, what each resize draws, what closing frees, and how bad data
// ends the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/Program.h"
#include "app/Quorindel_U.h"
#include "app/ScheduleTable.h"
#include "app/SourceSchedule.h"
#include "chart/GanttChart.h"
#include "input/SourceData.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/SysUtils.h"
#include "shop/Shop.h"
#include "tests/support/TempFolder.h"

namespace {

// The program as if started from a folder: its data file lies there.
class TApplicationIn : public TApplication {
public:
    explicit TApplicationIn(const std::filesystem::path& folder) : folder_(folder) {}
    std::string ExeName() const override { return Utf8Of(folder_ / "Quorindel"); }

private:
    std::filesystem::path folder_;
};

// Each test gets an application object of its own, as a fresh process would,
// in a folder of its own.
class AppTest : public testing::Test {
protected:
    // Application, Form1 and the headless backend are globals that outlive a test. A new backend
    // value drops the messages, copies and counts left by the last one, and Form1 is nulled so
    // that finding it set later proves CreateForm built it.
    void SetUp() override
    {
        Application = &app;
        app.Title = "Алгоритм 3";  // as the entry sets it
        HeadlessBackend() = THeadlessBackend();
        Form1 = nullptr;
    }
    // Operations hang from static lists and would otherwise reach the next test; this runs after a
    // failed ASSERT too. Application is cleared before app, a member of the fixture, is destroyed.
    void TearDown() override
    {
        ReleaseSchedule();
        Application = nullptr;
    }

    // The temporary stream closes at the end of the statement, so the text is written out before
    // the program reads it. An earlier file is replaced, which lets one test write a table per
    // case.
    void WriteData(const std::string& text) { std::ofstream(Utf8Path(SourceFileName())) << text; }

    // What the chart code draws for the current schedule at this size.
    static void ExpectImageShowsChart(TImage& image, int width, int height)
    {
        // Painted from the shop model as it stands now, so the schedule behind image must still be
        // in place: call this before its operations are freed or replaced.
        TImage reference;
        reference.SetBounds(0, 0, width, height);
        PaintChart(reference);
        ASSERT_TRUE(image.Picture()->HasBitmap());
        const TBitmap& shown = *image.Picture()->Bitmap();
        const TBitmap& expected = *reference.Picture()->Bitmap();
        // Asserted before the loops, which read both bitmaps at the same coordinates. A mismatch
        // leaves this helper, but not the test that called it.
        ASSERT_EQ(shown.Width(), width);
        ASSERT_EQ(shown.Height(), height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(shown.Pixel(x, y), expected.Pixel(x, y)) << "at " << x << ", " << y;
    }

    // Declared before app, whose initialiser takes the folder's path; members are built in this
    // order.
    TempFolder folder_;
    TApplicationIn app{folder_.Path()};
};

TEST_F(AppTest, GoodDataIsScheduledBeforeShowDrawnOnEveryResizeAndFreedOnClose)
{
    // A line is a machine and a column a part; the comments and the blank line add no machine.
    // Totals are 3+2 = 5, 2+5 = 7 and 4+1 = 5, so part 2 goes first, then 1 and 3. Machine 1 runs
    // 0-2, 2-5, 5-9 and machine 2 runs 2-7, 7-9, 9-10, hence the Makespan of 10.
    WriteData("; two machines\n3 2 4\n\n2 5 1 ; the second machine\n");

    app.CreateForm(Form1);

    ASSERT_NE(Form1, nullptr);
    EXPECT_EQ(app.MainForm(), Form1);
    EXPECT_TRUE(HeadlessBackend().Messages.empty());
    EXPECT_FALSE(app.Terminated());
    EXPECT_EQ(MachineCount, 2);
    EXPECT_EQ(Makespan, 10);
    EXPECT_EQ(Form1->Caption, "Минимизация времени обработки - алгоритм 3");
    EXPECT_EQ(Form1->ClientWidth(), 858);
    EXPECT_EQ(Form1->ClientHeight(), 457);
    EXPECT_EQ(Form1->Left(), 263);
    EXPECT_EQ(Form1->Top(), 279);
    // 858 + 8 and 457 + 34: the frame adds 8 across and 34 down.
    EXPECT_EQ(Form1->Width(), 866) << "the outer size, frame included";
    EXPECT_EQ(Form1->Height(), 491);
    EXPECT_FALSE(Form1->Image1->Picture()->HasBitmap()) << "nothing is drawn before the window shows";

    app.Run();
    EXPECT_EQ(HeadlessBackend().Shows, 1);
    ExpectImageShowsChart(*Form1->Image1, 858, 457);

    Form1->DispatchResize(300, 120);
    EXPECT_EQ(Form1->Image1->Width(), 300) << "the image fills the client area";
    ExpectImageShowsChart(*Form1->Image1, 300, 120);

    // Closed last, as the chart checks above need the operations that closing frees.
    EXPECT_TRUE(Form1->DispatchClose());
    EXPECT_TRUE(app.Terminated());
    for (const TMachine& machine : Machines)
        EXPECT_EQ(machine.First, nullptr);
    EXPECT_EQ(MachineCount, 2) << "closing keeps the summary";
}

struct BadData {
    const char* name;
    const char* content;  // null: no file at all
    const char* message;
};

// googletest prints a parameter with this operator, so a failure names its case.
std::ostream& operator<<(std::ostream& os, const BadData& c) { return os << c.name; }

class BadDataTest : public AppTest, public testing::WithParamInterface<BadData> {};

TEST_P(BadDataTest, ShowsTheWarningThenEndsWithoutSchedulingOrShowing)
{
    if (GetParam().content != nullptr)
        WriteData(GetParam().content);

    app.CreateForm(Form1);
    // Termination was already asked for while the form was built, so Run must return without
    // showing the window.
    app.Run();

    ASSERT_NE(Form1, nullptr) << "the construction itself completes";
    ASSERT_EQ(HeadlessBackend().Messages.size(), 1u);
    const TShownMessage& box = HeadlessBackend().Messages[0];
    EXPECT_EQ(box.Text, GetParam().message);
    EXPECT_EQ(box.Caption, "Ошибка в исходных данных");
    EXPECT_EQ(box.Flags, MB_OK | MB_ICONWARNING);
    EXPECT_TRUE(app.Terminated());
    EXPECT_EQ(HeadlessBackend().Shows, 0);
    for (const TMachine& machine : Machines)
        EXPECT_EQ(machine.First, nullptr);
}

// Eleven columns and eleven lines are one beyond MaxParts and MaxMachines, both 10. The names
// become parts of test names, so they hold letters alone.
const BadData kBadData[] = {
    {"Missing", nullptr, "Файл с исходными данными не найден"},
    {"ElevenParts", "1 2 3 4 5 6 7 8 9 10 11\n", "Слишком много деталей"},
    {"ElevenMachines", "1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n", "Слишком много станков"},
    {"NegativeTime", "3 -2 4\n", "Недопустимое время обработки"},
};

INSTANTIATE_TEST_SUITE_P(Cases, BadDataTest, testing::ValuesIn(kBadData),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppTest, AnEmptyScheduleDrawsWithoutRaising)
{
    // A comment alone yields no operation. The final bitmap width of 0 shows that the last resize,
    // too, redrew the image.
    WriteData("; nothing\n");
    app.CreateForm(Form1);
    app.Run();
    Form1->DispatchResize(10, 5);
    Form1->DispatchResize(0, 0);

    EXPECT_EQ(MachineCount, 0);
    EXPECT_TRUE(HeadlessBackend().Messages.empty());
    EXPECT_EQ(Form1->Image1->Picture()->Bitmap()->Width(), 0);
}

TEST_F(AppTest, AnExceptionInAHandlerIsShownAndTheProgramGoesOn)
{
    WriteData("3\n");
    app.CreateForm(Form1);
    // From here each resize throws. The exception must not escape DispatchResize, or the test
    // would end before its checks.
    Form1->OnResize = [](TObject*) { throw Exception("Деление на ноль"); };

    Form1->DispatchResize(200, 100);
    Form1->DispatchResize(300, 100);
    EXPECT_TRUE(HeadlessBackend().Messages.empty()) << "a box within a resize";
    HeadlessBackend().Turn();

    // The second resize's failure, of the same text, waits with the first.
    ASSERT_EQ(HeadlessBackend().Messages.size(), 1u);
    EXPECT_EQ(HeadlessBackend().Messages[0].Text, "Деление на ноль");
    EXPECT_EQ(HeadlessBackend().Messages[0].Caption, "Алгоритм 3");
    EXPECT_EQ(HeadlessBackend().Messages[0].Flags, MB_OK | MB_ICONSTOP);
    EXPECT_FALSE(app.Terminated());
    EXPECT_EQ(Form1->Image1->Width(), 300) << "the layout happened all the same";
}

// The context menu's items, in order, as the menu shows them.
TEST_F(AppTest, TheContextMenuCopiesThePictureAndTheScheduleAndPastesATable)
{
    WriteData("3 2 4\n");
    app.CreateForm(Form1);
    EXPECT_EQ(Form1->PopupMenu, nullptr) << "the desktop's commands come from its entry";
    EXPECT_FALSE(Form1->OnDropFiles);
    Form1->CreateCommands();

    ASSERT_NE(Form1->PopupMenu1, nullptr);
    ASSERT_EQ(Form1->PopupMenu, Form1->PopupMenu1);
    // Caption and shortcut are joined by a tab so that one comparison covers the items' number,
    // order, captions and keys.
    std::vector<std::string> shown;
    for (const auto& item : Form1->PopupMenu1->Items())
        shown.push_back(item->Caption + "\t" + ShortCutToText(item->ShortCut));
    EXPECT_EQ(shown, (std::vector<std::string>{"Копировать рисунок\tCtrl+C", "Копировать расписание\tCtrl+Shift+C",
                                               "Вставить таблицу\tCtrl+V"}));
    EXPECT_EQ(Form1->PopupMenu1->Items()[0].get(), Form1->CopyPictureItem);
    EXPECT_EQ(Form1->PopupMenu1->Items()[1].get(), Form1->CopyScheduleItem);
    EXPECT_EQ(Form1->PopupMenu1->Items()[2].get(), Form1->PasteTableItem);
}

// Ctrl+C on a dense screen: the window's pixels, each of the chart's a
// 2 x 2 square, cut where the window ends.
TEST_F(AppTest, CtrlCCopiesTheChartAsTheWindowShowsIt)
{
    WriteData("3 2 4\n2 5 1\n");
    app.CreateForm(Form1);
    Form1->CreateCommands();
    app.Run();
    Form1->DispatchResize(301, 120);
    // The chart is 301 wide, 602 at scale 2, but the window ends at 601, so the last chart column
    // shows half of its square. The height, 2 x 120 = 240, is not cut. The expected density is 2 x
    // 96 = 192.
    HeadlessBackend().Shown = TShownArea{601, 240, 2};

    EXPECT_TRUE(Form1->DispatchShortCut(ShortCut('C', scCtrl)));

    ASSERT_EQ(HeadlessBackend().CopiedPictures.size(), 1u);
    const TClipboardPicture& picture = HeadlessBackend().CopiedPictures[0];
    EXPECT_EQ(picture.DotsPerInch, 192);
    ASSERT_EQ(picture.Width, 601);
    ASSERT_EQ(picture.Height, 240);
    TImage reference;
    reference.SetBounds(0, 0, 301, 120);
    PaintChart(reference);
    const TBitmap& chart = *reference.Picture()->Bitmap();
    // Halving undoes the enlarging: picture columns 0 and 1 are chart column 0, and column 600,
    // the last, is chart column 300.
    for (int y = 0; y < picture.Height; ++y)
        for (int x = 0; x < picture.Width; ++x)
            ASSERT_EQ(picture.Pixels[size_t(y * picture.Width + x)], PixelOf(chart.Pixel(x / 2, y / 2)))
                << "at " << x << ", " << y;
    EXPECT_TRUE(HeadlessBackend().Messages.empty());
}

TEST_F(AppTest, CtrlShiftCCopiesTheScheduleAsTextAndHtml)
{
    WriteData("3 2 4\n2 5 1\n");
    app.CreateForm(Form1);
    Form1->CreateCommands();

    EXPECT_TRUE(Form1->DispatchShortCut(ShortCut('C', scCtrl | scShift)));

    ASSERT_EQ(HeadlessBackend().CopiedTables.size(), 1u);
    // Part 2 leads with the largest total, 7 against 5 and 5. Machines and parts count from 1
    // here, from 0 in the model.
    EXPECT_EQ(HeadlessBackend().CopiedTables[0].Text,
              "Станок\tДеталь\tНачало\tОкончание\n1\t2\t0\t2\n1\t1\t2\t5\n1\t3\t5\t9\n"
              "2\t2\t2\t7\n2\t1\t7\t9\n2\t3\t9\t10\n");
    // ScheduleTableTest checks the HTML itself; here the same string must reach the clipboard.
    EXPECT_EQ(HeadlessBackend().CopiedTables[0].Html, ScheduleHtml());
    EXPECT_TRUE(HeadlessBackend().CopiedPictures.empty());
}

// Data given as the chart shows: each way in, good data and bad. The first
// of two files dropped is read.
TEST_F(AppTest, PastedAndDroppedDataReplaceTheChartOrShowTheirBoxAndKeepIt)
{
    std::filesystem::path dropped = folder_.Path() / Utf8Path("Таблица (1).txt");
    std::ofstream(dropped) << "7 1\n";
    std::ofstream(folder_.Path() / "second.txt") << "9 9 9\n";
    std::string second = Utf8Of(folder_.Path() / "second.txt");
    const struct {
        const char* name;
        // Called after the case has built its window, so the functions use the global Form1 of
        // that moment, not of the time the table is made. Pasting is tried by shortcut and by menu
        // item.
        std::function<void()> give;
        const char* shows;    // the table whose chart shows after
        const char* message;  // the box of bad data, or null
    } cases[] = {
        {"pasted", [] { HeadlessBackend().ClipboardHolds = "5\t1\r\n2\t3\r\n";
                        Form1->DispatchShortCut(ShortCut('V', scCtrl)); }, "5 1\n2 3\n", nullptr},
        {"pasted with no number", [] { HeadlessBackend().ClipboardHolds = "";
                                       Form1->DispatchMenuClick(*Form1->PasteTableItem); },
         "3 2 4\n", "В данных нет ни одного числа"},
        {"dropped file", [&] { Form1->DispatchDropFiles({Utf8Of(dropped), second}); }, "7 1\n", nullptr},
        {"dropped folder", [&] { Form1->DispatchDropFiles({Utf8Of(folder_.Path())}); }, "3 2 4\n",
         "Это папка, а не файл"},
        {"dropped text", [] { Form1->DispatchDropText("4 4\n"); }, "4 4\n", nullptr},
        {"dropped bad text", [] { Form1->DispatchDropText("1 2 3 4 5 6 7 8 9 10 11\n"); }, "3 2 4\n",
         "Слишком много деталей"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReleaseSchedule();  // the last case's, which the reader does not free
        WriteData("3 2 4\n");
        HeadlessBackend() = THeadlessBackend();
        app.CreateForm(Form1);
        Form1->CreateCommands();
        app.Run();
        Form1->DispatchResize(300, 120);
        // Taken after the resize, so that a rise comes from the data given; bad data must cause
        // one too.
        int invalidations = HeadlessBackend().Invalidations;

        c.give();

        EXPECT_GT(HeadlessBackend().Invalidations, invalidations) << "shown again";
        if (c.message == nullptr) {
            EXPECT_TRUE(HeadlessBackend().Messages.empty());
        } else {
            ASSERT_EQ(HeadlessBackend().Messages.size(), 1u);
            EXPECT_EQ(HeadlessBackend().Messages[0].Text, c.message);
            EXPECT_EQ(HeadlessBackend().Messages[0].Caption, "Ошибка в исходных данных");
        }
        EXPECT_FALSE(app.Terminated()) << "bad data given later ends nothing";
        // The image was drawn before this point. The expected table is now scheduled afresh and
        // painted for comparison, which catches a model that changed without a redraw.
        // ReleaseSchedule goes first, as ResetShop empties the lists without freeing them.
        ReleaseSchedule();
        ResetShop();
        ASSERT_TRUE(ScheduleSourceBytes(c.shows));
        ExpectImageShowsChart(*Form1->Image1, 300, 120);
    }
}

// The entry's preparation of the window, as the desktop's gives it its
// commands: once the window is built, before it shows.
TEST_F(AppTest, TheEntryPreparesTheWindowOnceBuiltBeforeItShows)
{
    WriteData("3 2 4\n");
    // Static, so the lambda can set it without a capture. The assignment below matters when the
    // test is repeated in one process, as the initialiser runs once.
    static int preparedWith = -1;
    preparedWith = -1;

    // Records Shows at the moment of the call, so 0 means the window existed but had not been
    // shown.
    EXPECT_EQ(RunQuorindel(nullptr, [] { preparedWith = Form1 != nullptr ? HeadlessBackend().Shows : -2; }), 0);

    EXPECT_EQ(preparedWith, 0) << "-1: not prepared; -2: prepared without a window";
    EXPECT_EQ(HeadlessBackend().Shows, 1);
}

// Running out of memory outside any handler: the entry shows it in the
// user's language and the program still ends with 0.
TEST_F(AppTest, AnExceptionReachingTheEntryIsShownAndTheProgramEndsWithZero)
{
    WriteData("3 2 4\n");
    // SetUp gave the title; with it cleared, the caption checked below must come from the entry.
    app.Title.clear();
    HeadlessBackend().RunFails = std::make_exception_ptr(std::bad_alloc());

    EXPECT_EQ(RunQuorindel(), 0);

    EXPECT_EQ(app.MainForm(), Form1) << "the entry built the main window";
    ASSERT_EQ(HeadlessBackend().Messages.size(), 1u);
    EXPECT_EQ(HeadlessBackend().Messages[0].Text, "Недостаточно памяти");
    EXPECT_EQ(HeadlessBackend().Messages[0].Caption, "Алгоритм 3");
    EXPECT_EQ(HeadlessBackend().Messages[0].Flags, MB_OK | MB_ICONSTOP);
}

}  // namespace
