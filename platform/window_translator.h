#pragma once

#include "platform/localizer.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

class QObject;
class QWidget;

// The translator of one window: the list of its texts written in French, each with the property it
// fills. Applying a localizer sets every text to its translation and the window's direction.
class WindowTranslator {
public:
    WindowTranslator(QWidget* window, const char* context) : window_(window), context_(context) {}

    // A text property of a control: "windowTitle", "text", "title", "placeholderText", ...
    void add(QObject* object, const char* property, const QString& french);
    // A text set through a function (headers of list columns, menu titles, ...).
    void add(const QString& french, std::function<void(const QString&)> setter);

    void apply(const Localizer& localizer);
    const Localizer* current() const { return current_; }
    const char* context() const { return context_; }
    // The French texts the localizer has no translation for (tests check that none is missing).
    QStringList untranslated(const Localizer& localizer) const;
    // A text of this window translated with the current localizer (messages passed through it).
    QString text(const QString& french) const;

private:
    struct Entry {
        QPointer<QObject> object;
        const char* property = nullptr;
        std::function<void(const QString&)> setter;
        QString french;
    };
    QWidget* window_;
    const char* context_;
    std::vector<Entry> entries_;
    const Localizer* current_ = nullptr;
};
