#include "platform/reading_side.h"

#include <QLineEdit>
#include <QVariant>
#include <QWidget>

namespace {
// The alignment the box was given by its window, before this rule first changed it.
const char* const kDesigned = "ledgerDesignedAlignment";
} // namespace

void alignBoxesToReadingSide(QWidget* window, Qt::LayoutDirection direction) {
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
        QVariant designed = box->property(kDesigned);
        if (!designed.isValid()) {
            designed = int(box->alignment());
            box->setProperty(kDesigned, designed);
        }
        const Qt::Alignment alignment = Qt::Alignment(designed.toInt());
        const Qt::Alignment vertical = alignment & Qt::AlignVertical_Mask;
        const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute;
        if (horizontal == Qt::AlignHCenter || horizontal == Qt::AlignJustify)
            continue;
        if (horizontal == Qt::AlignRight || horizontal == Qt::AlignTrailing)
            box->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | vertical);
        else
            box->setAlignment((direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) |
                              Qt::AlignAbsolute | vertical);
    }
}
