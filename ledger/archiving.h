#pragma once

#include "data/archive_job.h"

#include <QDate>
#include <QObject>
#include <functional>

class DataModule1;
class QProgressBar;
class QPushButton;
class QWidget;

// The "Archivage" button of the main window: starts the day's archive off the window's thread, shows
// its progress beside the button, ignores the button while it runs, and says how it ended.
class Archiving : public QObject {
    Q_OBJECT
public:
    // `text` gives a French text of the window in the interface language.
    Archiving(QWidget* window, DataModule1& dm, QProgressBar* bar, std::function<QString()> workingFolder,
              std::function<QString(const QString&)> text);

    void cxButton8Click();
    bool isRunning() const { return job_.isRunning(); }
    // The day the archive is named after: today, unless a test says otherwise.
    void setToday(std::function<QDate()> today) { today_ = std::move(today); }
    // Client-library mode: the embedded engine's file the archive is made with (the client library's
    // own place unless a test says otherwise).
    void setEmbeddedEngine(QString file) { embeddedEngine_ = std::move(file); }

    // The message that ends an archive, in the interface language; the closing box of a made archive
    // keeps its fixed French text.
    static QString messageOf(const ArchiveJob::Outcome& outcome,
                             const std::function<QString(const QString&)>& text);

    static inline const QString kDoneTitle = QStringLiteral("Message ");
    static inline const QString kDone = QStringLiteral("Archivage Terminer ........");
    // The French texts of the other messages (the window's catalogue translates them).
    static QStringList frenchTexts();

signals:
    void ended(); // after the closing message

private:
    void onFinished(const ArchiveJob::Outcome& outcome);

    QWidget* window_;
    DataModule1& dm_;
    QProgressBar* bar_;
    std::function<QString()> workingFolder_;
    std::function<QString(const QString&)> text_;
    std::function<QDate()> today_ = [] { return QDate::currentDate(); };
    QString embeddedEngine_;
    ArchiveJob job_;
};
