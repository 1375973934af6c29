#pragma once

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
