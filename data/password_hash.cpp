/*
 * Makes and checks password hashes with libsodium, whose result text carries its own salt and cost
 * settings, so verify needs nothing but that text and the password.
 */
#include "data/password_hash.h"

#include "platform/firebird/fb_error.h"

#include <sodium.h>

namespace password_hash {

namespace {
void initialise() {
    // Runs once and keeps its result: 0 and 1 (already initialised) both pass, while after a
    // failure every later call throws too.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw fb::Error(QStringLiteral("The password library could not be initialised"));
}
} // namespace

QString hash(const QString& password) {
    initialise();
    const QByteArray bytes = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, bytes.constData(), size_t(bytes.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw fb::Error(QStringLiteral("Not enough memory to protect the password"));
    return QString::fromLatin1(out);
}

bool verify(const QString& storedHash, const QString& password) {
    // Text without the hash prefix, empty text included, is refused and never compared as a clear
    // password.
    if (!isHash(storedHash))
        return false;
    initialise();
    const QByteArray stored = storedHash.toLatin1();
    const QByteArray bytes = password.toUtf8();
    return crypto_pwhash_str_verify(stored.constData(), bytes.constData(), size_t(bytes.size())) == 0;
}

bool isHash(const QString& stored) {
    return stored.startsWith(QLatin1String("$argon2"));
}

} // namespace password_hash
