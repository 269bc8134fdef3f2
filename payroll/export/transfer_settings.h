#pragma once

#include <QList>
#include <QString>

#include "payroll/export/transfer_fields.h"

// Transfer\xml.ini: the export file name and the three chosen field lists.
//
//   [xml] FileName, KimlikCount, PuantajCount, Ucretcount (the number of entries less one)
//   [Kimlik] [Puantaj] [Ucret] FieldName<i>, FieldDefination<i> for i from 0 to the count
//
// An empty list is written as count 0 with an empty entry 0, and an empty entry 0 alone
// reads back as an empty list.
struct XmlTransferSettings {
    QString fileName;
    QList<BordroField> kimlik;
    QList<BordroField> puantaj;
    QList<BordroField> ucret;

    bool operator==(const XmlTransferSettings&) const = default;
};

// "<root>/Transfer/xml.ini".
QString xmlSettingsPath(const QString& programRoot);

// A missing file gives empty lists and an empty file name; false only when the file exists
// and cannot be read.
bool loadXmlSettings(const QString& path, XmlTransferSettings& settings);
// Keeps what else the file holds; written aside and renamed. False when it cannot be written.
bool saveXmlSettings(const QString& path, const XmlTransferSettings& settings);
