/*
 * Turns the ticked codes of an organisation filter into text for the user and into an SQL
 * condition. Both functions walk kOrgUnits in the same order and skip a list without a tick. The
 * condition works from the codes alone, while the description looks up each code's name in the
 * loaded lists.
 */
#include "personnel/filters/org_filter.h"

#include <QStringList>

bool OrgFilter::isEmpty() const
{
    for (const QList<qint64>& list : codes) {
        if (!list.isEmpty())
            return false;
    }
    return true;
}

QString orgFilterListCaption(OrgUnit unit)
{
    static const char* const captions[] = {"Grup", "Bölüm", "Görev", "Durum", "Servis", "Firma"};
    return QString::fromUtf8(captions[size_t(unit)]);
}

QString describeOrgFilter(const OrgFilter& filter, const OrgUnitLists& lists)
{
    QStringList parts;
    for (OrgUnit unit : kOrgUnits) {
        QStringList names;
        for (qint64 code : filter.of(unit)) {
            // Stands when the loop below finds no entry: code 7 then reads "(7)".
            QString name = QStringLiteral("(%1)").arg(code);
            for (const OrgUnitEntry& entry : lists[size_t(unit)]) {
                if (entry.code == code) {
                    name = entry.name;
                    break;
                }
            }
            names << name;
        }
        if (!names.isEmpty())
            parts << orgFilterListCaption(unit) + QStringLiteral(": ") + names.join(QStringLiteral(", "));
    }
    return parts.join(QStringLiteral("; "));
}

SqlCondition orgFilterCondition(const OrgFilter& filter, const QString& qualifier)
{
    QList<SqlCondition> parts;
    for (OrgUnit unit : kOrgUnits) {
        const QList<qint64>& codes = filter.of(unit);
        if (codes.isEmpty())
            continue;
        const QString column = qualifiedColumn(qualifier, orgUnitColumn(unit)) + QStringLiteral(" = ?");
        QStringList any;
        SqlCondition part;
        for (qint64 code : codes) {
            any << column;
            part.values << code;
        }
        // Codes 3 and 5 give "(c = ? or c = ?)" with the values 3, 5. The parentheses matter
        // because the lists are joined with "and", which binds tighter than "or".
        part.text = u'(' + any.join(QStringLiteral(" or ")) + u')';
        parts << part;
    }
    return allOf(parts);
}
