/*
 * Turns a database error into the sentence the user reads. french() tries the registered rules,
 * then the error's kind, and last the engine's text without its frame lines. shown() passes the
 * French result through the Arabic texts when the application reads right to left.
 */
#include "platform/error_wording.h"

#include "platform/localizer.h"

#include <QApplication>
#include <QStringList>
#include <vector>

namespace error_wording {

namespace {

std::vector<Rule>& rules() {
    // A local static exists from its first use, so rules can be added even during static
    // initialisation.
    static std::vector<Rule> list;
    return list;
}

// The engine's lines without the procedure's frame: "-At procedure ..." and "exception N".
QString withoutFrame(const QString& text) {
    QStringList kept;
    for (QString line : text.split('\n')) {
        line = line.trimmed();
        // The dash goes first, so that "-At procedure P" is recognised by the tests below.
        if (line.startsWith('-'))
            line.remove(0, 1);
        if (line.isEmpty() || line.startsWith(QLatin1String("At procedure")) ||
            line.startsWith(QLatin1String("At trigger")) || line.startsWith(QLatin1String("At block")) ||
            line.startsWith(QLatin1String("exception ")))
            continue;
        kept << line;
    }
    // If every line was frame, the whole text is better than an empty message.
    return kept.isEmpty() ? text : kept.join('\n');
}

} // namespace

void addRule(Rule rule) {
    rules().push_back(std::move(rule));
}

QString french(const fb::Error& error) {
    // The first rule with an answer wins, so the order of registration matters.
    for (const Rule& rule : rules())
        if (auto sentence = rule(error))
            return *sentence;
    switch (error.kind()) {
    case fb::Error::Kind::ConnectionLost:
        return kConnectionLost;
    case fb::Error::Kind::LockConflict:
        return error.message().isEmpty() ? kRowBusy : error.message();
    case fb::Error::Kind::UserException:
    case fb::Error::Kind::NothingChanged:
        if (!error.message().isEmpty())
            return error.message();
        // Without a message of its own, the error falls through to the engine's text.
        break;
    default:
        break;
    }
    return withoutFrame(error.text());
}

QString shown(const QString& frenchText) {
    if (QApplication::layoutDirection() != Qt::RightToLeft)
        return frenchText;
    static const Localizer arabic(Language::Arabic);
    return arabic.text("Messages", frenchText);
}

QString shown(const fb::Error& error) {
    return shown(french(error));
}

} // namespace error_wording
