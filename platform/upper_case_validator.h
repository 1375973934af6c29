#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QValidator>

// Turns letters typed into a box into upper case before its text changes, so the box's change
// handling runs once per keystroke on the upper-case text (Arabic letters have no case). A validator
// the box had goes on checking the upper-case text.
class UpperCaseValidator : public QValidator {
public:
    explicit UpperCaseValidator(QObject* parent, const QValidator* inner = nullptr)
        : QValidator(parent), inner_(inner) {}
    State validate(QString& input, int& position) const override {
        input = input.toUpper();
        return inner_ ? inner_->validate(input, position) : Acceptable;
    }

private:
    QPointer<const QValidator> inner_;
};

// Letters typed into the box come out in upper case, the cursor staying where it was.
inline void forceUpperCase(QLineEdit* box) {
    box->setValidator(new UpperCaseValidator(box, box->validator()));
}
