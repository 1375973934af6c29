#include "platform/premultiply.h"

namespace premultiply {

namespace {
int scaled(int channel, int alpha) {
    return channel * alpha / 255;
}
} // namespace

QRgb pixel(QRgb straight) {
    const int a = qAlpha(straight);
    return qRgba(scaled(qRed(straight), a), scaled(qGreen(straight), a), scaled(qBlue(straight), a), a);
}

QImage image(const QImage& straight) {
    // Converted by hand rather than by QImage::convertToFormat, whose rounding differs from the rule.
    const QImage source = straight.convertToFormat(QImage::Format_ARGB32);
    QImage out(source.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < source.width(); ++x)
            line[x] = pixel(in[x]);
    }
    return out;
}

} // namespace premultiply
