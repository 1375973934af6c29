#pragma once

#include <QImage>
#include <QRgb>

// A layered window blends its bitmap with what lies beneath using premultiplied alpha: each colour
// channel must already be scaled by the pixel's opacity.
namespace premultiply {

// One pixel: every colour channel becomes the integer part of channel × alpha / 255; alpha is kept.
QRgb pixel(QRgb straight);
// The whole picture, as ARGB32_Premultiplied, each pixel converted with pixel().
QImage image(const QImage& straight);

} // namespace premultiply
