#include "platform/localizer.h"

#include "platform/reading_side.h"
#include "platform/text_isolation.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>
#include <QWidget>

namespace {

// What the last applied culture set for the whole application.
struct Applied {
    QString qtCatalogue; // name of the locale of Qt's installed catalogue
    QString title;       // the application's title
};
Applied& applied() {
    static Applied state;
    return state;
}

// Qt's own texts (the standard buttons "OK", "Cancel", "Yes", "No", the calendar's, ...) in the
// interface language: Qt's catalogue of that language, installed for the whole application.
void useQtCatalogue(const QLocale& locale) {
    static QTranslator* installed = nullptr;
    if (!qApp || applied().qtCatalogue == locale.name())
        return;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
        installed = nullptr;
    }
    applied().qtCatalogue = locale.name();
    auto* catalogue = new QTranslator(qApp);
    if (catalogue->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(catalogue);
        installed = catalogue;
    } else {
        delete catalogue;
    }
}

} // namespace

Localizer::Localizer(Language language)
    : language_(language), locale_(language == Language::Arabic ? QLocale(QLocale::Arabic, QLocale::Algeria)
                                                                : QLocale(QLocale::French, QLocale::France)) {
    if (language != Language::Arabic)
        return;
    const QDir folder(QStringLiteral(":/i18n"));
    for (const QString& file : folder.entryList({QStringLiteral("*.qm")}, QDir::Files, QDir::Name)) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(folder.filePath(file)))
            catalogue_.push_back(std::move(translator));
    }
}

Localizer::~Localizer() = default;

Qt::LayoutDirection Localizer::direction() const {
    return language_ == Language::Arabic ? Qt::RightToLeft : Qt::LeftToRight;
}

bool Localizer::hasTranslation(const char* context, const QString& french) const {
    const QByteArray source = french.toUtf8();
    for (const auto& t : catalogue_)
        if (!t->translate(context, source.constData()).isEmpty())
            return true;
    return false;
}

QString Localizer::text(const char* context, const QString& french) const {
    const QByteArray source = french.toUtf8();
    for (const auto& t : catalogue_) {
        const QString translated = t->translate(context, source.constData());
        if (!translated.isEmpty())
            return translated;
    }
    return french;
}

QString Localizer::amount(double value) const {
    // Western digits and no grouping in both cultures, as on the shop's printed vouchers.
    QString text = QString::number(value == 0.0 ? 0.0 : value, 'f', 2);
    if (text == QLatin1String("-0.00"))
        text = QStringLiteral("0.00");
    text.replace('.', locale_.decimalPoint());
    // Isolated left to right in Arabic: digits and sign keep their order.
    return language_ == Language::Arabic ? text_isolation::leftToRight(text) : text;
}

QString Localizer::date(const QDate& d) const {
    if (!d.isValid())
        return {};
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

QString Localizer::applicationTitle() {
    const QString& title = applied().title;
    return title.isEmpty() ? QApplication::applicationDisplayName() : title;
}

ApplicationDirectionKeeper::ApplicationDirectionKeeper()
    : kept_(QApplication::layoutDirection()), keptCatalogue_(applied().qtCatalogue),
      keptTitle_(applied().title) {}

ApplicationDirectionKeeper::~ApplicationDirectionKeeper() {
    QApplication::setLayoutDirection(kept_);
    if (!keptCatalogue_.isEmpty())
        useQtCatalogue(QLocale(keptCatalogue_));
    applied().title = keptTitle_;
}

void Localizer::apply(QWidget* window) const {
    window->setLayoutDirection(direction());
    window->setLocale(locale_);
    alignBoxesToReadingSide(window, direction());
    useQtCatalogue(locale_);
    applied().title = text("Application", QCoreApplication::applicationName());
    // Message boxes, prompts and menus are windows of their own: they take the application's direction.
    QApplication::setLayoutDirection(direction());
}
