/*
 * Converts between QString and Windows-1254 bytes, and tests whether a text or a byte sequence
 * fits an encoding by converting it and looking at the converter's error flag.
 */
#include "core/platform/text_encoding.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

QByteArray encodeWindows1254(const QString& text)
{
    QStringEncoder encoder("windows-1254");
    return encoder.encode(text);
}

QString decodeWindows1254(const QByteArray& bytes)
{
    QStringDecoder decoder("windows-1254");
    return decoder.decode(bytes);
}

bool isWindows1254Text(const QString& text)
{
    static const QByteArray undefined = QByteArrayLiteral("\x81\x8D\x8E\x8F\x90\x9D\x9E");
    QStringEncoder encoder("windows-1254");
    const QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        return false;
    return std::none_of(bytes.begin(), bytes.end(), [](char b) { return undefined.contains(b); });
}

QString decodeWindows1254OrUtf8(const QByteArray& bytes)
{
    // Stateless makes a sequence cut off at the end an error; otherwise the decoder would wait for
    // more bytes and report none.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString asUtf8 = utf8.decode(bytes);
    if (!utf8.hasError())
        return asUtf8;
    return decodeWindows1254(bytes);
}
