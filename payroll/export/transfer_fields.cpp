/*
 * Builds the lists of fields that can be chosen for the export, each pairing a column name with a
 * caption. The names must match those of the joined row in transfer_query.cpp, where an unknown
 * name is an error. The personnel and wage lists are fixed, while the timesheet list grows with
 * the payroll fields.
 */
#include "payroll/export/transfer_fields.h"

#include "masterdata/organisation/payroll_field.h"

namespace TransferFields {

QList<BordroField> personnel()
{
    return {{QStringLiteral("PKNO"), QStringLiteral("Kart No")},
            {QStringLiteral("SICILNO"), QStringLiteral("Sicil No")},
            {QStringLiteral("AD"), QStringLiteral("Adi")},
            {QStringLiteral("SOYAD"), QStringLiteral("Soyadi")},
            {QStringLiteral("IGTARIH"), QStringLiteral("Ise Giris Tarihi")},
            {QStringLiteral("ICTARIH"), QStringLiteral("Isten Cikis Tarihi")},
            {QStringLiteral("MAAS"), QStringLiteral("Net Maas")}};
}

// Puts the payroll fields between the fixed entry and exit columns and the two closing time
// columns. A field with code 3 becomes SAAT3, so two fields with the same code would name the same
// column.
QList<BordroField> timesheet(const QList<PayrollField>& payrollFields)
{
    QList<BordroField> fields{{QStringLiteral("GIRIS"), QStringLiteral("Gir St")},
                              {QStringLiteral("CIKIS"), QStringLiteral("Cik St")}};
    for (const PayrollField& field : payrollFields)
        fields.append({QStringLiteral("SAAT%1").arg(field.code), field.shortName});
    fields.append({QStringLiteral("CALSURSAAT"), QStringLiteral("Cal.Sur")});
    fields.append({QStringLiteral("TOPSURSAAT"), QStringLiteral("Top St")});
    return fields;
}

QList<BordroField> wage()
{
    return {{QStringLiteral("NCSAAT"), QStringLiteral("NC St")},
            {QStringLiteral("NCGUN"), QStringLiteral("NÇ Gn")},
            {QStringLiteral("NCUCRET"), QStringLiteral("NÇ Ucr")},
            {QStringLiteral("FMSAAT"), QStringLiteral("FM St")},
            {QStringLiteral("FMUCRET"), QStringLiteral("FM Ucr")},
            {QStringLiteral("CALSURSAAT1"), QStringLiteral("Cal Sur")},
            {QStringLiteral("TOPSURSAAT1"), QStringLiteral("Top Sur")}};
}

} // namespace TransferFields
