/*
 * Works out which window pixels show the form's colour and which show an image's bitmap, at k
 * window pixels to a bitmap pixel. ShownRect is the common ground: BackgroundRects cuts it out of
 * the dirty area and PlacementOf intersects with it, so a pixel left unfilled is one that a bitmap
 * covers. ComposeFrame uses both to build a whole frame, background first and then images in
 * control order, so later ones land on top. PutInStrips instead sends one placement to a callback
 * piece by piece.
 */
#include "platform/ImagePlacement.h"

#include <algorithm>
#include <vector>

#include "platform/Forms.h"
#include "platform/Scaling.h"

std::vector<TImage*> ImagesOf(TForm& form)
{
    std::vector<TImage*> images;
    for (const auto& control : form.Controls())
        if (auto* image = dynamic_cast<TImage*>(control.get()))
            images.push_back(image);
    return images;
}

TRect ShownRect(TImage& image, int k)
{
    // An empty rectangle cuts nothing from the background and gives an empty placement, so callers
    // need no test of their own.
    if (!image.Picture()->HasBitmap())
        return {};
    const TBitmap& bitmap = *image.Picture()->Bitmap();
    int width = std::min(image.Width(), bitmap.Width());
    int height = std::min(image.Height(), bitmap.Height());
    return {image.Left() * k, image.Top() * k, (image.Left() + width) * k, (image.Top() + height) * k};
}

namespace {

// What of each rectangle lies outside cut: the band above it, the pieces
// beside it, the band below it.
std::vector<TRect> CutOut(const std::vector<TRect>& rects, const TRect& cut)
{
    std::vector<TRect> left;
    // Cutting (2, 3, 5, 6) out of (0, 0, 10, 10) leaves (0, 0, 10, 3) above, (0, 3, 2, 6) and (5,
    // 3, 10, 6) beside, and (0, 6, 10, 10) below. The side pieces span only the rows of the
    // overlap, which keeps the four from overlapping.
    for (const TRect& r : rects) {
        TRect both = Intersect(r, cut);
        if (IsEmpty(both)) {
            left.push_back(r);
            continue;
        }
        if (r.Top < both.Top)
            left.push_back({r.Left, r.Top, r.Right, both.Top});
        if (r.Left < both.Left)
            left.push_back({r.Left, both.Top, both.Left, both.Bottom});
        if (both.Right < r.Right)
            left.push_back({both.Right, both.Top, r.Right, both.Bottom});
        if (both.Bottom < r.Bottom)
            left.push_back({r.Left, both.Bottom, r.Right, r.Bottom});
    }
    return left;
}

}  // namespace

std::vector<TRect> BackgroundRects(TForm& form, const TRect& dirty, int k)
{
    std::vector<TRect> rects;
    if (!IsEmpty(dirty))
        rects.push_back(dirty);
    for (TImage* image : ImagesOf(form))
        rects = CutOut(rects, ShownRect(*image, k));
    return rects;
}

TImagePlacement PlacementOf(TImage& image, const TRect& dirty, int k)
{
    TRect area = Intersect(ShownRect(image, k), dirty);
    if (IsEmpty(area))
        return {};
    // With k = 2, an image at Left 10 and an area starting at window column 26, Source starts at
    // 26 - 20 = 6, which is bitmap column 3.
    return {image.Picture()->Bitmap(), k, area, Offset(area, -image.Left() * k, -image.Top() * k)};
}

namespace {

// The image's part of the frame: its bitmap enlarged, cut to the frame.
// Each row of the bitmap is enlarged once; the rows below it that show it
// again are copies.
void ComposeImage(TImage& image, int k, int width, int height, TPixel* frame)
{
    TImagePlacement placement = PlacementOf(image, {0, 0, width, height}, k);
    if (IsEmpty(placement.Area))
        return;
    int areaWidth = WidthOf(placement.Area);
    int lastRow = -1;
    for (int y = placement.Area.Top; y < placement.Area.Bottom; ++y) {
        TPixel* out = frame + size_t(y) * size_t(width) + size_t(placement.Area.Left);
        // With k = 3 and Source.Top 4, the first two rows give bitmap row 1 and the third gives
        // row 2: a cut area may start partway through an enlarged row.
        int bitmapRow = (placement.Source.Top + y - placement.Area.Top) / k;
        if (bitmapRow == lastRow) {
            // The frame row just above was written in the previous pass, so it already holds these
            // pixels.
            std::copy_n(out - width, areaWidth, out);
            continue;
        }
        lastRow = bitmapRow;
        ScaleRow(placement.Bitmap->ScanLine(bitmapRow), k, placement.Source.Left, areaWidth, out);
    }
}

}  // namespace

void ComposeFrame(TForm& form, int k, int width, int height, std::vector<TPixel>& frame)
{
    size_t size = size_t(width) * size_t(height);
    // A larger frame is not shrunk: rows still lie width apart, and whatever follows the first
    // width * height pixels is left over.
    if (frame.size() < size)
        frame.resize(size);
    TPixel background = PixelOf(form.Color);
    for (const TRect& rect : BackgroundRects(form, {0, 0, width, height}, k))
        for (int y = rect.Top; y < rect.Bottom; ++y)
            std::fill_n(frame.data() + size_t(y) * size_t(width) + size_t(rect.Left), WidthOf(rect), background);
    for (TImage* image : ImagesOf(form))
        ComposeImage(*image, k, width, height, frame.data());
}

void PutInStrips(const TImagePlacement& placement, const TPutStrip& put)
{
    if (IsEmpty(placement.Area))
        return;
    int width = WidthOf(placement.Area);
    // One buffer serves every strip, so put must be done with the pixels before it returns.
    std::vector<TPixel> pixels(size_t(width) * size_t(std::min(ScaleStripHeight, HeightOf(placement.Area))));
    for (int y = 0; y < HeightOf(placement.Area); y += ScaleStripHeight) {
        int rows = std::min(ScaleStripHeight, HeightOf(placement.Area) - y);
        TRect source = {placement.Source.Left, placement.Source.Top + y, placement.Source.Right,
                        placement.Source.Top + y + rows};
        ScaleRect(*placement.Bitmap, placement.Scale, source, pixels.data());
        put(Offset(source, placement.Area.Left - placement.Source.Left, placement.Area.Top - placement.Source.Top),
            pixels.data());
    }
}
