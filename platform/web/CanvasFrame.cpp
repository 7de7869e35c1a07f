#include "platform/web/CanvasFrame.h"

#include <algorithm>

#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Scaling.h"

namespace {

constexpr TCanvasPixel Opaque = 0xFF000000;

// 0x00RRGGBB turned round to the bytes R, G, B, A.
TCanvasPixel CanvasPixelOf(TPixel pixel)
{
    auto v = uint32_t(pixel);
    return Opaque | (v & 0xFF) << 16 | (v & 0xFF00) | (v >> 16 & 0xFF);
}

// The image's part of the frame: its bitmap enlarged, cut to the frame.
void ComposeImage(TImage& image, int k, int width, int height, TCanvasPixel* frame)
{
    if (!image.Picture()->HasBitmap())
        return;
    const TBitmap& bitmap = *image.Picture()->Bitmap();
    int shownWidth = std::min(image.Width(), bitmap.Width());
    int shownHeight = std::min(image.Height(), bitmap.Height());
    int left = image.Left() * k, top = image.Top() * k;
    int right = std::min(width, (image.Left() + shownWidth) * k);
    int bottom = std::min(height, (image.Top() + shownHeight) * k);
    if (left >= right || top >= bottom)
        return;
    // Each row of the bitmap turned once, enlarged once and copied to the
    // k - 1 rows below it.
    std::vector<TPixel> row(size_t(shownWidth), TPixel{});
    for (int y = top; y < bottom; y += k) {
        const TPixel* source = bitmap.ScanLine((y - top) / k);
        for (int x = 0; x < shownWidth; ++x)
            row[size_t(x)] = TPixel(CanvasPixelOf(source[x]));
        TCanvasPixel* out = frame + size_t(y) * size_t(width) + size_t(left);
        ScaleRow(row.data(), k, 0, right - left, reinterpret_cast<TPixel*>(out));
        for (int copy = y + 1; copy < std::min(y + k, bottom); ++copy)
            std::copy_n(out, right - left, frame + size_t(copy) * size_t(width) + size_t(left));
    }
}

}  // namespace

void ComposeFrame(TForm& form, int k, int width, int height, std::vector<TCanvasPixel>& frame)
{
    size_t size = size_t(width) * size_t(height);
    if (frame.size() < size)
        frame.resize(size);
    std::vector<TImage*> images;
    for (const auto& control : form.Controls())
        if (auto* image = dynamic_cast<TImage*>(control.get()))
            images.push_back(image);
    // The background only where no image may lie: under a chart that fills
    // the form it would be work wasted, k * k times over.
    bool covered = std::any_of(images.begin(), images.end(), [&](TImage* image) {
        return image->Left() == 0 && image->Top() == 0 && image->Picture()->HasBitmap() &&
               std::min(image->Width(), image->Picture()->Bitmap()->Width()) * k >= width &&
               std::min(image->Height(), image->Picture()->Bitmap()->Height()) * k >= height;
    });
    if (!covered)
        std::fill_n(frame.begin(), size, CanvasPixelOf(PixelOf(form.Color)));
    for (TImage* image : images)
        ComposeImage(*image, k, width, height, frame.data());
}
