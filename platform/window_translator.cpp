/*
 * Keeps a window's French texts and, at each apply, passes their translations to a property or a
 * setter; the French text itself is the lookup key.
 */
#include "platform/window_translator.h"

#include <QVariant>
#include <QWidget>

void WindowTranslator::add(QObject* object, const char* property, const QString& french) {
    entries_.push_back({object, property, {}, french});
}

void WindowTranslator::add(const QString& french, std::function<void(const QString&)> setter) {
    entries_.push_back({nullptr, nullptr, std::move(setter), french});
}

void WindowTranslator::apply(const Localizer& localizer) {
    // Set before the entries are walked, since a setter may call text(). Only the address is kept:
    // the localizer must stay alive.
    current_ = &localizer;
    localizer.apply(window_);
    // An entry whose object was destroyed is skipped; a setter has no such guard.
    for (const Entry& e : entries_) {
        const QString translated = localizer.text(context_, e.french);
        if (e.setter)
            e.setter(translated);
        else if (e.object)
            e.object->setProperty(e.property, translated);
    }
}

QStringList WindowTranslator::untranslated(const Localizer& localizer) const {
    QStringList missing;
    for (const Entry& e : entries_)
        if (!localizer.hasTranslation(context_, e.french))
            missing << e.french;
    return missing;
}

QString WindowTranslator::text(const QString& french) const {
    return current_ ? current_->text(context_, french) : french;
}
