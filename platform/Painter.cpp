/*
 * Finds the window pixels an image's bitmap fills at scale k and enlarges just those that need
 * drawing. PaintOf cuts ShownRect's rectangle to the dirty one and records it twice, in window and
 * in enlarged-bitmap coordinates. PutInStrips then walks the second, strip by strip, through
 * ScaleRect.
 */
#include "platform/Painter.h"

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

TImagePaint PaintOf(TImage& image, const TRect& dirty, int k)
{
    TRect area = Intersect(ShownRect(image, k), dirty);
    if (IsEmpty(area))
        return {};
    // With Left 10 and k 2, an area starting at window column 25 has its source at 25 - 20 = 5,
    // the second half of bitmap column 2.
    return {image.Picture()->Bitmap(), k, area, Offset(area, -image.Left() * k, -image.Top() * k)};
}

void PutInStrips(const TImagePaint& paint, const TPutStrip& put)
{
    if (IsEmpty(paint.Area))
        return;
    int width = WidthOf(paint.Area);
    // The first strip is the tallest, so one buffer serves them all. Each strip overwrites the
    // last: put must be done with the pixels when it returns.
    std::vector<TPixel> pixels(size_t(width) * size_t(std::min(ScaleStripHeight, HeightOf(paint.Area))));
    for (int y = 0; y < HeightOf(paint.Area); y += ScaleStripHeight) {
        // An area 70 rows high goes out as 32, 32 and 6.
        int rows = std::min(ScaleStripHeight, HeightOf(paint.Area) - y);
        TRect source = {paint.Source.Left, paint.Source.Top + y, paint.Source.Right,
                        paint.Source.Top + y + rows};
        ScaleRect(*paint.Bitmap, paint.Scale, source, pixels.data());
        put(Offset(source, paint.Area.Left - paint.Source.Left, paint.Area.Top - paint.Source.Top),
            pixels.data());
    }
}
