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
    if (!image.Picture()->HasBitmap())
        return {};
    const TBitmap& bitmap = *image.Picture()->Bitmap();
    int width = std::min(image.Width(), bitmap.Width());
    int height = std::min(image.Height(), bitmap.Height());
    return {image.Left() * k, image.Top() * k, (image.Left() + width) * k, (image.Top() + height) * k};
}

bool AnyImageCovers(const std::vector<TImage*>& images, const TRect& window, int k)
{
    return std::any_of(images.begin(), images.end(),
                       [&](TImage* image) { return Covers(ShownRect(*image, k), window); });
}

TImagePlacement PlacementOf(TImage& image, const TRect& dirty, int k)
{
    TRect area = Intersect(ShownRect(image, k), dirty);
    if (IsEmpty(area))
        return {};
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
        int bitmapRow = (placement.Source.Top + y - placement.Area.Top) / k;
        if (bitmapRow == lastRow) {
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
    if (frame.size() < size)
        frame.resize(size);
    std::vector<TImage*> images = ImagesOf(form);
    if (!AnyImageCovers(images, {0, 0, width, height}, k))
        std::fill_n(frame.begin(), size, PixelOf(form.Color));
    for (TImage* image : images)
        ComposeImage(*image, k, width, height, frame.data());
}

void PutInStrips(const TImagePlacement& placement, const TPutStrip& put)
{
    if (IsEmpty(placement.Area))
        return;
    int width = WidthOf(placement.Area);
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
