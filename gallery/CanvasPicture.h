#pragma once
#include <QImage>

namespace qu {

// The test picture of the graphics platform: every canvas primitive, clip and copy mode in one
// labelled sheet, drawn at one pixel per pixel.
QImage PaintCanvasPicture();

} // namespace qu
