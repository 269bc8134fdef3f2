#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QDateTime>
#include <QList>

#include "payroll/export/transfer_workbook.h"

// The bytes of a whole workbook: the sheet's rows, then the persons, as the export writes them.
inline QByteArray workbookOf(const TransferSheet& sheet, const QList<TransferPerson>& persons,
                             const QDateTime& created)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TransferWorkbookWriter workbook(buffer, sheet, created);
    for (const TransferPerson& person : persons)
        workbook.writePerson(person);
    workbook.finish();
    return bytes;
}
