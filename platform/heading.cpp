#include "platform/heading.h"

#include <QLabel>

void styleAsHeading(QLabel* label, int extraPoints, const QColor& color) {
    QFont font = label->font();
    font.setPointSize(font.pointSize() + extraPoints);
    font.setBold(true);
    label->setFont(font);
    if (!color.isValid())
        return;
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}
