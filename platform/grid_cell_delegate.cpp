#include "platform/grid_cell_delegate.h"

namespace {
constexpr QChar kFirstStrongIsolate(0x2068);
constexpr QChar kPopDirectionalIsolate(0x2069);

bool startsIsolated(const QString& text) {
    const char16_t first = text.front().unicode();
    return first >= 0x2066 && first <= 0x2068; // LRI, RLI, FSI: already isolated by its column
}
} // namespace

QString GridCellDelegate::isolated(const QString& text) {
    if (text.isEmpty() || startsIsolated(text))
        return text;
    return kFirstStrongIsolate + text + kPopDirectionalIsolate;
}

Qt::Alignment GridCellDelegate::readingAlignment(Qt::Alignment alignment) {
    return alignment & Qt::AlignRight ? alignment | Qt::AlignAbsolute : alignment;
}

void GridCellDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    option->displayAlignment = readingAlignment(option->displayAlignment);
    option->textElideMode = Qt::ElideRight;
    if (option->direction == Qt::RightToLeft)
        option->text = isolated(option->text);
}
