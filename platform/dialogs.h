#pragma once

#include "platform/connection_recovery.h"
#include "platform/error_wording.h"
#include "platform/firebird/fb_error.h"

#include <QString>
#include <exception>

class QWidget;

// The modal questions of the application. Windows never call QMessageBox themselves: they go
// through the installed Dialogs, which tests replace by an answerer.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A plain message box (no icon) with an OK button.
    virtual void information(QWidget* parent, const QString& text) = 0;
    // The same with the warning icon.
    virtual void warning(QWidget* parent, const QString& text) = 0;
    // A message box with the information icon, a title of its own and an OK button, kept above every
    // window.
    virtual void informationOnTop(QWidget* parent, const QString& title, const QString& text) {
        (void)title;
        information(parent, text);
    }
    // A confirmation with Yes and No; true for Yes. Untitled: no title, kept above every window.
    enum class Title { Application, NoneOnTop };
    virtual bool question(QWidget* parent, const QString& text, Title title = Title::Application) = 0;
    // A confirmation whose only button is Yes.
    virtual void yesOnly(QWidget* parent, const QString& text) = 0;
    // The application's standard error box.
    virtual void error(QWidget* parent, const QString& text) = 0;
    // A one-line input whose typed characters show as "*", empty at each opening; cancelling or
    // closing it gives an empty text.
    virtual QString password(QWidget* parent, const QString& title, const QString& prompt) = 0;
    // The file to write, chosen by the user (`suggested` proposed, `filter` as "CSV (*.csv)"); empty
    // when cancelled.
    virtual QString saveFileName(QWidget* parent, const QString& title, const QString& suggested,
                                 const QString& filter);
    // The file to read, chosen by the user; empty when cancelled.
    virtual QString openFileName(QWidget* parent, const QString& title, const QString& filter);

    static Dialogs& current();
    // Installs another implementation (nullptr restores the message boxes); the caller keeps ownership.
    static void install(Dialogs* dialogs);
};

// Runs one operation of a window: a failure is shown in the standard error box, as a sentence in the
// interface language (see error_wording), and stops the operation there; nothing escapes into Qt. Returns
// true when the operation completed.
template <class F> bool guarded(QWidget* parent, F&& operation) noexcept {
    try {
        connection_recovery::beforeOperation();
        operation();
        return true;
    } catch (const fb::Error& e) {
        connection_recovery::noteFailure(e);
        // The sentence for the user; the engine's own text for whoever reads the program's output.
        qWarning("%s", qPrintable(e.text()));
        Dialogs::current().error(parent, error_wording::shown(e));
    } catch (const std::exception& e) {
        // The program's own exceptions hold UTF-8 (QString::toStdString), whatever the system's code page.
        Dialogs::current().error(parent, QString::fromUtf8(e.what()));
    } catch (...) {
        Dialogs::current().error(parent, QStringLiteral("Unexpected error"));
    }
    return false;
}
