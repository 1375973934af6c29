#include "platform/ledger_style.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleOption>

namespace {

class LedgerStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        QSize hint = QProxyStyle::sizeFromContents(type, option, size, widget);
        // Some styles draw the text nearly against the frame; the margin is added once more each side.
        if (type == CT_PushButton) {
            const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
            if (button && !button->text.isEmpty())
                hint.rwidth() += 2 * pixelMetric(PM_ButtonMargin, option, widget);
        }
        return hint;
    }
};

} // namespace

void useLedgerStyle() {
    if (dynamic_cast<LedgerStyle*>(QApplication::style()))
        return;
    QApplication::setStyle(new LedgerStyle);
}
