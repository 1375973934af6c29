#pragma once

#include <QDate>
#include <QWidget>
#include <optional>

class QLineEdit;
class QToolButton;
class WindowTranslator;

// A date editor that can be empty: a masked box dd/MM/yyyy and a button that opens a calendar, with
// a choice that empties the box and one that puts today's date in it.
class DateBox : public QWidget {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr);

    // nullopt when the box is empty or holds no complete, real date.
    std::optional<QDate> date() const;
    void setDate(const std::optional<QDate>& d);
    bool isEmpty() const;
    // Something typed that is no complete, real date (saving it would lose the date).
    bool holdsAPartDate() const { return !isEmpty() && !date(); }
    // What a window says when it refuses such a box.
    static QString invalidDateText() {
        return QStringLiteral("Veuillez saisir une date valide (jj/mm/aaaa).");
    }
    QLineEdit* lineEdit() const { return edit_; }
    QToolButton* calendarButton() const { return button_; }
    // The two choices under the calendar, in the window's language.
    void setClearText(const QString& text) { clearText_ = text; }
    void setTodayText(const QString& text) { todayText_ = text; }
    // Lists them among the window's texts ("Effacer", "Aujourd'hui").
    void addChoiceTexts(WindowTranslator& translator);

    // The width its editor needs to show any date, or the empty mask, whole.
    static int editorWidthFor(const QLineEdit* editor);

signals:
    void dateChanged();

protected:
    void changeEvent(QEvent* event) override;

private:
    void openCalendar();
    void keepDatesWhole();

    QLineEdit* edit_;
    QToolButton* button_;
    QString clearText_ = QStringLiteral("Effacer");
    QString todayText_ = QStringLiteral("Aujourd'hui");
};
