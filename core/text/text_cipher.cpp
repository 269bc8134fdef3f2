/*
 * Enciphers short texts in three steps: Windows-1254 bytes, a XOR whose key changes after each
 * byte, and printing in groups of 64-letter characters. Deciphering runs the steps backwards with
 * the same start key. The multiplier, addend, alphabet and bit order together fix the stored form,
 * so changing one makes existing texts unreadable.
 */
#include "core/text/text_cipher.h"

#include "core/platform/text_encoding.h"

namespace TextCipher {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of kAlphabet; the two must keep the same order.
int alphabetPosition(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= 'A' && u <= 'Z')
        return u - 'A';
    if (u >= 'a' && u <= 'z')
        return u - 'a' + 26;
    if (u >= '0' && u <= '9')
        return u - '0' + 52;
    if (u == '+')
        return 62;
    if (u == '/')
        return 63;
    return 0;
}

quint16 nextKey(quint16 key, quint8 enciphered)
{
    // The 32-bit product cannot overflow, as (65535 + 255) * 52845 + 22719 stays below 2^32; the
    // cast then keeps the low 16 bits.
    return quint16((quint32(key) + enciphered) * kMultiplier + kAddend);
}

} // namespace

QByteArray ChainXorEncrypt(QByteArrayView bytes, quint16 startKey)
{
    QByteArray out(bytes.size(), Qt::Uninitialized);
    quint16 key = startKey;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const quint8 c = quint8(bytes[i]) ^ quint8(key >> 8);
        out[i] = char(c);
        // The key advances by the enciphered byte, which the decrypting side also has, so both run
        // through the same keys.
        key = nextKey(key, c);
    }
    return out;
}

QByteArray ChainXorDecrypt(QByteArrayView bytes, quint16 startKey)
{
    QByteArray out(bytes.size(), Qt::Uninitialized);
    quint16 key = startKey;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const quint8 c = quint8(bytes[i]);
        out[i] = char(c ^ quint8(key >> 8));
        key = nextKey(key, c);
    }
    return out;
}

QString EncodeGroup64(QByteArrayView group)
{
    const qsizetype n = qMin<qsizetype>(group.size(), 3);
    if (n == 0)
        return QString();
    quint32 v = 0;
    for (qsizetype i = 0; i < n; ++i)
        v |= quint32(quint8(group[i])) << (8 * i);
    QString out;
    out.reserve(n + 1);
    // n bytes need n + 1 characters: the byte 0x71 (113) gives 49 and then 1, printed "xB".
    for (qsizetype i = 0; i <= n; ++i, v >>= 6)
        out += QLatin1Char(kAlphabet[v & 63]);
    return out;
}

QByteArray DecodeGroup64(QStringView group)
{
    const qsizetype m = qMin<qsizetype>(group.size(), 4);
    // One character carries six bits, too few for a byte.
    if (m < 2)
        return QByteArray();
    quint32 v = 0;
    for (qsizetype i = 0; i < m; ++i)
        v |= quint32(alphabetPosition(group[i])) << (6 * i);
    QByteArray out;
    out.reserve(m - 1);
    // "xB" gives 49 + 1 * 64 = 113, one byte; bits left above the last whole byte are dropped.
    for (qsizetype i = 0; i < m - 1; ++i, v >>= 8)
        out += char(v & 0xFF);
    return out;
}

QString Encode64LowFirst(QByteArrayView bytes)
{
    QString out;
    out.reserve(bytes.size() / 3 * 4 + 3);
    for (qsizetype i = 0; i < bytes.size(); i += 3)
        out += EncodeGroup64(bytes.sliced(i, qMin<qsizetype>(3, bytes.size() - i)));
    return out;
}

QByteArray Decode64LowFirst(QStringView printed)
{
    QByteArray out;
    out.reserve(printed.size() / 4 * 3 + 2);
    for (qsizetype i = 0; i < printed.size(); i += 4)
        out += DecodeGroup64(printed.sliced(i, qMin<qsizetype>(4, printed.size() - i)));
    return out;
}

QString EncryptText(const QString& text, quint16 startKey)
{
    return Encode64LowFirst(ChainXorEncrypt(encodeWindows1254(text), startKey));
}

QString DecryptText(const QString& printed, quint16 startKey)
{
    return decodeWindows1254(ChainXorDecrypt(Decode64LowFirst(printed), startKey));
}

} // namespace TextCipher
