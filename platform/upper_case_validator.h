#pragma once

#include <QLineEdit>
#include <QValidator>

// Turns letters typed into a box into upper case before its text changes, so the box's change
// handling runs once per keystroke on the upper-case text (Arabic letters have no case).
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

// Letters typed into the box come out in upper case, the cursor staying where it was.
inline void forceUpperCase(QLineEdit* box) {
    box->setValidator(new UpperCaseValidator(box));
}
