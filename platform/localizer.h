#pragma once

#include "platform/language.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <memory>
#include <vector>

class QTranslator;
class QWidget;

// One culture of the interface: French (fr-FR) or Arabic (ar-DZ). It maps a window's French texts to
// the culture's texts through the catalogue (translations/*.ts, one context per window), gives the
// reading direction and the formats of amounts and dates.
class Localizer {
public:
    explicit Localizer(Language language);
    ~Localizer();
    Localizer(const Localizer&) = delete;
    Localizer& operator=(const Localizer&) = delete;

    Language language() const { return language_; }
    QString name() const {
        return language_ == Language::Arabic ? QStringLiteral("AR") : QStringLiteral("Fr");
    }
    const QLocale& locale() const { return locale_; }
    Qt::LayoutDirection direction() const;

    // The text of the window `context` in this culture; the French text itself when the catalogue has
    // no translation (and always for French).
    QString text(const char* context, const QString& french) const;
    bool hasTranslation(const char* context, const QString& french) const;

    // "0.00" with the culture's decimal separator; kept left to right inside Arabic text.
    QString amount(double value) const;
    // The culture's short date; empty for a null date.
    QString date(const QDate& date) const;
    // Direction and locale of a window and its children; the application's title and Qt's own texts
    // follow.
    void apply(QWidget* window) const;
    // The application's name (QCoreApplication::applicationName) in the culture last applied: the
    // title of the message boxes.
    static QString applicationTitle();

private:
    Language language_;
    QLocale locale_;
    std::vector<std::unique_ptr<QTranslator>> catalogue_;
};

// Keeps the application's direction, Qt's catalogue and title as they were when made and puts them
// back when destroyed: a window shown in another language than the one it was opened from leaves the
// message boxes of that one as they were.
class ApplicationDirectionKeeper {
public:
    ApplicationDirectionKeeper();
    ~ApplicationDirectionKeeper();
    ApplicationDirectionKeeper(const ApplicationDirectionKeeper&) = delete;
    ApplicationDirectionKeeper& operator=(const ApplicationDirectionKeeper&) = delete;

private:
    Qt::LayoutDirection kept_;
    QString keptCatalogue_;
    QString keptTitle_;
};

// A localizer pair, as owned by the main window and by the login window.
struct LocalizerPair {
    Localizer AR{Language::Arabic};
    Localizer Fr{Language::French};
    const Localizer& of(Language language) const { return language == Language::Arabic ? AR : Fr; }
};
