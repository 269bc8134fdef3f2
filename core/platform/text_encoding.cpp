#include "core/platform/text_encoding.h"

#include <QStringDecoder>
#include <QStringEncoder>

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

QString decodeWindows1254OrUtf8(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString asUtf8 = utf8.decode(bytes);
    if (!utf8.hasError())
        return asUtf8;
    return decodeWindows1254(bytes);
}
