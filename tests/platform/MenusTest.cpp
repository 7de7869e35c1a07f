// A form's commands without a display: the menu's shortcuts and their
// texts, what a command's handler raises, the drops, and the picture the
// clipboard is given, the pixels a window shows at k.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Clipbrd.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

TEST(ShortCutTest, ReadsAsAMenuShowsIt)
{
    // Ctrl is named before Shift and Alt, whatever the order of the flags. The function keys count
    // up from vkF1, so vkF1 + 9 is F10 and vkF1 + 11 is F12.
    const struct {
        TShortCut shortCut;
        const char* text;
    } cases[] = {
        {ShortCut('C', scCtrl), "Ctrl+C"},
        {ShortCut('C', scCtrl | scShift), "Ctrl+Shift+C"},
        {ShortCut('V', scCtrl), "Ctrl+V"},
        {ShortCut(vkF1 + 9, scShift), "Shift+F10"},
        {ShortCut(vkF1 + 11, scAlt), "Alt+F12"},
        {ShortCut(vkApps, 0), "Menu"},
        {ShortCut('7', scCtrl | scAlt), "Ctrl+Alt+7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShortCutToText(c.shortCut), c.text);
}

class CommandsTest : public testing::Test {
protected:
    // The members, form included, are built before this runs, so nothing their constructors did to
    // the backend is counted. The backend is shared by all tests and has to start each one with no
    // boxes, copies or counts.
    void SetUp() override
    {
        Application = &app;
        HeadlessBackend() = THeadlessBackend();
        // The form owns the menu; the pointer kept here is good as long as the form is. Owning it
        // is not enough for shortcuts, which are looked up through PopupMenu.
        menu = form.InsertComponent(std::make_unique<TPopupMenu>());
        form.PopupMenu = menu;
    }
    // The application is a member of the fixture and dies with it, so the global must not go on
    // pointing to it.
    void TearDown() override { Application = nullptr; }

    // The menu takes the item over. The pointer returned is for clicking it directly with
    // DispatchMenuClick and must not be deleted.
    TMenuItem* AddItem(const char* caption, TShortCut shortCut, TNotifyEvent onClick)
    {
        auto item = std::make_unique<TMenuItem>();
        item->Caption = caption;
        item->ShortCut = shortCut;
        item->OnClick = std::move(onClick);
        return menu->Add(std::move(item));
    }

    TApplication app;
    // Declared after app, whose address it takes: built after it and destroyed before it.
    TForm form{&app};
    TPopupMenu* menu = nullptr;
    std::vector<std::string> clicked;
};

TEST_F(CommandsTest, AShortCutClicksItsItemAloneWithTheItemAsSender)
{
    TMenuItem* copy = AddItem("copy", ShortCut('C', scCtrl), [&](TObject*) { clicked.push_back("copy"); });
    TObject* sender = nullptr;
    AddItem("copy more", ShortCut('C', scCtrl | scShift), [&](TObject* s) {
        clicked.push_back("copy more");
        sender = s;
    });
    // Its shortcut of 0 is the same value as the 0 dispatched below, which must still find no
    // item.
    AddItem("no key", 0, [&](TObject*) { clicked.push_back("no key"); });

    // Key and modifiers must match as a whole: Ctrl+Shift+C is not taken by the Ctrl+C item,
    // though that one was added first, and a bare C is taken by neither.
    EXPECT_TRUE(form.DispatchShortCut(ShortCut('C', scCtrl | scShift)));
    EXPECT_EQ(sender, menu->Items()[1].get());
    EXPECT_TRUE(form.DispatchShortCut(ShortCut('C', scCtrl)));
    EXPECT_FALSE(form.DispatchShortCut(ShortCut('C', 0)));
    EXPECT_FALSE(form.DispatchShortCut(ShortCut('V', scCtrl)));
    EXPECT_FALSE(form.DispatchShortCut(0)) << "no key is no item's shortcut";
    form.DispatchMenuClick(*copy);

    EXPECT_EQ(clicked, (std::vector<std::string>{"copy more", "copy", "copy"}));
    // Two shortcuts and one menu click. The three shortcuts that were refused add nothing.
    EXPECT_EQ(HeadlessBackend().Invalidations, 3) << "each command taken shows the form again";
}

TEST_F(CommandsTest, AFormWithoutAMenuTakesNoShortCut)
{
    form.PopupMenu = nullptr;
    EXPECT_FALSE(form.DispatchShortCut(ShortCut('C', scCtrl)));
    EXPECT_EQ(HeadlessBackend().Invalidations, 0);
}

// A handler's exception is shown at once, as the library shows it, and
// the program goes on.
TEST_F(CommandsTest, AnExceptionOfACommandIsShownAndTheFormShownAgain)
{
    app.Title = "Алгоритм 3";
    TMenuItem* item = AddItem("fails", ShortCut('V', scCtrl), [](TObject*) { throw std::runtime_error("сбой"); });
    form.OnDropFiles = [](TObject*, const std::vector<std::string>&) { throw std::runtime_error("сбой"); };
    form.OnDropText = [](TObject*, const std::string&) { throw std::bad_alloc(); };

    // True although the handler throws: the shortcut found its item, and the exception stops
    // within the dispatch.
    EXPECT_TRUE(form.DispatchShortCut(ShortCut('V', scCtrl)));
    form.DispatchMenuClick(*item);
    form.DispatchDropFiles({"a.txt"});
    form.DispatchDropText("3 2 4");

    // No Turn() is needed before the boxes are there, unlike those of a failing resize, which wait
    // for the loop.
    const std::vector<TShownMessage>& boxes = HeadlessBackend().Messages;
    ASSERT_EQ(boxes.size(), 4u);
    for (size_t i = 0; i < boxes.size(); ++i) {
        // The first three are the item, clicked by shortcut and by menu, and the dropped file; the
        // fourth is the dropped text, whose bad_alloc is shown in words of its own.
        EXPECT_EQ(boxes[i].Text, i < 3 ? "сбой" : "Недостаточно памяти");
        EXPECT_EQ(boxes[i].Caption, "Алгоритм 3");
        EXPECT_EQ(boxes[i].Flags, MB_OK | MB_ICONSTOP);
    }
    // One for each command or drop, so a handler that fails partway still gets the form painted
    // again.
    EXPECT_EQ(HeadlessBackend().Invalidations, 4);
}

TEST_F(CommandsTest, DropsReachTheirEventsAndNoFileIsNoDrop)
{
    std::vector<std::vector<std::string>> files;
    std::vector<std::string> texts;
    form.OnDropFiles = [&](TObject* sender, const std::vector<std::string>& names) {
        EXPECT_EQ(sender, &form);
        files.push_back(names);
    };
    form.OnDropText = [&](TObject* sender, const std::string& text) {
        EXPECT_EQ(sender, &form);
        texts.push_back(text);
    };

    form.DispatchDropFiles({"Данные.txt", "b.txt"});
    // An empty list must not reach OnDropFiles, so files ends with the one entry of the call
    // before.
    form.DispatchDropFiles({});
    form.DispatchDropText("3\t2\t4\n");

    EXPECT_EQ(files, (std::vector<std::vector<std::string>>{{"Данные.txt", "b.txt"}}));
    EXPECT_EQ(texts, (std::vector<std::string>{"3\t2\t4\n"}));
}

TEST_F(CommandsTest, TheClipboardsTableAndTextAreTheDisplays)
{
    Clipboard()->SetTable("a\tb\n", "<table></table>");
    // Differs from the text just set, so AsText has to ask the display and can't answer from what
    // the program last copied.
    HeadlessBackend().ClipboardHolds = "5 1\n";

    ASSERT_EQ(HeadlessBackend().CopiedTables.size(), 1u);
    EXPECT_EQ(HeadlessBackend().CopiedTables[0].Text, "a\tb\n");
    EXPECT_EQ(HeadlessBackend().CopiedTables[0].Html, "<table></table>");
    EXPECT_EQ(Clipboard()->AsText(), "5 1\n");
}

// Its last component is 220 and that of every ImageColor is 200, so the two can't be mistaken for
// each other.
constexpr TColor FormColor = RGBColor(240, 230, 220);

TColor ImageColor(int x, int y) { return RGBColor(uint8_t(10 + x), uint8_t(100 + y), 200); }

// The picture is what the window shows, pixel for pixel: each of the
// form's pixels a k x k square, cut where the window ends, the form's
// colour beside the image, and 96 x k dots per inch.
TEST_F(CommandsTest, ThePictureCopiedIsTheWindowsPixelsAtK)
{
    const int imageWidth = 4, imageHeight = 3;
    form.Color = FormColor;
    // One column wider than the image, so that the form's own colour shows at the right.
    form.SetClientSize(imageWidth + 1, imageHeight);
    TImage* image = form.InsertControl(std::make_unique<TImage>());
    image->SetBounds(0, 0, imageWidth, imageHeight);
    TBitmap& bitmap = *image->Picture()->Bitmap();
    bitmap.SetSize(imageWidth, imageHeight);
    for (int y = 0; y < imageHeight; ++y)
        for (int x = 0; x < imageWidth; ++x)
            bitmap.ScanLine(y)[x] = PixelOf(ImageColor(x, y));

    // At k 2 the form would be 10 x 6 and at k 4 it would be 20 x 12; the window shows 9 x 5 and
    // 17 x 11, cutting squares at the right and bottom. At k 1 and 3 it fits exactly.
    const struct {
        int k, width, height;
    } cases[] = {{1, 5, 3}, {2, 9, 5}, {3, 15, 9}, {4, 17, 11}};
    for (const auto& c : cases) {
        SCOPED_TRACE("k " + std::to_string(c.k));
        // The backend is not reset between cases, so the picture of the case before has to go for
        // the count of one to hold.
        HeadlessBackend().CopiedPictures.clear();
        HeadlessBackend().Shown = TShownArea{c.width, c.height, c.k};
        Clipboard()->AssignFormImage(form);

        ASSERT_EQ(HeadlessBackend().CopiedPictures.size(), 1u);
        const TClipboardPicture& picture = HeadlessBackend().CopiedPictures[0];
        EXPECT_EQ(picture.DotsPerInch, 96 * c.k);
        ASSERT_EQ(picture.Width, c.width);
        ASSERT_EQ(picture.Height, c.height);
        ASSERT_EQ(picture.Pixels.size(), size_t(c.width * c.height));
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                // At k 4, x 15 is still column 3 of the image, while x 16 is column 4, the form's
                // own, of which a window 17 wide shows a single pixel.
                bool onImage = x / c.k < imageWidth && y / c.k < imageHeight;
                TColor expected = onImage ? ImageColor(x / c.k, y / c.k) : FormColor;
                ASSERT_EQ(picture.Pixels[size_t(y * c.width + x)], PixelOf(expected)) << "at " << x << ", " << y;
            }
    }
}

TEST_F(CommandsTest, AWindowOfNoPixelsCopiesNoPicture)
{
    // One side of zero is enough, whatever the other is.
    HeadlessBackend().Shown = TShownArea{0, 40, 1};
    Clipboard()->AssignFormImage(form);
    EXPECT_TRUE(HeadlessBackend().CopiedPictures.empty());
}

}  // namespace
