#pragma once

#include <QByteArray>
#include <QString>

// Windows-1254 (Turkish) is the byte form of every file other programs read.
QByteArray encodeWindows1254(const QString& text);
QString decodeWindows1254(const QByteArray& bytes);
// Bytes that are valid UTF-8 (and not plain ASCII) are taken as UTF-8, anything else as Windows-1254.
QString decodeWindows1254OrUtf8(const QByteArray& bytes);
