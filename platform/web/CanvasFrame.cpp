#include "platform/web/CanvasFrame.h"

#include <algorithm>

#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Painter.h"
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
// Each row of the bitmap is turned once and enlarged once; the rows below
// it that show it again are copies.
void ComposeImage(TImage& image, int k, int width, int height, TCanvasPixel* frame)
{
    TImagePaint paint = PaintOf(image, {0, 0, width, height}, k);
    if (IsEmpty(paint.Area))
        return;
    int areaWidth = WidthOf(paint.Area);
    std::vector<TPixel> row(size_t(paint.Bitmap->Width()));
    int lastRow = -1;
    for (int y = paint.Area.Top; y < paint.Area.Bottom; ++y) {
        TCanvasPixel* out = frame + size_t(y) * size_t(width) + size_t(paint.Area.Left);
        int bitmapRow = (paint.Source.Top + y - paint.Area.Top) / k;
        if (bitmapRow == lastRow) {
            std::copy_n(out - width, areaWidth, out);
            continue;
        }
        lastRow = bitmapRow;
        const TPixel* source = paint.Bitmap->ScanLine(bitmapRow);
        std::transform(source, source + row.size(), row.begin(),
                       [](TPixel p) { return TPixel(CanvasPixelOf(p)); });
        ScaleRow(row.data(), k, paint.Source.Left, areaWidth, reinterpret_cast<TPixel*>(out));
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
        return Covers(ShownRect(*image, k), {0, 0, width, height});
    });
    if (!covered)
        std::fill_n(frame.begin(), size, CanvasPixelOf(PixelOf(form.Color)));
    for (TImage* image : images)
        ComposeImage(*image, k, width, height, frame.data());
}
