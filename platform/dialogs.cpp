/*
 * Builds and runs the application's modal boxes. The functions of dialog_boxes make a box without
 * showing it, and MessageBoxDialogs executes it and turns the outcome into a bool or a text.
 * Callers reach an implementation through Dialogs::current(), which gives the installed one or,
 * when there is none, the shared MessageBoxDialogs. When the application reads right to left, the
 * builders also realign the labels and buttons before handing the box over.
 */
#include "platform/dialogs.h"

#include "platform/dialog_boxes.h"
#include "platform/localizer.h"
#include "platform/reading_side.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

namespace dialog_boxes {

namespace {

// The buttons sit in the middle rather than against the left border, and Arabic captions lose the
// shortcut mark, whose underline would break the joined letters.
void placeButtons(QDialog& box) {
    for (QDialogButtonBox* buttons : box.findChildren<QDialogButtonBox*>()) {
        buttons->setCenterButtons(true);
        // A second pass finds no mark left to remove, so the function can run again on the same
        // box, as readRightToLeft() needs.
        for (QAbstractButton* button : buttons->buttons())
            button->setText(button->text().remove(QLatin1Char('&')));
    }
}

// The message box lays its buttons out again as it is shown: they are placed once that is done.
class ButtonsPlacedOnShow : public QObject {
public:
    // The box becomes the parent and deletes this object, so the reference box_ holds for as long
    // as the filter lives.
    explicit ButtonsPlacedOnShow(QDialog& box) : QObject(&box), box_(box) { box.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The filter sees the Show event before the box handles it. Queuing the call lets the box
        // finish its own layout first, and having this object as context drops the call if the box
        // is deleted meanwhile.
        if (watched == &box_ && event->type() == QEvent::Show)
            QMetaObject::invokeMethod(
                this, [this] { placeButtons(box_); }, Qt::QueuedConnection);
        // The event is only observed: returning true would keep it from the box.
        return false;
    }

private:
    QDialog& box_;
};

// In a right-to-left box the texts stand at the right, beside the icon, whatever their language.
void readRightToLeft(QDialog& box) {
    if (QApplication::layoutDirection() != Qt::RightToLeft)
        return;
    // Labels without text, such as one that holds only the icon, keep their alignment.
    // AlignAbsolute is needed because Qt otherwise mirrors AlignRight to the left in a
    // right-to-left widget.
    for (QLabel* label : box.findChildren<QLabel*>())
        if (!label->text().isEmpty())
            label->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    alignBoxesToReadingSide(&box, Qt::RightToLeft);
    placeButtons(box);
    new ButtonsPlacedOnShow(box);
}

} // namespace

// The returned pointer owns the box even when a parent is given: deleting the box first takes it
// off the parent's list of children.
std::unique_ptr<QDialog> message(QWidget* parent, Kind kind, const QString& text, bool titled) {
    const QString title = titled ? Localizer::applicationTitle() : QString();
    const auto [icon, buttons] = [kind]() -> std::pair<QMessageBox::Icon, QMessageBox::StandardButtons> {
        switch (kind) {
        case Kind::Information:
            return {QMessageBox::NoIcon, QMessageBox::Ok};
        case Kind::Warning:
            return {QMessageBox::Warning, QMessageBox::Ok};
        case Kind::Question:
            return {QMessageBox::Question, QMessageBox::Yes | QMessageBox::No};
        case Kind::YesOnly:
            return {QMessageBox::Question, QMessageBox::Yes};
        case Kind::Error:
            return {QMessageBox::Critical, QMessageBox::Ok};
        }
        // Reached only by a value outside the enumeration, which is treated as Information.
        return {QMessageBox::NoIcon, QMessageBox::Ok};
    }();
    auto box = std::make_unique<QMessageBox>(icon, title, text, buttons, parent);
    // A question starts on No, so pressing Enter at once does not confirm it. The default has to
    // be one of the buttons chosen above.
    box->setDefaultButton(kind == Kind::Question  ? QMessageBox::No
                          : kind == Kind::YesOnly ? QMessageBox::Yes
                                                  : QMessageBox::Ok);
    readRightToLeft(*box);
    return box;
}

std::unique_ptr<QDialog> password(QWidget* parent, const QString& title, const QString& prompt) {
    auto dialog = std::make_unique<QInputDialog>(parent);
    dialog->setWindowTitle(title);
    dialog->setLabelText(prompt);
    dialog->setTextEchoMode(QLineEdit::Password);
    dialog->setTextValue(QString());
    // The mask shows "*" whatever the style's own password character.
    if (auto* edit = dialog->findChild<QLineEdit*>())
        edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    readRightToLeft(*dialog);
    return dialog;
}

QString typed(const QDialog& passwordBox) {
    // A box that is no QInputDialog gives a null pointer here and so an empty text.
    const auto* input = qobject_cast<const QInputDialog*>(&passwordBox);
    return input ? input->textValue() : QString();
}

} // namespace dialog_boxes

namespace {

using dialog_boxes::Kind;

class MessageBoxDialogs : public Dialogs {
public:
    void information(QWidget* parent, const QString& text) override {
        // The temporary pointer lives until the end of the full expression, so the box outlasts
        // exec().
        dialog_boxes::message(parent, Kind::Information, text)->exec();
    }
    void informationOnTop(QWidget* parent, const QString& title, const QString& text) override {
        // Built directly because message() offers neither a title of the caller's choice nor the
        // information icon.
        QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
        box.exec();
    }
    void warning(QWidget* parent, const QString& text) override {
        dialog_boxes::message(parent, Kind::Warning, text)->exec();
    }
    bool question(QWidget* parent, const QString& text, Title title) override {
        const auto box = dialog_boxes::message(parent, Kind::Question, text, title == Title::Application);
        // Set before exec(), since changing the flags of a visible window hides it.
        if (title == Title::NoneOnTop)
            box->setWindowFlag(Qt::WindowStaysOnTopHint);
        // Closing the box without choosing counts as a refusal, as anything but Yes gives false.
        return box->exec() == QMessageBox::Yes;
    }
    void yesOnly(QWidget* parent, const QString& text) override {
        dialog_boxes::message(parent, Kind::YesOnly, text)->exec();
    }
    void error(QWidget* parent, const QString& text) override {
        dialog_boxes::message(parent, Kind::Error, text)->exec();
    }
    QString password(QWidget* parent, const QString& title, const QString& prompt) override {
        const auto dialog = dialog_boxes::password(parent, title, prompt);
        // Cancelling and accepting an empty input give the same empty text, so the caller cannot
        // tell them apart.
        return dialog->exec() == QDialog::Accepted ? dialog_boxes::typed(*dialog) : QString();
    }
};

MessageBoxDialogs& messageBoxes() {
    static MessageBoxDialogs instance;
    return instance;
}

Dialogs* installed = nullptr;

} // namespace

// The two file choosers have a body in the base class, so an implementation that does not override
// them opens real file dialogs.
QString Dialogs::saveFileName(QWidget* parent, const QString& title, const QString& suggested,
                              const QString& filter) {
    return QFileDialog::getSaveFileName(parent, title, suggested, filter);
}

QString Dialogs::openFileName(QWidget* parent, const QString& title, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, title, QString(), filter);
}

Dialogs& Dialogs::current() {
    return installed ? *installed : messageBoxes();
}

void Dialogs::install(Dialogs* dialogs) {
    // Only the pointer is kept: the object must stay alive until another one, or nullptr, is
    // installed.
    installed = dialogs;
}
