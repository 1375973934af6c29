#pragma once

#include <QString>
#include <stdexcept>

namespace fb {

// A failure of the database or of the client library, carrying the engine's own text.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

} // namespace fb
