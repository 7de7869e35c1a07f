/*
 * Draws lines, filled rectangles and text on the canvas of small bitmaps and checks the pixels
 * that result. Shapes are compared as sets of non-white coordinates, so a stray pixel fails a test
 * just as a missing one does, while colours are checked separately. The clipping tests draw the
 * same thing twice, once shifted into a larger bitmap and once across the edges of a small one,
 * and expect the small picture to equal the matching window of the large one. Each test makes its
 * own bitmaps, so no pen, brush or pixel carries over between tests.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "platform/Graphics.h"
#include "tests/support/PngWriter.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

// Every pixel that is no longer white.
Pixels Inked(const TBitmap& bitmap)
{
    Pixels inked;
    // Anything drawn in white is invisible here, so callers need another ink colour. A set also
    // hides a pixel drawn twice and the order of drawing.
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            if (bitmap.Pixel(x, y) != clWhite)
                inked.insert({x, y});
    return inked;
}

// Uses a fresh bitmap and its default black pen. Parts outside width x height are missing from the
// result, which the clipping tests rely on; tests wanting the whole line must shift it inside
// first.
Pixels Line(TPoint from, TPoint to, int width = 64, int height = 64)
{
    TBitmap bitmap;
    bitmap.SetSize(width, height);
    bitmap.Canvas()->MoveTo(from.X, from.Y);
    bitmap.Canvas()->LineTo(to.X, to.Y);
    return Inked(bitmap);
}

TEST(CanvasTest, NewCanvasHasWhiteBrushBlackPenAndTheSystemFont)
{
    TBitmap bitmap;
    TCanvas& canvas = *bitmap.Canvas();
    EXPECT_EQ(canvas.Brush.Color, clWhite);
    EXPECT_EQ(canvas.Pen.Color, clBlack);
    EXPECT_EQ(canvas.Font.Color, clBlack);
    EXPECT_EQ(canvas.Font.Name, "MS Sans Serif");
    EXPECT_EQ(canvas.Font.Size, 8);
    // At 96 dots per inch, 8 points are 8 * 96 / 72 = 10.67 pixels, or 11 when rounded, so this
    // agrees with the size above.
    EXPECT_EQ(canvas.Font.Height, -11);
}

TEST(CanvasTest, LineToLeavesOutTheEndPixelAndMovesThePen)
{
    TBitmap bitmap;
    bitmap.SetSize(10, 10);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Pen.Color = clMaroon;
    canvas.MoveTo(2, 3);
    canvas.LineTo(6, 3);

    EXPECT_EQ(Inked(bitmap), (Pixels{{2, 3}, {3, 3}, {4, 3}, {5, 3}}));
    EXPECT_EQ(bitmap.Pixel(2, 3), clMaroon);
    EXPECT_EQ(canvas.PenPos().X, 6);
    EXPECT_EQ(canvas.PenPos().Y, 3);

    canvas.LineTo(6, 3);  // from a point to itself: nothing
    // The pen still stands at (6, 3), which the first line left out as its end. This line draws it
    // as its start and leaves out (6, 1), so joined segments have neither a gap nor a shared
    // pixel.
    canvas.LineTo(6, 1);
    EXPECT_EQ(Inked(bitmap), (Pixels{{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {6, 2}}));
    SavePictureIfFailed(bitmap);
}

struct Direction {
    int dx, dy;
};

std::ostream& operator<<(std::ostream& os, const Direction& d) { return os << d.dx << "," << d.dy; }

class EightDirectionsTest : public testing::TestWithParam<Direction> {};

TEST_P(EightDirectionsTest, FourStepsGiveFourPixelsOnTheLine)
{
    Direction d = GetParam();
    Pixels expected;
    // For 1,-1 this gives (20,20), (21,19), (22,18) and (23,17); the end point (24,16) is not
    // expected.
    for (int k = 0; k < 4; ++k)
        expected.insert({20 + k * d.dx, 20 + k * d.dy});
    EXPECT_EQ(Line({20, 20}, {20 + 4 * d.dx, 20 + 4 * d.dy}), expected);
}

INSTANTIATE_TEST_SUITE_P(Canvas, EightDirectionsTest,
                         testing::Values(Direction{1, 0}, Direction{1, 1}, Direction{0, 1},
                                         Direction{-1, 1}, Direction{-1, 0}, Direction{-1, -1},
                                         Direction{0, -1}, Direction{1, -1}));

// A tie between two pixels goes to the upper one of a flat line and to the
// left one of a steep line, whichever way the line is drawn.
TEST(CanvasTest, TiesGoUpOrLeftInBothDirections)
{
    // At x = 1 the ideal y is 0.5 and at x = 3 it is 1.5, and the upper rows 0 and 1 win. The
    // reversed line below must give the same inner pixels, differing only in which end is left
    // out.
    EXPECT_EQ(Line({0, 0}, {4, 2}), (Pixels{{0, 0}, {1, 0}, {2, 1}, {3, 1}}));
    EXPECT_EQ(Line({4, 2}, {0, 0}), (Pixels{{4, 2}, {3, 1}, {2, 1}, {1, 0}}));
    EXPECT_EQ(Line({0, 0}, {2, 4}), (Pixels{{0, 0}, {0, 1}, {1, 2}, {1, 3}}));
    EXPECT_EQ(Line({2, 4}, {0, 0}), (Pixels{{2, 4}, {1, 3}, {1, 2}, {0, 1}}));
    EXPECT_EQ(Line({0, 4}, {4, 2}), (Pixels{{0, 4}, {1, 3}, {2, 3}, {3, 2}}));
}

// Endpoints on and around a 16 x 12 bitmap: lines between any two of them
// cross every edge and corner, in every direction and at many slopes.
const TPoint kPoints[] = {{-5, -3}, {-1, 6}, {3, -7}, {20, 5}, {17, 14}, {8, 15},
                          {15, -1}, {0, 0}, {15, 11}, {7, 5}, {-20, 31}, {31, -20},
                          {4, 9}, {11, 2}, {-9, 13}, {12, -30}};

TEST(CanvasTest, EveryLineIsGaplessAndWithinHalfAPixelOfTheIdealLine)
{
    for (TPoint a : kPoints)
        for (TPoint b : kPoints) {
            // The shift by 32 puts x between 12 and 63 and y between 2 and 63, well within 96 x
            // 96. Nothing is clipped, so the pixel count can be compared with the step count.
            TPoint from{a.X + 32, a.Y + 32};
            TPoint to{b.X + 32, b.Y + 32};
            int dx = to.X - from.X, dy = to.Y - from.Y;
            bool xMajor = std::abs(dx) >= std::abs(dy);
            // Zero when both points are the same. The line must then be empty, so the loop that
            // divides by steps does not run.
            int steps = std::max(std::abs(dx), std::abs(dy));
            Pixels line = Line(from, to, 96, 96);
            ASSERT_EQ(int(line.size()), steps) << a.X << "," << a.Y << " -> " << b.X << "," << b.Y;
            std::set<int> majors;
            for (auto [x, y] : line) {
                int major = xMajor ? x - from.X : y - from.Y;
                int minor = xMajor ? y - from.Y : x - from.X;
                int i = std::abs(major);
                EXPECT_LT(i, steps) << "the end pixel is drawn";
                majors.insert(i);
                // From (-5,-3) to (-1,6) the line takes 9 steps in y and moves 4 in x. At step 2
                // the ideal offset is 2 * 4 / 9 = 0.89, so only offset 1 passes. Exactly 0.5 is
                // allowed, because a tie is equally far from both pixels.
                double ideal = double(i) * (xMajor ? dy : dx) / steps;
                EXPECT_LE(std::abs(minor - ideal), 0.5) << a.X << "," << a.Y << " -> " << b.X
                                                        << "," << b.Y << " at " << x << "," << y;
            }
            // Together with the pixel count above, this rules out gaps: as many distinct steps as
            // pixels means no step has two and none is skipped.
            EXPECT_EQ(int(majors.size()), steps) << "one pixel per step";
        }
}

TEST(CanvasTest, ClippingAtTheEdgesKeepsThePixelsOfTheWholeLine)
{
    for (TPoint a : kPoints)
        for (TPoint b : kPoints) {
            // Shifted by 40 the whole line fits in 100 x 100, and the small bitmap corresponds to
            // columns 40 to 55 and rows 40 to 51.
            Pixels whole = Line({a.X + 40, a.Y + 40}, {b.X + 40, b.Y + 40}, 100, 100);
            Pixels expected;
            for (auto [x, y] : whole)
                if (x >= 40 && x < 56 && y >= 40 && y < 52)
                    expected.insert({x - 40, y - 40});
            // Clipping may not restart the line from a rounded point on the edge, as the changed
            // slope would move some of the remaining pixels.
            EXPECT_EQ(Line(a, b, 16, 12), expected)
                << a.X << "," << a.Y << " -> " << b.X << "," << b.Y;
        }
}

TEST(CanvasTest, LinesFromFarOutsideAreClippedWithoutWalkingThem)
{
    Pixels row, column, diagonal;
    for (int x = 0; x < 16; ++x)
        row.insert({x, 5});
    for (int y = 0; y < 12; ++y)
        column.insert({3, y});
    // The diagonal stops at (11,11) because the bitmap has only 12 rows, though it is 16 wide.
    for (int i = 0; i < 12; ++i)
        diagonal.insert({i, i});

    // The distance here is 4294967295, more than a 32-bit int holds, so the line arithmetic needs
    // a wider type. Stepping through that many pixels would also make the test very slow.
    EXPECT_EQ(Line({INT_MIN, 5}, {INT_MAX, 5}, 16, 12), row);
    EXPECT_EQ(Line({INT_MAX, 5}, {INT_MIN, 5}, 16, 12), row);
    EXPECT_EQ(Line({3, -1000000000}, {3, 1000000000}, 16, 12), column);
    EXPECT_EQ(Line({INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}, 16, 12), diagonal);
    EXPECT_EQ(Line({-1000000000, -1000000000}, {1000000000, 1000000000}, 16, 12), diagonal);
    // This line and the next lie wholly to the left of the bitmap and must leave it blank.
    EXPECT_EQ(Line({INT_MIN, INT_MIN}, {INT_MIN, INT_MAX}, 16, 12), Pixels{});
    EXPECT_EQ(Line({-7, 1}, {-2, 1}, 16, 12), Pixels{});
}

TEST(CanvasTest, FillRectClipsAndLeavesOutRightAndBottom)
{
    TBitmap bitmap;
    bitmap.SetSize(10, 8);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Brush.Color = clLime;
    // Only columns 0 and 1 of rows 0 and 1 are left after clipping, since right and bottom are
    // exclusive. The next call likewise keeps columns 8 and 9 of rows 6 and 7.
    canvas.FillRect({-3, -3, 2, 2});
    canvas.FillRect({8, 6, 20, 20});
    canvas.FillRect({5, 5, 2, 2});  // right of left: empty
    canvas.FillRect({4, 3, 5, 4});

    EXPECT_EQ(Inked(bitmap),
              (Pixels{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {8, 6}, {9, 6}, {8, 7}, {9, 7}, {4, 3}}));
    EXPECT_EQ(bitmap.Pixel(4, 3), clLime);
    SavePictureIfFailed(bitmap);
}

TEST(CanvasTest, TextOutFillsItsBoxWithTheBrushAndDrawsInTheFontColour)
{
    TBitmap bitmap;
    bitmap.SetSize(40, 20);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Brush.Color = clLime;
    canvas.Font.Color = clYellow;
    ASSERT_EQ(canvas.TextWidth("10"), 12);  // digits are 6 pixels wide
    ASSERT_EQ(canvas.TextHeight("10"), 13);

    canvas.TextOut(3, 2, "10");

    int yellow = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            // The box is the measured 12 x 13 pixels placed at (3, 2), hence the exclusive limits
            // 15 and 15.
            bool inBox = x >= 3 && x < 15 && y >= 2 && y < 15;
            TColor c = bitmap.Pixel(x, y);
            if (!inBox) {
                EXPECT_EQ(c, clWhite) << x << "," << y;
            } else if (c != clLime) {
                // Inside the box a pixel is either brush or font colour, so blended edge pixels
                // would fail.
                EXPECT_EQ(c, clYellow) << x << "," << y;
            }
            yellow += c == clYellow;
        }
    EXPECT_GT(yellow, 10);
    // The pen ends at the right edge of the text, 3 + 12 = 15, and stays at its top.
    EXPECT_EQ(canvas.PenPos().X, 15);
    EXPECT_EQ(canvas.PenPos().Y, 2);
    SavePictureIfFailed(bitmap);
}

// A pixel's bytes in memory, as the display reads them: B, G, R and a
// byte it ignores for a Windows bitmap or an X server; R, G, B and an
// opaque A for a browser's canvas.
using PixelBytes = std::array<uint8_t, 4>;

// Copies the bytes in memory order instead of shifting them out of the integer, since that order
// is what the test is about.
PixelBytes BytesOf(TPixel pixel)
{
    PixelBytes bytes;
    std::memcpy(bytes.data(), &pixel, bytes.size());
    return bytes;
}

PixelBytes DisplayBytes(uint8_t r, uint8_t g, uint8_t b)
{
#ifdef QUORINDEL_CANVAS_PIXELS
    return {r, g, b, 0xFF};
#else
    // The fourth byte is compared too, so a stored pixel must have exactly 0 there.
    return {b, g, r, 0};
#endif
}

// The canvas takes colours as the library gives them, 0x00BBGGRR, and
// stores pixels as the display takes them: colours whose three parts all
// differ show a swap anywhere on the way.
TEST(CanvasTest, EveryPrimitiveStoresItsColourInTheDisplaysOrder)
{
    TBitmap bitmap;
    bitmap.SetSize(30, 16);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Brush.Color = RGBColor(1, 2, 3);
    canvas.FillRect({0, 0, 2, 2});
    canvas.Pen.Color = RGBColor(4, 5, 6);
    canvas.MoveTo(0, 4);
    canvas.LineTo(3, 4);
    canvas.Brush.Color = RGBColor(7, 8, 9);
    canvas.Font.Color = RGBColor(10, 11, 12);
    canvas.TextOut(10, 2, "8");

    struct {
        TPoint At;
        // The points are one inside the rectangle, the last pixel drawn of the line (x = 3 is left
        // out), and the corner of the text box, where the glyph has no ink and the brush shows.
        uint8_t R, G, B;
    } const cases[] = {{{1, 1}, 1, 2, 3}, {{2, 4}, 4, 5, 6}, {{10, 2}, 7, 8, 9}};
    for (const auto& c : cases) {
        EXPECT_EQ(BytesOf(bitmap.ScanLine(c.At.Y)[c.At.X]), DisplayBytes(c.R, c.G, c.B)) << c.At.X << "," << c.At.Y;
        EXPECT_EQ(bitmap.Pixel(c.At.X, c.At.Y), RGBColor(c.R, c.G, c.B));
    }
    int ink = 0;
    for (int y = 2; y < 2 + canvas.TextHeight("8"); ++y)
        for (int x = 10; x < 10 + canvas.TextWidth("8"); ++x)
            if (BytesOf(bitmap.ScanLine(y)[x]) != DisplayBytes(7, 8, 9)) {
                EXPECT_EQ(BytesOf(bitmap.ScanLine(y)[x]), DisplayBytes(10, 11, 12)) << x << "," << y;
                EXPECT_EQ(bitmap.Pixel(x, y), RGBColor(10, 11, 12));
                ++ink;
            }
    EXPECT_GT(ink, 0);
}

TEST(CanvasTest, TextIsClippedAtTheEdgesLikeLines)
{
    // The first position cuts the text at the left and top, the second at the right and bottom. At
    // (3, -12) only the last of the box's 13 rows reaches the bitmap.
    for (TPoint at : {TPoint{-4, -6}, TPoint{10, 5}, TPoint{-20, 0}, TPoint{3, -12}}) {
        TBitmap whole, clipped;
        whole.SetSize(60, 60);
        clipped.SetSize(16, 12);
        for (TBitmap* b : {&whole, &clipped})
            b->Canvas()->Font.Color = clMaroon;
        // The brush stays white, so the text box leaves no trace and only the glyphs' ink is
        // compared.
        whole.Canvas()->TextOut(at.X + 20, at.Y + 20, "-8 0");
        clipped.Canvas()->TextOut(at.X, at.Y, "-8 0");
        Pixels expected;
        for (auto [x, y] : Inked(whole))
            if (x >= 20 && x < 36 && y >= 20 && y < 32)
                expected.insert({x - 20, y - 20});
        EXPECT_EQ(Inked(clipped), expected) << at.X << "," << at.Y;
    }
}

// The glyph of one character as rows of '#' and '.', as wide as it advances.
std::vector<std::string> GlyphArt(char c)
{
    TBitmap bitmap;
    bitmap.SetSize(8, 13);
    TCanvas& canvas = *bitmap.Canvas();
    std::string text(1, c);
    canvas.TextOut(0, 0, text);
    std::vector<std::string> art(13, std::string(size_t(canvas.TextWidth(text)), '.'));
    // The bitmap may be wider than the glyph's advance; the check keeps the index within the row.
    for (auto [x, y] : Inked(bitmap))
        if (x < canvas.TextWidth(text))
            art[size_t(y)][size_t(x)] = '#';
    return art;
}

// Legibility: ten different digits standing on the baseline (row 11), none
// reaching into the last column, so that neighbours never touch.
TEST(CanvasTest, DigitsAreDistinctAndStandOnTheBaseline)
{
    std::set<std::vector<std::string>> seen;
    for (char c : std::string("0123456789-")) {
        std::vector<std::string> art = GlyphArt(c);
        // The insert reports false when an equal glyph is already in the set. The minus sign is
        // compared with the digits as well.
        EXPECT_TRUE(seen.insert(art).second) << c << " looks like another glyph";
        for (int row = 0; row < 13; ++row) {
            bool ink = art[size_t(row)].find('#') != std::string::npos;
            if (row < 3 || row > 10) {
                EXPECT_FALSE(ink) << c << " row " << row;
            }
            // Digits must reach both row 3 and row 10, which makes them all eight rows tall. The
            // minus sign only has to stay between those rows.
            if (c != '-' && (row == 3 || row == 10)) {
                EXPECT_TRUE(ink) << c << " row " << row;
            }
            EXPECT_EQ(art[size_t(row)].back(), '.') << c << " row " << row;
        }
    }
}

}  // namespace
