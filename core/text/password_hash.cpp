/*
 * Makes and checks Argon2id password hashes with libsodium, and checks passwords stored in the
 * reversible cipher form by enciphering the typed one and comparing the results. Each path that
 * needs libsodium first passes through its one-time start, and fails closed when that fails.
 */
#include "core/text/password_hash.h"

#include <cstring>

#include <QByteArray>

#include <sodium.h>

#include "core/text/text_cipher.h"

namespace {

bool sodiumReady()
{
    // sodium_init() gives 1 when already started, which counts as ready; only a negative result is
    // failure.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

QString hashPassword(const QString& password)
{
    if (!sodiumReady())
        return QString();
    const QByteArray bytes = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, bytes.constData(), quint64(bytes.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return QString();
    return QString::fromLatin1(hash);
}

bool isPasswordHash(const QString& text)
{
    return text.startsWith(QLatin1String("$argon2id$"));
}

bool verifyPassword(const QString& stored, const QString& typed)
{
    if (!isPasswordHash(stored) || !sodiumReady())
        return false;
    const QByteArray text = stored.toLatin1();
    // The buffer must keep room for the ending zero that the zero-filled array supplies.
    if (text.size() >= crypto_pwhash_STRBYTES)
        return false;
    char hash[crypto_pwhash_STRBYTES] = {};
    std::memcpy(hash, text.constData(), size_t(text.size()));
    const QByteArray bytes = typed.toUtf8();
    return crypto_pwhash_str_verify(hash, bytes.constData(), quint64(bytes.size())) == 0;
}

bool cipherPasswordMatches(const QString& stored, const QString& typed, quint16 key)
{
    if (stored.isEmpty() || !sodiumReady())
        return false;
    const QByteArray expected = stored.toUtf8();
    const QByteArray given = TextCipher::EncryptText(typed, key).toUtf8();
    // sodium_memcmp takes one length for both buffers, so unequal sizes are settled first.
    if (expected.size() != given.size())
        return false;
    return sodium_memcmp(expected.constData(), given.constData(), size_t(given.size())) == 0;
}
