#include "payroll/export/transfer_rows.h"

#include <QHash>

#include "payroll/export/cell_text.h"

namespace {

const QString kDaySeparator = QStringLiteral(" / ");

QList<int> columnsOf(const ResultSet& rows, const QList<BordroField>& fields)
{
    QList<int> columns;
    for (const BordroField& field : fields)
        columns << rows.column(field.name);
    return columns;
}

QStringList textsOf(const ResultSet& rows, int row, const QList<int>& columns)
{
    QStringList texts;
    for (int column : columns)
        texts << cellValueText(rows.value(row, column));
    return texts;
}

void mergeDay(QStringList& day, const QStringList& more)
{
    for (qsizetype i = 0; i < day.size() && i < more.size(); ++i) {
        if (more[i].isEmpty())
            continue;
        day[i] = day[i].isEmpty() ? more[i] : day[i] + kDaySeparator + more[i];
    }
}

} // namespace

void fillTransferPersons(TransferSheet& sheet, const ResultSet& rows,
                         const std::function<void(int rowsDone)>& progress)
{
    const int card = rows.column(QStringLiteral("PKNO"));
    const int date = rows.column(QStringLiteral("TARIH"));
    const QList<int> personnel = columnsOf(rows, sheet.personnel);
    const QList<int> timesheet = columnsOf(rows, sheet.timesheet);
    const QList<int> wage = columnsOf(rows, sheet.wage);

    sheet.persons.clear();
    QHash<QString, qsizetype> personOfCard;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString cardText = rows.value(r, card).toString();
        auto found = personOfCard.constFind(cardText);
        if (found == personOfCard.constEnd()) {
            found = personOfCard.insert(cardText, sheet.persons.size());
            sheet.persons.append({cardText, textsOf(rows, r, personnel), {}, {}});
        }
        TransferPerson& person = sheet.persons[*found];
        person.wage = textsOf(rows, r, wage);

        const int day = int(sheet.from.daysTo(rows.value(r, date).toDateTime().date()));
        if (day >= 0 && day < sheet.dayCount()) {
            const QStringList texts = textsOf(rows, r, timesheet);
            auto existing = person.days.find(day);
            if (existing == person.days.end())
                person.days.insert(day, texts);
            else
                mergeDay(*existing, texts);
        }
        if (progress)
            progress(r + 1);
    }
}
