#pragma once

#include <QString>

// Salted, slow password hashes (argon2id); the text stored never reveals the password.
namespace password_hash {

QString hash(const QString& password);
bool verify(const QString& storedHash, const QString& password);
// True when the stored text is a hash this module made (as opposed to a password kept in clear).
bool isHash(const QString& stored);

} // namespace password_hash
