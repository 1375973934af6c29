/*
 * Limits a line edit's text by characters rather than UTF-16 units. limitCharacters puts a
 * CharacterLimit around the validator the box already has; both counting functions step over a
 * surrogate pair as one character.
 */
#include "platform/character_limit.h"

#include <QLineEdit>
#include <QPointer>
#include <QValidator>

namespace {

class CharacterLimit : public QValidator {
public:
    CharacterLimit(int characters, const QValidator* inner, QObject* parent)
        : QValidator(parent), characters_(characters), inner_(inner) {}

    State validate(QString& input, int& position) const override {
        // The inner validator runs first because it may rewrite the input; the count is of the
        // text it leaves.
        const State inner = inner_ ? inner_->validate(input, position) : Acceptable;
        return characterCount(input) > characters_ ? Invalid : inner;
    }
    void fixup(QString& input) const override {
        if (inner_)
            inner_->fixup(input);
    }

private:
    int characters_;
    QPointer<const QValidator> inner_;
};

} // namespace

int characterCount(const QString& text) {
    int count = 0;
    // A surrogate without its partner counts as one.
    for (int i = 0; i < text.size(); ++i, ++count)
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    return count;
}

QString firstCharacters(const QString& text, int characters) {
    int units = 0;
    // With an emoji between "a" and "b", 2 characters take 1 + 2 = 3 units.
    for (int taken = 0; units < text.size() && taken < characters; ++taken)
        units += text[units].isHighSurrogate() && units + 1 < text.size() && text[units + 1].isLowSurrogate()
                     ? 2
                     : 1;
    return text.left(units);
}

void limitCharacters(QLineEdit* box, int characters) {
    // The box's own limit counts UTF-16 units: room for the longest text, the validator counts characters.
    box->setMaxLength(2 * characters);
    box->setValidator(new CharacterLimit(characters, box->validator(), box));
}
