#pragma once

#include <QColor>
#include <QList>
#include <QRectF>
#include <QStringList>
#include <QWidget>
#include <functional>

// One bar per age of debt, its total written on it (or above a bar too short to hold it), a scale of
// amounts at the side the window reads from, the ages' captions under the bars. Drawn with QPainter:
// the same picture wherever the ledger runs. In a right-to-left window the ages run from the right
// and the scale stands at the right.
class AgingBarChart : public QWidget {
    Q_OBJECT
public:
    explicit AgingBarChart(QWidget* parent = nullptr);

    // Each age's caption and total, in the order of the ages.
    void setCaptions(const QStringList& captions);
    void setTotals(const QList<double>& totals);
    // How a total is written over its bar; nothing is written without it.
    void setAmountText(std::function<QString(double)> amountText);

    const QList<double>& totals() const { return totals_; }
    const QStringList& captions() const { return captions_; }

    // Where things are drawn at the widget's present size, for tests: the area of the bars, an age's
    // bar, its total's box, text and colour (the text is empty for a total of zero).
    QRectF plotArea() const;
    QRectF barRect(int age) const;
    QRectF totalRect(int age) const;
    QString totalText(int age) const;
    QColor totalColor(int age) const;
    // The top of the scale and the step between its lines.
    double scaleTop() const;
    double scaleStep() const;

    static QColor barColor() { return QColor(0xB0, 0x30, 0x30); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The slot of an age from the left: the ages run right to left in a right-to-left window.
    int slot(int age) const;
    QStringList scaleTexts() const;
    bool totalFitsInside(int age) const;

    QStringList captions_;
    QList<double> totals_;
    std::function<QString(double)> amountText_;
};
