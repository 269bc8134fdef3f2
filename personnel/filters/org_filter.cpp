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
        part.text = u'(' + any.join(QStringLiteral(" or ")) + u')';
        parts << part;
    }
    return allOf(parts);
}
