// The main window's life without a display: what is read and scheduled while
// it is built, what each resize draws, what closing frees, and how bad data
// ends the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/Program.h"
#include "app/Quorindel_U.h"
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
    void SetUp() override
    {
        Application = &app;
        app.Title = "Алгоритм 3";  // as the entry sets it
        HeadlessBackend() = THeadlessBackend();
        Form1 = nullptr;
    }
    void TearDown() override
    {
        ReleaseSchedule();
        Application = nullptr;
    }

    void WriteData(const std::string& text) { std::ofstream(Utf8Path(SourceFileName())) << text; }

    // What the chart code draws for the current schedule at this size.
    static void ExpectImageShowsChart(TImage& image, int width, int height)
    {
        TImage reference;
        reference.SetBounds(0, 0, width, height);
        PaintChart(reference);
        ASSERT_TRUE(image.Picture()->HasBitmap());
        const TBitmap& shown = *image.Picture()->Bitmap();
        const TBitmap& expected = *reference.Picture()->Bitmap();
        ASSERT_EQ(shown.Width(), width);
        ASSERT_EQ(shown.Height(), height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(shown.Pixel(x, y), expected.Pixel(x, y)) << "at " << x << ", " << y;
    }

    TempFolder folder_;
    TApplicationIn app{folder_.Path()};
};

TEST_F(AppTest, GoodDataIsScheduledBeforeShowDrawnOnEveryResizeAndFreedOnClose)
{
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
    EXPECT_EQ(Form1->Width(), 866) << "the outer size, frame included";
    EXPECT_EQ(Form1->Height(), 491);
    EXPECT_FALSE(Form1->Image1->Picture()->HasBitmap()) << "nothing is drawn before the window shows";

    app.Run();
    EXPECT_EQ(HeadlessBackend().Shows, 1);
    ExpectImageShowsChart(*Form1->Image1, 858, 457);

    Form1->DispatchResize(300, 120);
    EXPECT_EQ(Form1->Image1->Width(), 300) << "the image fills the client area";
    ExpectImageShowsChart(*Form1->Image1, 300, 120);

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

std::ostream& operator<<(std::ostream& os, const BadData& c) { return os << c.name; }

class BadDataTest : public AppTest, public testing::WithParamInterface<BadData> {};

TEST_P(BadDataTest, ShowsTheWarningThenEndsWithoutSchedulingOrShowing)
{
    if (GetParam().content != nullptr)
        WriteData(GetParam().content);

    app.CreateForm(Form1);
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

// Running out of memory outside any handler: the entry shows it in the
// user's language and the program still ends with 0.
TEST_F(AppTest, AnExceptionReachingTheEntryIsShownAndTheProgramEndsWithZero)
{
    WriteData("3 2 4\n");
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
