#include "reports/aging_bar_chart.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kMargin = 10;       // around the drawing, inside the chart's panel
constexpr int kLabelGap = 6;      // between the scale's figures or the captions and the bars' area
constexpr double kBarShare = 0.5; // of an age's slot that its bar takes
const QColor kPanel(0xFF, 0xFF, 0xFF);
const QColor kGrid(0xE0, 0xE0, 0xE0);
const QColor kAxis(0xA0, 0xA0, 0xA0);
const QColor kLabel(0x33, 0x33, 0x33);

// A round number near x: the next of 1, 2, 5 times a power of ten above it (ceiling), or the nearest.
double niceNumber(double x, bool ceiling) {
    const double power = std::pow(10.0, std::floor(std::log10(x)));
    const double q = x / power;
    if (ceiling)
        return (q <= 1.0 ? 1.0 : q <= 2.0 ? 2.0 : q <= 5.0 ? 5.0 : 10.0) * power;
    return (q < 1.5 ? 1.0 : q < 3.0 ? 2.0 : q < 7.0 ? 5.0 : 10.0) * power;
}

struct Scale {
    double top = 1.0;
    double step = 0.2;
};

// From zero to a little above the highest total, in five or so round steps.
Scale scaleFor(const QList<double>& totals) {
    const double highest = totals.isEmpty() ? 0.0 : *std::max_element(totals.begin(), totals.end());
    const double wanted = highest > 0.0 ? highest * 1.15 : 1.0;
    const double step = niceNumber(niceNumber(wanted, true) / 4.0, false);
    return {std::ceil(wanted / step) * step, step};
}

} // namespace

AgingBarChart::AgingBarChart(QWidget* parent) : QWidget(parent) {
    setMinimumHeight(200);
}

void AgingBarChart::setCaptions(const QStringList& captions) {
    captions_ = captions;
    update();
}

void AgingBarChart::setTotals(const QList<double>& totals) {
    totals_ = totals;
    update();
}

void AgingBarChart::setAmountText(std::function<QString(double)> amountText) {
    amountText_ = std::move(amountText);
    update();
}

double AgingBarChart::scaleTop() const {
    return scaleFor(totals_).top;
}

double AgingBarChart::scaleStep() const {
    return scaleFor(totals_).step;
}

QStringList AgingBarChart::scaleTexts() const {
    const Scale scale = scaleFor(totals_);
    QStringList texts;
    const int lines = int(std::lround(scale.top / scale.step));
    for (int i = 0; i <= lines; ++i)
        texts << QString::number(i * scale.step, 'f', 0); // Latin digits, as every amount of the ledger
    return texts;
}

int AgingBarChart::slot(int age) const {
    return layoutDirection() == Qt::RightToLeft ? int(totals_.size()) - 1 - age : age;
}

QRectF AgingBarChart::plotArea() const {
    const QFontMetrics metrics(font());
    int scaleWidth = 0;
    for (const QString& text : scaleTexts())
        scaleWidth = std::max(scaleWidth, metrics.horizontalAdvance(text));
    const QRectF inside = QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const double captionsHeight = metrics.height() + kLabelGap;
    const double halfFigure = metrics.height() / 2.0; // the top figure stands across the top line
    QRectF plot = inside.adjusted(0, halfFigure, 0, -captionsHeight);
    if (layoutDirection() == Qt::RightToLeft)
        plot.setRight(plot.right() - scaleWidth - kLabelGap);
    else
        plot.setLeft(plot.left() + scaleWidth + kLabelGap);
    return plot;
}

QRectF AgingBarChart::barRect(int age) const {
    if (age < 0 || age >= totals_.size())
        return {};
    const QRectF plot = plotArea();
    const double slotWidth = plot.width() / double(totals_.size());
    const double height = plot.height() * std::clamp(totals_[age] / scaleTop(), 0.0, 1.0);
    const double left = plot.left() + slotWidth * (slot(age) + (1.0 - kBarShare) / 2.0);
    return QRectF(left, plot.bottom() - height, slotWidth * kBarShare, height);
}

