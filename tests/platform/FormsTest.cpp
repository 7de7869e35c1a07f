// The application object and the form, without a display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/SysUtils.h"

namespace {

// Drives a TApplication and its forms through their dispatch calls and checks what reaches the
// headless backend, which records message boxes, posts, invalidations, shows and quit requests in
// place of a display. Every test gets a new application, published through the global Application,
// and a reset backend. SeenForm outlives a test, so the tests that use it clear it before
// CreateForm fills it again.
class FormsTest : public testing::Test {
protected:
    void SetUp() override
    {
        Application = &app;
        // The backend is shared by all tests, so a new one is assigned to drop counts and hooks. A
        // WhileBoxShows left behind would refer to locals of a finished test.
        HeadlessBackend() = THeadlessBackend();
    }
    void TearDown() override { Application = nullptr; }

    TApplication app;
};

class TSeenForm;
TSeenForm* SeenForm;

// Records whether the reference already named it while it was being built,
// and whether the application knew it as its first form.
class TSeenForm : public TForm {
public:
    // The flags are initialised after the TForm base, so they hold what SeenForm and FirstForm()
    // gave before this constructor's body ran.
    explicit TSeenForm(TApplication* owner)
        : TForm(owner), NamedWhileBuilt(SeenForm == this), FirstWhileBuilt(owner->FirstForm() == this)
    {
    }
    bool NamedWhileBuilt;
    bool FirstWhileBuilt;
};

class TFailingForm : public TForm {
public:
    // TForm is complete when this throws, so its destructor runs before CreateForm sees the
    // exception.
    explicit TFailingForm(TApplication* owner) : TForm(owner) { throw Exception("no form"); }
};

TEST_F(FormsTest, CreateFormNamesTheInstanceBeforeItsConstructorAndMakesItMain)
{
    SeenForm = nullptr;
    app.CreateForm(SeenForm);

    ASSERT_NE(SeenForm, nullptr);
    EXPECT_TRUE(SeenForm->NamedWhileBuilt);
    EXPECT_EQ(app.MainForm(), SeenForm);
}

TEST_F(FormsTest, AFormWhoseConstructorThrowsLeavesItsReferenceNull)
{
    TFailingForm* form = nullptr;
    EXPECT_THROW(app.CreateForm(form), Exception);
    EXPECT_EQ(form, nullptr);
    EXPECT_EQ(app.MainForm(), nullptr);
    // The application knows its first form during construction, so a failed one must be withdrawn
    // or this would point to a destroyed object.
    EXPECT_EQ(app.FirstForm(), nullptr);
}

// A box the main form's constructor shows is sized to it, before it is the
// main form.
TEST_F(FormsTest, TheFirstFormIsKnownFromTheStartOfItsConstruction)
{
    SeenForm = nullptr;
    app.CreateForm(SeenForm);
    TSeenForm* first = SeenForm;
    app.CreateForm(SeenForm);

    EXPECT_TRUE(first->FirstWhileBuilt);
    EXPECT_FALSE(SeenForm->FirstWhileBuilt);
    EXPECT_EQ(app.FirstForm(), first);
    EXPECT_EQ(app.MainForm(), first);
}

TEST_F(FormsTest, ResizeLaysOutClientAlignedControlsBeforeOnResize)
{
    TForm form(&app);
    TImage* client = form.InsertControl(std::make_unique<TImage>());
    client->Align = alClient;
    TImage* fixed = form.InsertControl(std::make_unique<TImage>());
    fixed->SetBounds(3, 4, 10, 10);
    // No width is -1, so 640 later proves both that OnResize ran and that the layout came first.
    int widthSeen = -1;
    form.OnResize = [&](TObject*) { widthSeen = client->Width(); };

    form.DispatchResize(640, 200);

    EXPECT_EQ(widthSeen, 640);
    EXPECT_EQ(client->Height(), 200);
    EXPECT_EQ(fixed->Width(), 10);
    EXPECT_EQ(fixed->Left(), 3);
    EXPECT_EQ(HeadlessBackend().Invalidations, 1);
}

TEST_F(FormsTest, ClosingTheMainFormEndsTheApplicationUnlessOnCloseRefuses)
{
    SeenForm = nullptr;
    app.CreateForm(SeenForm);
    // The handler captures this by reference, so one handler first refuses and then agrees.
    TCloseAction answer = caNone;
    SeenForm->OnClose = [&](TObject*, TCloseAction& action) {
        EXPECT_EQ(action, caHide);
        action = answer;
    };

    EXPECT_FALSE(SeenForm->DispatchClose());
    EXPECT_FALSE(app.Terminated());

    answer = caHide;
    EXPECT_TRUE(SeenForm->DispatchClose());
    EXPECT_TRUE(app.Terminated());
    EXPECT_TRUE(HeadlessBackend().QuitRequested);
}

TEST_F(FormsTest, AnExceptionInOnCloseIsShownAndTheFormStays)
{
    app.Title = "Алгоритм 3";
    SeenForm = nullptr;
    app.CreateForm(SeenForm);
    // The action arrives as caHide, which would close the form; the exception has to count as a
    // refusal although the handler never changed it.
    SeenForm->OnClose = [](TObject*, TCloseAction&) { throw std::runtime_error("busy"); };

    EXPECT_FALSE(SeenForm->DispatchClose());

    EXPECT_FALSE(app.Terminated());
    ASSERT_EQ(HeadlessBackend().Messages.size(), 1u);
    EXPECT_EQ(HeadlessBackend().Messages[0].Text, "busy");
    EXPECT_EQ(HeadlessBackend().Messages[0].Caption, "Алгоритм 3");
    EXPECT_EQ(HeadlessBackend().Messages[0].Flags, MB_OK | MB_ICONSTOP);
}

// Out of memory in the user's language; any other text as the exception has
// it. A resize's box opens from the loop, after the resize.
TEST_F(FormsTest, TheExceptionDisplayShowsTheMessageOrThatMemoryRanOut)
{
    app.Title = "Алгоритм 3";
    TForm form(&app);
    struct {
        std::function<void()> Raise;
        const char* Shown;
    } const cases[] = {
        {[] { throw Exception("Деление на ноль"); }, "Деление на ноль"},
        {[] { throw std::runtime_error("busy"); }, "busy"},
        {[] { throw std::bad_alloc(); }, "Недостаточно памяти"},
        {[] { throw std::bad_array_new_length(); }, "Недостаточно памяти"},
    };
    for (const auto& c : cases) {
        HeadlessBackend() = THeadlessBackend();
        form.OnResize = [&](TObject*) { c.Raise(); };

        form.DispatchResize(10, 10);
        EXPECT_TRUE(HeadlessBackend().Messages.empty()) << "a box within the resize";
        EXPECT_EQ(HeadlessBackend().ShowsLater, 1);
        HeadlessBackend().Turn();

        ASSERT_EQ(HeadlessBackend().Messages.size(), 1u) << c.Shown;
        EXPECT_EQ(HeadlessBackend().Messages[0].Text, c.Shown);
        EXPECT_EQ(HeadlessBackend().Messages[0].Caption, "Алгоритм 3");
        EXPECT_EQ(HeadlessBackend().Messages[0].Flags, MB_OK | MB_ICONSTOP);
    }
}

// A box's own loop may turn while it is open: the next box waits for it.
TEST_F(FormsTest, PostedExceptionsShowOneBoxAfterAnotherEachOnce)
{
    TForm form(&app);
    int failures = 0;
    form.OnResize = [&](TObject*) { throw Exception("failure " + std::to_string(++failures)); };
    std::vector<size_t> shownWhileOpen;
    HeadlessBackend().WhileBoxShows = [&] {
        if (failures < 3)
            form.DispatchResize(10, 10);
        HeadlessBackend().Turn();
        shownWhileOpen.push_back(HeadlessBackend().Messages.size());
    };

    form.DispatchResize(10, 10);
    HeadlessBackend().Turn();
    HeadlessBackend().Turn();

    ASSERT_EQ(HeadlessBackend().Messages.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(HeadlessBackend().Messages[i].Text, "failure " + std::to_string(i + 1));
    EXPECT_EQ(shownWhileOpen, (std::vector<size_t>{1, 2, 3})) << "a box opened within another";
    EXPECT_EQ(HeadlessBackend().ShowsLater, 3);
}

// One failure on every step of a drag is one box at a time: while its box
// is waiting or open the same text is not queued again; once it is closed,
// a failure of the next resize has a box of its own.
TEST_F(FormsTest, ARepeatedFailureShowsOneBoxUntilItIsClosed)
{
    TForm form(&app);
    form.OnResize = [](TObject*) { throw std::bad_alloc(); };
    // The drag goes on while the first boxes are open.
    HeadlessBackend().WhileBoxShows = [&] {
        for (int width = 10; width < 15 && HeadlessBackend().Messages.size() < 3; ++width) {
            form.DispatchResize(width, 10);
            HeadlessBackend().Turn();
        }
    };

    form.DispatchResize(10, 10);
    form.DispatchResize(11, 10);
    HeadlessBackend().Turn();
    HeadlessBackend().Turn();
    EXPECT_EQ(HeadlessBackend().Messages.size(), 1u);
    EXPECT_EQ(HeadlessBackend().ShowsLater, 1);

    HeadlessBackend().WhileBoxShows = nullptr;
    form.DispatchResize(20, 10);
    HeadlessBackend().Turn();
    ASSERT_EQ(HeadlessBackend().Messages.size(), 2u);
    EXPECT_EQ(HeadlessBackend().Messages[1].Text, "Недостаточно памяти");
    EXPECT_EQ(HeadlessBackend().ShowsLater, 2);
}

TEST_F(FormsTest, RunShowsNothingOnceTerminationWasAsked)
{
    SeenForm = nullptr;
    app.CreateForm(SeenForm);
    // A main form exists for Run to show, so zero shows means Run heeds the termination before
    // showing it.
    app.Terminate();
    app.Run();
    EXPECT_EQ(HeadlessBackend().Shows, 0);
}

}  // namespace
