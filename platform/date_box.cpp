/*
 * Combines a masked line edit with a button that pops up a calendar. The line edit's text is the
 * only record of the date: date() parses it, setDate() writes it and isEmpty() looks for anything
 * besides the slashes. Typing, a click in the calendar and the two choices below it all go through
 * that text, and its change emits dateChanged, for half-typed dates too.
 */
#include "platform/date_box.h"

#include "platform/window_translator.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QWidgetAction>

namespace {
const QString kFormat = QStringLiteral("dd/MM/yyyy");
}

DateBox::DateBox(QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(this)), button_(new QToolButton(this)) {
    // The underscore marks a blank on screen, but text() leaves blanks out: an untouched box reads
    // "//".
    edit_->setInputMask(QStringLiteral("99/99/9999;_"));
    // Dates keep their digit order whatever the window's direction.
    edit_->setLayoutDirection(Qt::LeftToRight);
    button_->setText(QStringLiteral("..."));
    // A click on the button leaves the focus where it is, and Tab passes over it.
    button_->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(edit_, 1);
    layout->addWidget(button_);
    setFocusProxy(edit_);
    // The editor is one Tab stop; focusing it focuses the box.
    setFocusPolicy(Qt::StrongFocus);
    connect(edit_, &QLineEdit::textChanged, this, &DateBox::dateChanged);
    connect(button_, &QToolButton::clicked, this, &DateBox::openCalendar);
    keepDatesWhole();
}

int DateBox::editorWidthFor(const QLineEdit* editor) {
    // The widest of the texts the box can show: a date of the widest digit, the empty mask.
    const QFontMetrics metrics = editor->fontMetrics();
    int widest = 0;
    for (const QString& text : {QStringLiteral("__/__/____")})
        widest = std::max(widest, metrics.horizontalAdvance(text));
    // Eight times the same digit and two slashes make the ten characters of a full date, for
    // example "00000000//". Trying each digit covers fonts whose digits differ in width.
    for (char digit = '0'; digit <= '9'; ++digit)
        widest = std::max(widest, metrics.horizontalAdvance(QString(8, QChar(digit)) + QStringLiteral("//")));
    const QMargins text = editor->textMargins();
    const QMargins contents = editor->contentsMargins();
    // Qt's line editor keeps 2 pixels each side of its text and room for the cursor.
    const int inner = widest + 2 * 2 + 2 + text.left() + text.right() + contents.left() + contents.right();
    QStyleOptionFrame option;
    option.initFrom(editor);
    // An editor without a frame passes 0, so no frame width is counted for it.
    option.lineWidth = editor->hasFrame() ? editor->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
    option.state |= QStyle::State_Sunken;
    return editor->style()
        ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(inner, metrics.height()), editor)
        .width();
}

void DateBox::keepDatesWhole() {
    edit_->setMinimumWidth(editorWidthFor(edit_));
}

void DateBox::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The width was measured with the old font and style, so either change makes it stale.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        keepDatesWhole();
}

std::optional<QDate> DateBox::date() const {
    // A filled mask is not enough: "31/02/2024" fits it, but is no real day and gives nullopt.
    const QDate d = QDate::fromString(edit_->text(), kFormat);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

void DateBox::setDate(const std::optional<QDate>& d) {
    if (d && d->isValid())
        edit_->setText(d->toString(kFormat));
    else
        edit_->clear();
}

bool DateBox::isEmpty() const {
    // "//" leaves nothing and counts as empty; "12/03/" leaves "1203", so the box is not empty
    // although date() gives nullopt.
    QString digits = edit_->text();
    digits.remove('/');
    return digits.trimmed().isEmpty();
}

void DateBox::addChoiceTexts(WindowTranslator& translator) {
    // The callbacks hold this box's address, so they may run only while it lives. A new text shows
    // at the next opening, since openCalendar() builds its menu each time.
    translator.add(QStringLiteral("Effacer"), [this](const QString& t) { setClearText(t); });
    translator.add(QStringLiteral("Aujourd'hui"), [this](const QString& t) { setTodayText(t); });
}

void DateBox::openCalendar() {
    QMenu menu(this);
    auto* calendar = new QCalendarWidget(&menu);
    // An empty or partly typed box opens the calendar on today.
    calendar->setSelectedDate(date().value_or(QDate::currentDate()));
    auto* action = new QWidgetAction(&menu);
    action->setDefaultWidget(calendar);
    menu.addAction(action);
    // A click inside the embedded calendar does not close the menu by itself, hence the explicit
    // close().
    connect(calendar, &QCalendarWidget::clicked, &menu, [&](const QDate& chosen) {
        setDate(chosen);
        menu.close();
    });
    menu.addSeparator();
    connect(menu.addAction(clearText_), &QAction::triggered, this, [this] { setDate(std::nullopt); });
    connect(menu.addAction(todayText_), &QAction::triggered, this, [this] { setDate(QDate::currentDate()); });
    // Blocks until the menu closes, which keeps the local menu valid for the lambdas that use it.
    menu.exec(mapToGlobal(QPoint(0, height())));
    edit_->setFocus();
}
