#pragma once

#include <QByteArray>
#include <QString>

// Windows-1254 (Turkish) is the byte form of every file other programs read.
QByteArray encodeWindows1254(const QString& text);
QString decodeWindows1254(const QByteArray& bytes);
// Every character has a byte that Windows-1254 defines, so a WIN1254 column can hold the text
// (the bytes 0x81, 0x8D, 0x8E, 0x8F, 0x90, 0x9D and 0x9E decode, but the engine refuses them).
bool isWindows1254Text(const QString& text);
// Bytes that are valid UTF-8 (and not plain ASCII) are taken as UTF-8, anything else as Windows-1254.
QString decodeWindows1254OrUtf8(const QByteArray& bytes);