QString AgingBarChart::totalText(int age) const {
    if (age < 0 || age >= totals_.size() || totals_[age] <= 0.0 || !amountText_)
        return {};
    return amountText_(totals_[age]);
}

bool AgingBarChart::totalFitsInside(int age) const {
    return barRect(age).height() >= QFontMetrics(font()).height() + 4;
}

QRectF AgingBarChart::totalRect(int age) const {
    const QString text = totalText(age);
    if (text.isEmpty())
        return {};
    const QFontMetrics metrics(font());
    const QRectF bar = barRect(age);
    QRectF box(0, 0, metrics.horizontalAdvance(text), metrics.height());
    // In the middle of a bar that holds it; just above a bar too short to hold it.
    if (totalFitsInside(age))
        box.moveCenter(bar.center());
    else
        box.moveCenter(QPointF(bar.center().x(), bar.top() - box.height() / 2.0 - 2.0));
    return box;
}

QColor AgingBarChart::totalColor(int age) const {
    return totalFitsInside(age) ? QColor(Qt::white) : QColor(Qt::black);
}

void AgingBarChart::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LayoutDirectionChange || event->type() == QEvent::FontChange)
        update();
    QWidget::changeEvent(event);
}

void AgingBarChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath panel;
    panel.addRoundedRect(QRectF(rect()).adjusted(4.5, 4.5, -4.5, -4.5), 5, 5);
    painter.fillPath(panel, kPanel);

    const QRectF plot = plotArea();
    const QFontMetrics metrics(font());
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    const int ages = int(totals_.size());

    // The scale: a line at each step, its figure at the side the window reads from.
    const QStringList figures = scaleTexts();
    for (int i = 0; i < figures.size(); ++i) {
        const double y = plot.bottom() - plot.height() * i / double(figures.size() - 1);
        painter.setPen(QPen(i == 0 ? kAxis : kGrid, 1));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        // Absolute sides: a right-to-left painter would swap left and right once more.
        const double figureLeft = rightToLeft ? plot.right() + kLabelGap : kMargin;
        const double figureRight = rightToLeft ? width() - kMargin : plot.left() - kLabelGap;
        const QRectF figure(figureLeft, y - metrics.height() / 2.0, figureRight - figureLeft,
                            metrics.height());
        painter.setPen(kLabel);
        painter.drawText(
            figure,
            int(Qt::AlignAbsolute | Qt::AlignVCenter | (rightToLeft ? Qt::AlignLeft : Qt::AlignRight)) |
                Qt::TextDontClip,
            figures[i]);
    }
    // A line between two ages and at both ends; each age's caption under its slot.
    const double slotWidth = ages > 0 ? plot.width() / ages : plot.width();
    painter.setPen(QPen(kGrid, 1));
    for (int s = 0; s <= ages; ++s)
        painter.drawLine(QPointF(plot.left() + s * slotWidth, plot.top()),
                         QPointF(plot.left() + s * slotWidth, plot.bottom() + 4));
    painter.setPen(kLabel);
    for (int age = 0; age < ages && age < captions_.size(); ++age) {
        const QRectF under(plot.left() + slot(age) * slotWidth, plot.bottom() + kLabelGap, slotWidth,
                           metrics.height());
        painter.drawText(under, Qt::AlignHCenter | Qt::AlignTop, captions_[age]);
    }
    // The bars and their totals.
    for (int age = 0; age < ages; ++age) {
        const QRectF bar = barRect(age);
        if (bar.height() > 0.0)
            painter.fillRect(bar, barColor());
        const QString text = totalText(age);
        if (text.isEmpty())
            continue;
        painter.setPen(totalColor(age));
        painter.drawText(totalRect(age), Qt::AlignCenter | Qt::TextDontClip, text);
    }
}
