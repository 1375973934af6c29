#pragma once

#include <QString>
#include <stdexcept>

namespace fb {

// A failure of the database or of the client library, carrying the engine's own text and what kind
// of failure it was, read from the engine's status (not from its wording).
class Error : public std::runtime_error {
public:
    enum class Kind {
        Other,
        ConnectionLost, // the server or the network went away; the attachment is of no more use
        LockConflict,   // another transaction holds the row (waited for, or changed it meanwhile)
        UserException,  // an EXCEPTION raised by a procedure or trigger: name() and message()
        ForeignKey,     // a foreign key refused the change: name() is the constraint's
        NothingChanged, // a change that found no row to change (raised by callers, not the engine)
    };

    explicit Error(const QString& text, Kind kind = Kind::Other, QString name = {}, QString message = {},
                   bool missingTarget = false)
        : std::runtime_error(text.toStdString()), text_(text), kind_(kind), name_(std::move(name)),
          message_(std::move(message)), missingTarget_(missingTarget) {}
    const QString& text() const { return text_; }
    Kind kind() const { return kind_; }
    // The exception's or the constraint's name, as declared in the database.
    const QString& name() const { return name_; }
    // A user exception's own message, without the engine's frame around it.
    const QString& message() const { return message_; }
    // ForeignKey: the change named a row that does not exist (rather than removing one still named).
    bool missingTarget() const { return missingTarget_; }

private:
    QString text_;
    Kind kind_;
    QString name_;
    QString message_;
    bool missingTarget_;
};

} // namespace fb
