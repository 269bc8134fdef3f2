/*
 * Lists the work groups and stores, changes and deletes them. Each write runs its checks and its
 * statements inside the same runAction call, and a refusal returns before the first write. The
 * answer tells the caller what happened: a Check from insert and change, a list of uses from
 * remove.
 */
#include "masterdata/worktime/work_group_store.h"

#include "core/data/data_module.h"
#include "core/db/result_set.h"
#include "masterdata/worktime/work_group.h"

namespace {

WorkGroups::Check checkOf(NameCheck name, const WorkGroup& group)
{
    if (name == NameCheck::Empty)
        return WorkGroups::Check::EmptyName;
    if (name == NameCheck::Taken)
        return WorkGroups::Check::NameTaken;
    // A null TSAAT or GSAAT is read as 0 too, so 0 stands for a missing time.
    if (group.periodMinutes == 0 || group.dailyMinutes == 0)
        return WorkGroups::Check::MissingWorkingTime;
    return WorkGroups::Check::Ok;
}

} // namespace

namespace WorkGroups {

const QList<DefinitionUse>& uses()
{
    static const QList<DefinitionUse> list{{"DONEM", "GRUP", QStringLiteral("Dönem tanımları")}};
    return list;
}

QList<WorkGroup> list(TDmod& dmod)
{
    const ResultSet rows = dmod.read(Definitions::listStatement(kTable));
    QList<WorkGroup> groups;
    for (int r = 0; r < rows.rowCount(); ++r)
        groups.append(WorkGroup::fromRow(rows, r));
    return groups;
}

Check insert(TDmod& dmod, const WorkGroup& group)
{
    return dmod.runAction([&](Transaction& t) {
        const Check check = checkOf(Definitions::checkNewName(t, kTable, group.name), group);
        if (check == Check::Ok)
            Definitions::insertWithNextKey(t, kTable, group.columnValues());
        return check;
    });
}

Check change(TDmod& dmod, qint64 code, const QString& currentName, const WorkGroup& group)
{
    return dmod.runAction([&](Transaction& t) {
        // currentName is the name stored so far, so that a group saved under its own name does not
        // count as taken.
        const Check check = checkOf(Definitions::checkChangedName(t, kTable, group.name, currentName), group);
        if (check == Check::Ok)
            Definitions::updateRow(t, kTable, code, group.columnValues());
        return check;
    });
}

QStringList remove(TDmod& dmod, qint64 code)
{
    return dmod.runAction([&](Transaction& t) {
        QStringList found = Definitions::usesOf(t, uses(), code);
        // A group in use returns here, before anything is deleted; an empty list tells the caller
        // that the delete went through.
        if (!found.isEmpty())
            return found;
        Definitions::deleteRow(t, kTable, code);
        Definitions::deleteRowsWhere(t, QStringLiteral("PLANA"), QStringLiteral("GKOD"), code);
        Definitions::deleteRowsWhere(t, QStringLiteral("PLANG"), QStringLiteral("GKOD"), code);
        // Persons outlive their group: their rows stay, with GRUP set to null so that they do not
        // name a deleted code.
        Definitions::updateRowsWhere(t, QStringLiteral("KIMLIK"), {{QStringLiteral("GRUP"), QVariant()}},
                                     QStringLiteral("GRUP"), code);
        return found;
    });
}

} // namespace WorkGroups
