#pragma once

#include <QString>

class QXmlStreamReader;

// The XML reader's error in Turkish, whether or not a translation of Qt is loaded: the
// reader's own message where this program knows it, otherwise the kind of the error. The
// place (line, column) is the caller's to add.
QString xmlErrorText(const QXmlStreamReader& xml);
