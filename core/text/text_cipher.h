#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The program's own reversible cipher for short texts: a key-chained XOR over the
// Windows-1254 bytes, printed with the base64 alphabet, low six bits first, no padding.
// Used for the last-login file and the older form of stored passwords.
namespace TextCipher {

inline constexpr quint16 kMultiplier = 52845;
inline constexpr quint16 kAddend = 22719;

QString EncryptText(const QString& text, quint16 startKey);
QString DecryptText(const QString& printed, quint16 startKey);

QByteArray ChainXorEncrypt(QByteArrayView bytes, quint16 startKey);
QByteArray ChainXorDecrypt(QByteArrayView bytes, quint16 startKey);

// 4 characters per 3 bytes; a last group of 1 or 2 bytes gives 2 or 3 characters.
QString Encode64LowFirst(QByteArrayView bytes);
// Characters outside the alphabet count as its first character; a last group of
// one character gives no byte.
QByteArray Decode64LowFirst(QStringView printed);

// One group of 1 to 3 bytes to 2 to 4 characters (bytes past the third are ignored).
QString EncodeGroup64(QByteArrayView group);
// One group of 2 to 4 characters to 1 to 3 bytes (characters past the fourth are ignored).
QByteArray DecodeGroup64(QStringView group);

} // namespace TextCipher
