#include "platform/dialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace {

class MessageBoxDialogs : public Dialogs {
public:
    void information(QWidget* parent, const QString& text) override {
        QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text, QMessageBox::Ok,
                        parent);
        box.exec();
    }
    void informationOnTop(QWidget* parent, const QString& title, const QString& text) override {
        QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
        box.exec();
    }
    void warning(QWidget* parent, const QString& text) override {
        QMessageBox::warning(parent, QApplication::applicationDisplayName(), text);
    }
    bool question(QWidget* parent, const QString& text, Title title) override {
        QMessageBox box(QMessageBox::Question,
                        title == Title::Application ? QApplication::applicationDisplayName() : QString(),
                        text, QMessageBox::Yes | QMessageBox::No, parent);
        box.setDefaultButton(QMessageBox::No);
        if (title == Title::NoneOnTop)
            box.setWindowFlag(Qt::WindowStaysOnTopHint);
        return box.exec() == QMessageBox::Yes;
    }
    void yesOnly(QWidget* parent, const QString& text) override {
        QMessageBox::question(parent, QApplication::applicationDisplayName(), text, QMessageBox::Yes,
                              QMessageBox::Yes);
    }
    void error(QWidget* parent, const QString& text) override {
        QMessageBox::critical(parent, QApplication::applicationDisplayName(), text);
    }
    QString password(QWidget* parent, const QString& title, const QString& prompt) override {
        QInputDialog dialog(parent);
        dialog.setWindowTitle(title);
        dialog.setLabelText(prompt);
        dialog.setTextEchoMode(QLineEdit::Password);
        dialog.setTextValue(QString());
        // The mask shows "*" whatever the style's own password character.
        if (auto* edit = dialog.findChild<QLineEdit*>())
            edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
        return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
    }
};

MessageBoxDialogs& messageBoxes() {
    static MessageBoxDialogs instance;
    return instance;
}

Dialogs* installed = nullptr;

} // namespace

Dialogs& Dialogs::current() {
    return installed ? *installed : messageBoxes();
}

void Dialogs::install(Dialogs* dialogs) {
    installed = dialogs;
}
