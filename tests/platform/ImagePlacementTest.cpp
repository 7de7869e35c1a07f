// What a window puts of an image's bitmap at k on every display: exactly the
// dirty part of the image, cut to its bitmap, in strips that tile it and
// show each bitmap pixel as a k x k square; the form's colour exactly where
// no bitmap shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/ImagePlacement.h"
#include "platform/Scaling.h"

namespace {

// As a vector, all four edges are compared in one check and printed when it fails.
std::vector<int> Corners(const TRect& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }

// Goes into failure messages, in the order the tables below give the edges: left and top, then the
// right and bottom that lie just past the last pixel.
std::string Describe(const TRect& r)
{
    std::ostringstream text;
    text << r.Left << "," << r.Top << " to " << r.Right << "," << r.Bottom;
    return text.str();
}

TEST(RectTest, IntersectsAndTellsEmptiness)
{
    // Each side is taken by itself: the larger left and top, the smaller right and bottom.
    // Rectangles that lie apart come out inside out and are not put right: 0 to 10 and 20 to 30
    // give left 20, right 10. IsEmpty has to be true for these as well as for a width or height of
    // zero.
    struct {
        TRect A, B;
        TRect Both;
        bool Empty;
    } const cases[] = {
        {{0, 0, 10, 10}, {5, 3, 20, 8}, {5, 3, 10, 8}, false},
        {{5, 3, 20, 8}, {0, 0, 10, 10}, {5, 3, 10, 8}, false},
        {{0, 0, 10, 10}, {2, 2, 4, 4}, {2, 2, 4, 4}, false},      // one inside the other
        {{0, 0, 10, 10}, {9, 9, 11, 11}, {9, 9, 10, 10}, false},  // one pixel
        {{0, 0, 10, 10}, {10, 0, 20, 10}, {10, 0, 10, 10}, true}, // edge to edge
        {{0, 0, 10, 10}, {0, 10, 10, 20}, {0, 10, 10, 10}, true},
        {{0, 0, 10, 10}, {20, 20, 30, 30}, {20, 20, 10, 10}, true},  // apart: inside out
        {{-5, -5, 3, 3}, {0, 0, 4, 2}, {0, 0, 3, 2}, false},
    };
    for (const auto& c : cases) {
        TRect both = Intersect(c.A, c.B);
        EXPECT_EQ(Corners(both), Corners(c.Both)) << Describe(c.A) << " and " << Describe(c.B);
        EXPECT_EQ(IsEmpty(both), c.Empty) << Describe(c.A) << " and " << Describe(c.B);
    }
}

TEST(RectTest, CoversWhatItReachesOnEverySide)
{
    // A rectangle covers itself, since equal edges count as reached. The four refusals each fall
    // short on one side by one pixel, in the order right, left, bottom, top, so a comparison
    // missing for one side fails one line.
    const TRect window = {0, 0, 40, 30};
    EXPECT_TRUE(Covers(window, window));
    EXPECT_TRUE(Covers({-3, -1, 41, 30}, window));
    EXPECT_FALSE(Covers({0, 0, 39, 30}, window));
    EXPECT_FALSE(Covers({1, 0, 40, 30}, window));
    EXPECT_FALSE(Covers({0, 0, 40, 29}, window));
    EXPECT_FALSE(Covers({0, 1, 40, 30}, window));
}

// The tables below write the whole window out as {0, 0, 100, 90}, so a change of these two numbers
// has to be made there too.
constexpr int WindowWidth = 100;
constexpr int WindowHeight = 90;
// Every colour of PixelAt has a component of 200, hex C8, and none of the bytes AB, CD and EF is
// that, so a pixel left alone can't pass for one of the bitmap.
constexpr TPixel Untouched = TPixel(0x00ABCDEF);

// A distinct colour for each bitmap pixel.
TPixel PixelAt(int x, int y) { return PixelOf(RGBColor(uint8_t(x), uint8_t(y), 200)); }

// Position and size, where a TRect has edges. In the form's own units: at k 3 a left of 2 is the
// window's pixel 6.
struct TBounds {
    int Left, Top, Width, Height;
};

struct TCase {
    const char* What;
    TBounds Image;  // logical
    int BitmapWidth, BitmapHeight;
    int K;
    TRect Dirty;
    // Worked out by hand: the image cut to its bitmap, times K, within Dirty. For "bitmap smaller
    // than image" that is 2 * 3 = 6 to (2 + 12) * 3 = 42 across and 1 * 3 = 3 to (1 + 8) * 3 = 27
    // down. An empty one, {}, means that nothing is put.
    TRect Area;  // of the window
};

// The image lies at (2, 1), 20 x 20, in a window of 100 x 90 unless a case
// says otherwise.
const TCase Cases[] = {
    {"whole window, k 1", {2, 1, 20, 20}, 20, 20, 1, {0, 0, 100, 90}, {2, 1, 22, 21}},
    {"whole window, k 2", {2, 1, 20, 20}, 20, 20, 2, {0, 0, 100, 90}, {4, 2, 44, 42}},
    {"whole window, k 3", {2, 1, 20, 20}, 20, 20, 3, {0, 0, 100, 90}, {6, 3, 66, 63}},
    {"whole window, k 4: three strips", {2, 1, 20, 20}, 20, 20, 4, {0, 0, 100, 90}, {8, 4, 88, 84}},
    {"dirty partly outside window and image", {2, 1, 20, 20}, 20, 20, 4, {-10, -10, 30, 30},
     {8, 4, 30, 30}},
    {"dirty far beyond", {2, 1, 20, 20}, 20, 20, 3, {-500, -500, 500, 500}, {6, 3, 66, 63}},
    {"bitmap smaller than image", {2, 1, 20, 20}, 12, 8, 3, {0, 0, 100, 90}, {6, 3, 42, 27}},
    {"bitmap narrower, taller", {2, 1, 20, 20}, 7, 30, 2, {0, 0, 100, 90}, {4, 2, 18, 42}},
    {"bitmap larger than image", {2, 1, 20, 20}, 30, 25, 2, {0, 0, 100, 90}, {4, 2, 44, 42}},
    {"edges k 3 does not divide", {2, 1, 20, 20}, 20, 20, 3, {7, 5, 20, 17}, {7, 5, 20, 17}},
    {"edges k 4 does not divide, two strips and a bit", {2, 1, 20, 20}, 20, 20, 4,
     {9, 6, 47, 83}, {9, 6, 47, 83}},
    {"edges k 2 does not divide, one row", {2, 1, 20, 20}, 20, 20, 2, {5, 9, 41, 10},
     {5, 9, 41, 10}},
    {"one pixel", {2, 1, 20, 20}, 20, 20, 3, {65, 62, 70, 70}, {65, 62, 66, 63}},
    {"image past the window", {20, 15, 20, 20}, 20, 20, 3, {0, 0, 100, 90}, {60, 45, 100, 90}},
    {"image at the corner, k 1", {0, 0, 20, 20}, 20, 20, 1, {3, 4, 10, 8}, {3, 4, 10, 8}},
    {"dirty beside the image: nothing", {2, 1, 20, 20}, 20, 20, 4, {0, 0, 8, 90}, {}},
    {"dirty below the image: nothing", {2, 1, 20, 20}, 20, 20, 2, {0, 42, 100, 90}, {}},
    {"dirty empty: nothing", {2, 1, 20, 20}, 20, 20, 2, {10, 10, 10, 30}, {}},
    {"bitmap with no rows: nothing", {2, 1, 20, 20}, 20, 0, 2, {0, 0, 100, 90}, {}},
    {"image with no columns: nothing", {2, 1, 0, 20}, 20, 20, 3, {0, 0, 100, 90}, {}},
};

// Puts a case's placement into a window of its own, strip by strip,
// checking that the strips tile the area from top to bottom.
std::vector<TPixel> PutCase(const TImagePlacement& placement, const std::string& what)
{
    std::vector<TPixel> window(size_t(WindowWidth) * WindowHeight, Untouched);
    // The top the next strip must have: a gap, an overlap or a strip out of order all show as a
    // difference from it.
    int next = placement.Area.Top;
    // The ASSERT macros return from a void function, which this lambda is and PutCase is not. A
    // failure ends only the strip at hand: next stays where it was, and the strips after it are
    // still called for.
    PutInStrips(placement, [&](const TRect& place, const TPixel* pixels) {
        ASSERT_EQ(place.Left, placement.Area.Left) << what;
        ASSERT_EQ(place.Right, placement.Area.Right) << what;
        ASSERT_EQ(place.Top, next) << what << ": strips out of order";
        ASSERT_GT(HeightOf(place), 0) << what;
        ASSERT_LE(HeightOf(place), ScaleStripHeight) << what;
        // Must come before the loop below, which writes to the window vector at whatever place the
        // strip names.
        ASSERT_TRUE(Covers({0, 0, WindowWidth, WindowHeight}, place)) << what << ": " << Describe(place);
        next = place.Bottom;
        // A strip's pixels are packed: its first is the strip's top-left corner and its rows are
        // WidthOf(place) apart, not the window's width. For an area from 9 to 47 across, row 1 of
        // a strip starts at pixels[38].
        for (int y = place.Top; y < place.Bottom; ++y)
            for (int x = place.Left; x < place.Right; ++x)
                window[size_t(y) * WindowWidth + size_t(x)] =
                    pixels[size_t(y - place.Top) * size_t(WidthOf(place)) + size_t(x - place.Left)];
    });
    // Also holds when no strip is put, provided the area's top and bottom are equal, as they are
    // for an empty TRect{}.
    EXPECT_EQ(next, placement.Area.Bottom) << what << ": strips stop short";
    return window;
}

TEST(ImagePlacementTest, PutsExactlyTheDirtyPartOfTheBitmapAtK)
{
    for (const TCase& c : Cases) {
        TImage image;
        image.SetBounds(c.Image.Left, c.Image.Top, c.Image.Width, c.Image.Height);
        TBitmap& bitmap = *image.Picture()->Bitmap();
        // Sized larger first, so that the distance between rows differs from the width. With a
        // bitmap 20 wide the rows are 25 apart, and scaling code that steps by the width would
        // show the wrong pixels from the second row on.
        bitmap.SetSize(c.BitmapWidth + 5, c.BitmapHeight + 3);
        bitmap.SetSize(c.BitmapWidth, c.BitmapHeight);  // rows stay further apart
        for (int y = 0; y < c.BitmapHeight; ++y)
            for (int x = 0; x < c.BitmapWidth; ++x)
                bitmap.ScanLine(y)[x] = PixelAt(x, y);

        TImagePlacement placement = PlacementOf(image, c.Dirty, c.K);
        // An empty placement has to come back as TRect{} itself, not as an inside-out rectangle
        // such as Intersect may give. ASSERT, because the checks below build on the right area.
        ASSERT_EQ(Corners(placement.Area), Corners(IsEmpty(c.Area) ? TRect{} : c.Area)) << c.What;
        std::vector<TPixel> window = PutCase(placement, c.What);

        // Every pixel of the window: the bitmap's, enlarged, inside the area.
        int k = c.K;
        for (int y = 0; y < WindowHeight; ++y)
            for (int x = 0; x < WindowWidth; ++x) {
                bool inside = x >= c.Area.Left && x < c.Area.Right && y >= c.Area.Top && y < c.Area.Bottom;
                // Division first, then the image's position. For the dirty edge 7 at k 3 and an
                // image at 2, x 7 and 8 both give column 0 and x 9 gives column 1, so the first
                // square is cut to two pixels. Inside the area x is at least Left * k, so the
                // column is never negative.
                TPixel expected = inside ? PixelAt(x / k - c.Image.Left, y / k - c.Image.Top) : Untouched;
                ASSERT_EQ(window[size_t(y) * WindowWidth + size_t(x)], expected)
                    << c.What << ": at " << x << "," << y;
            }
        // Nothing to compare, and the loop goes on before placement.Bitmap is dereferenced.
        if (IsEmpty(placement.Area))
            continue;
        // The displays that enlarge the area in one piece, or put the stored
        // rows, take it from Source.
        std::vector<TPixel> whole(size_t(WidthOf(placement.Area)) * size_t(HeightOf(placement.Area)));
        // Scales the area in one call into rows packed at the area's width. It is compared with
        // the window the strips made, so both ways of putting an image must agree on every pixel,
        // also where Source starts in the middle of a k x k square.
        ScaleRect(*placement.Bitmap, placement.Scale, placement.Source, whole.data());
        for (int y = placement.Area.Top; y < placement.Area.Bottom; ++y)
            for (int x = placement.Area.Left; x < placement.Area.Right; ++x)
                ASSERT_EQ(whole[size_t(y - placement.Area.Top) * size_t(WidthOf(placement.Area)) +
                                size_t(x - placement.Area.Left)],
                          window[size_t(y) * WindowWidth + size_t(x)])
                    << c.What << ": from the source, at " << x << "," << y;
    }
}

// Where the form's colour shows: exactly the pixels of the dirty rectangle
// that no image's bitmap shows on, each filled once, and none at all where
// bitmaps cover it.
TEST(ImagePlacementTest, FillsTheFormsColourWhereNoBitmapShows)
{
    // What shows of it is the smaller of image and bitmap in each direction, from the image's
    // top-left corner.
    struct TShown {
        TBounds Image;  // logical
        int BitmapWidth, BitmapHeight;  // -1: no bitmap
    };
    struct TBackgroundCase {
        const char* What;
        std::vector<TShown> Images;
        int K;
        TRect Dirty;
        // Also true for an empty dirty rectangle, which has no pixel to fill although no bitmap
        // covers anything.
        bool Covered;  // no pixel to fill
    } const cases[] = {
        {"bitmap as large as the window", {{{0, 0, 100, 90}, 100, 90}}, 1, {0, 0, 100, 90}, true},
        {"image and bitmap past the window", {{{-5, -5, 200, 200}, 200, 200}}, 1, {0, 0, 100, 90}, true},
        {"image large, its bitmap smaller", {{{0, 0, 100, 90}, 99, 90}}, 1, {0, 0, 100, 90}, false},
        {"bitmap large, its image smaller", {{{0, 0, 100, 89}, 200, 200}}, 1, {0, 0, 100, 90}, false},
        {"a pixel off at the left", {{{1, 0, 100, 90}, 100, 90}}, 1, {0, 0, 100, 90}, false},
        {"k 2 doubles it", {{{0, 0, 50, 45}, 50, 45}}, 2, {0, 0, 100, 90}, true},
        {"k 2, a device pixel short", {{{0, 0, 50, 45}, 50, 45}}, 2, {0, 0, 101, 90}, false},
        {"the second image covers", {{{0, 0, 10, 10}, 10, 10}, {{0, 0, 34, 30}, 34, 30}}, 3, {0, 0, 100, 90},
         true},
        {"two halves cover it together", {{{0, 0, 50, 90}, 50, 90}, {{50, 0, 50, 90}, 50, 90}}, 1,
         {0, 0, 100, 90}, true},
        {"no bitmap", {{{0, 0, 100, 90}, -1, -1}}, 1, {0, 0, 100, 90}, false},
        {"no image", {}, 1, {0, 0, 100, 90}, false},
        {"an image larger than its bitmap: the colour beyond the bitmap", {{{2, 1, 20, 20}, 12, 8}}, 3,
         {0, 0, 100, 90}, false},
        {"bitmap in the middle: a frame around it", {{{10, 10, 20, 20}, 20, 20}}, 2, {0, 0, 100, 90}, false},
        {"overlapping images, one partly off the window", {{{-3, 5, 10, 10}, 10, 10}, {{4, 2, 30, 6}, 30, 6}},
         3, {0, 0, 100, 90}, false},
        {"dirty within the bitmap", {{{2, 1, 20, 20}, 20, 20}}, 4, {10, 10, 60, 50}, true},
        {"dirty across the bitmap's corner", {{{2, 1, 20, 20}, 20, 20}}, 2, {30, 30, 70, 60}, false},
        {"dirty beside the bitmap", {{{2, 1, 20, 20}, 20, 20}}, 1, {40, 0, 100, 90}, false},
        {"dirty empty", {{{2, 1, 20, 20}, -1, -1}}, 1, {10, 10, 10, 30}, true},
    };
    // The fill is bounded by the dirty rectangle, not by the window: the case with a right edge of
    // 101 wants column 100 filled, one past the window.
    constexpr int Margin = 10;  // around the window, where a dirty rectangle may reach
    for (const TBackgroundCase& c : cases) {
        TForm form(nullptr);
        for (const TShown& shown : c.Images) {
            TImage* image = form.InsertControl(std::make_unique<TImage>());
            image->SetBounds(shown.Image.Left, shown.Image.Top, shown.Image.Width, shown.Image.Height);
            // Picture()->Bitmap() gives even a fresh image a bitmap to size, so an image meant to
            // have none must not be asked for it.
            if (shown.BitmapWidth >= 0)
                image->Picture()->Bitmap()->SetSize(shown.BitmapWidth, shown.BitmapHeight);
        }
        // How often each pixel of the window and its margin is filled.
        const int width = WindowWidth + 2 * Margin + 1, height = WindowHeight + 2 * Margin;
        // Counts, not flags, so that a pixel filled by two rectangles shows up as 2. The vector
        // starts at the window's pixel (-10, -10), hence the Margin added to both coordinates in
        // every index.
        std::vector<int> filled(size_t(width) * size_t(height));
        std::vector<TRect> rects = BackgroundRects(form, c.Dirty, c.K);
        // Where bitmaps cover the dirty rectangle the list itself must be empty; empty rectangles
        // in it would not do, and the next check refuses those in any list.
        EXPECT_EQ(rects.empty(), c.Covered) << c.What;
        for (const TRect& rect : rects) {
            ASSERT_FALSE(IsEmpty(rect)) << c.What << ": " << Describe(rect);
            // Keeps the counting below within the vector.
            ASSERT_TRUE(Covers({-Margin, -Margin, width - Margin, height - Margin}, rect)) << c.What;
            for (int y = rect.Top; y < rect.Bottom; ++y)
                for (int x = rect.Left; x < rect.Right; ++x)
                    ++filled[size_t(y + Margin) * size_t(width) + size_t(x + Margin)];
        }
        for (int y = -Margin; y < height - Margin; ++y)
            for (int x = -Margin; x < width - Margin; ++x) {
                bool shows = false;
                // The union of all images, worked out pixel by pixel. In the overlapping case at k
                // 3 the first covers -9 to 21 across and 15 to 45 down, the second 12 to 102 and 6
                // to 24, so 12 to 21 by 15 to 24 belongs to both and must be left out just the
                // same.
                for (const TShown& s : c.Images) {
                    // Without a bitmap the -1 is the smaller, so right lies one left of the image
                    // and no x passes the test below: no case of its own is needed.
                    int right = s.Image.Left + std::min(s.Image.Width, s.BitmapWidth);
                    int bottom = s.Image.Top + std::min(s.Image.Height, s.BitmapHeight);
                    shows = shows || (x >= s.Image.Left * c.K && x < right * c.K && y >= s.Image.Top * c.K &&
                                      y < bottom * c.K);
                }
                bool dirty = x >= c.Dirty.Left && x < c.Dirty.Right && y >= c.Dirty.Top && y < c.Dirty.Bottom;
                // Exactly 1 where the colour is due and 0 elsewhere, which finds pixels missed,
                // filled twice, filled under a bitmap or filled outside the dirty rectangle.
                ASSERT_EQ(filled[size_t(y + Margin) * size_t(width) + size_t(x + Margin)], dirty && !shows ? 1 : 0)
                    << c.What << ": at " << x << "," << y;
            }
    }
}

TEST(ImagePlacementTest, ShowsNothingOfAnImageWithoutABitmap)
{
    TImage image;
    image.SetBounds(2, 1, 20, 20);
    for (int k = 1; k <= MaxScale; ++k) {
        EXPECT_TRUE(IsEmpty(ShownRect(image, k))) << "k " << k;
        TImagePlacement placement = PlacementOf(image, {0, 0, WindowWidth, WindowHeight}, k);
        EXPECT_TRUE(IsEmpty(placement.Area)) << "k " << k;
        // With an empty area the callback must not run at all, not even for a strip of no height.
        PutInStrips(placement, [](const TRect&, const TPixel*) { ADD_FAILURE() << "a strip of nothing"; });
    }
    // Asked through HasBitmap, as Bitmap() would make the very thing looked for. Neither ShownRect
    // nor PlacementOf may give an image a bitmap merely by looking at it.
    EXPECT_FALSE(image.Picture()->HasBitmap()) << "asking made one";
}

}  // namespace
