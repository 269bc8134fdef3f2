/*
 * Loads what the wage run computes from and hands it over in plain structs, leaving the adding up
 * to SQL. The run data must be read first, because its fields shape the sums statement of
 * WagePersonReader and its dates pick the period rows. For each person, read() then joins the rows
 * held in hashes with the results of two prepared statements. The sums are told apart by column
 * position alone, so the select list and the code that unpacks it must change together.
 */
#include "payroll/wages/wage_reader.h"

#include "core/db/index_plan.h"
#include "core/db/result_set.h"
#include "core/db/sql_name.h"
#include "core/db/transaction.h"
#include "masterdata/organisation/payroll_field.h"

namespace {

// The fixed sums of a person's PUANTAJ rows, in the order of WageTimesheetSums.
const char* const kTimesheetSums[] = {"DEVAMSIZLIKD", "DEVCEZAD", "EKSIKD",  "EKCEZAD", "GECD",
                                      "GECCEZAD",     "ERKEND",   "ERCEZAD", "GIRCIK",  "SSKD",
                                      "DEVAMSIZLIKG", "EKSIKG",   "GECG",    "ERKENG"};
// Taken from the list itself, 14 at present; the sums of the payroll fields start at this column.
constexpr int kFixedSums = int(std::size(kTimesheetSums));

int intOf(const Statement& s, int column)
{
    // A sum over no rows, or over nulls only, is null in SQL and counts as 0 here.
    return int(s.getInt(column).value_or(0));
}

int intOf(const ResultSet& rows, int row, int column)
{
    const QVariant v = rows.value(row, column);
    return v.isNull() ? 0 : int(v.toLongLong());
}

// One statement for every sum: the fixed sums, DAKIKA<k> and GUN<k> of each field in KOD
// order, CALSURDAK and TOPSURDAK.
QString timesheetSumsText(Transaction& transaction, const PayrollFieldSet& fields)
{
    QStringList sums;
    for (const char* column : kTimesheetSums)
        sums << QStringLiteral("sum(%1)").arg(QLatin1String(column));
    // Two columns per field, minutes before days; read() steps through them in pairs in the same
    // field order.
    for (int i = 0; i < fields.size(); ++i) {
        sums << QStringLiteral("sum(%1)").arg(SqlName::withCode(QStringLiteral("DAKIKA"), fields.codeAt(i)));
        sums << QStringLiteral("sum(%1)").arg(SqlName::withCode(QStringLiteral("GUN"), fields.codeAt(i)));
    }
    sums << QStringLiteral("sum(CALSURDAK)") << QStringLiteral("sum(TOPSURDAK)");
    return QStringLiteral("select ") + sums.join(QStringLiteral(", ")) + personTimesheetRowsText(transaction);
}

PayrollFieldSet readFields(Transaction& transaction)
{
    const ResultSet rows = Sql::query(transaction, QStringLiteral("select * from BORDRO order by KOD"));
    QList<PayrollField> fields;
    for (int r = 0; r < rows.rowCount(); ++r)
        fields.append(PayrollField::fromRow(rows, r));
    return PayrollFieldSet(fields);
}

} // namespace

QString personTimesheetRowsText(Transaction& transaction)
{
    // The three marks are the statement's only ones, since the select list put before this text
    // has none; read() therefore sets them as parameters 0 to 2.
    return QStringLiteral(" from PUANTAJ where PKNO = ? and TARIH between ? and ?") +
           indexPlan(transaction, QStringLiteral("PUANTAJ"), {QStringLiteral("PUANTAJ_PKNO_TARIH")});
}

WageRunData readWageRunData(Transaction& transaction, const QDate& startDate, const QDate& endDate)
{
    WageRunData run;
    run.startDate = startDate;
    run.endDate = endDate;
    run.fields = readFields(transaction);
    run.penalties = loadPenaltyFields(transaction);
    run.rounding = loadResultRounding(transaction);
    const ResultSet kinds =
        Sql::query(transaction, QStringLiteral("select EXTURID from EXTUR order by EXTURID"));
    for (int r = 0; r < kinds.rowCount(); ++r)
        run.extraKinds.append(kinds.value(r, 0).toLongLong());
    return run;
}

QList<WagePerson> readWagePersons(Transaction& transaction, const SqlCondition& condition)
{
    Statement select(
        transaction,
        QStringLiteral("select PKNO, IGTARIH, ICTARIH, GRUP, BOLUM, MAAS, MSUCRET, GYEMUCRET, GYUCRET "
                       "from KIMLIK") +
            condition.whereClause() + QStringLiteral(" order by PKNO"));
    // The condition holds the only marks of this statement, so its values must stand in the order
    // of the marks in its where clause.
    select.bindAll(condition.values);
    select.execute();
    QList<WagePerson> persons;
    while (select.fetch()) {
        WagePerson p;
        // Null columns lose their null here: a card becomes an empty string, a date an invalid
        // QDate, an amount 0. Group and department stay optional, so a person without a group is
        // not taken for one in group 0.
        p.person.card = select.getText(0).value_or(QString());
        p.person.hireDate = select.getDate(1).value_or(QDate());
        p.person.leavingDate = select.getDate(2).value_or(QDate());
        p.person.group = select.getInt(3);
        p.person.department = select.getInt(4);
        p.pay.salary = select.getDouble(5).value_or(0);
        p.pay.overtimeHourly = select.getDouble(6).value_or(0);
        p.pay.mealPerDay = select.getDouble(7).value_or(0);
        p.pay.travelPerDay = select.getDouble(8).value_or(0);
        persons.append(p);
    }
    return persons;
}

// Keeps a reference to the run data, which must therefore outlive the reader. Its fields must not
// change afterwards either: the select list is built from them once, while read() asks for their
// number again for each person to find its columns.
WagePersonReader::WagePersonReader(Transaction& transaction, const WageRunData& run)
    : m_run(run), m_timesheet(transaction, timesheetSumsText(transaction, run.fields)),
      m_extras(transaction, QStringLiteral("select EXTURID, sum(MIKTAR) from EXUCRET "
                                           "where PERID = ? and ISTAR between ? and ? "
                                           "group by EXTURID"))
{
    const ResultSet groups = Sql::query(transaction, QStringLiteral("select KOD, TSAAT from GRUP"));
    for (int r = 0; r < groups.rowCount(); ++r) {
        const QVariant minutes = groups.value(r, 1);
        // A group whose TSAAT is null is entered with 0, whereas a code without a GRUP row gets no
        // entry and leaves the person's groupPeriodMinutes at its default.
        m_groupMinutes.insert(groups.value(r, 0).toLongLong(),
                              minutes.isNull() ? std::optional<int>(0) : std::optional<int>(minutes.toInt()));
    }

    // Of two rows of a group for the period the one with the lower code counts.
    const ResultSet periods = Sql::query(
        transaction,
        QStringLiteral("select GRUP, KOD, ACESAAT, SSKACE, EBALAN, ACFSAAT, SSKACF, CBALAN from DONEM "
                       "where BASTAR = ? and BITTAR = ? and GRUP is not null order by KOD"),
        {run.startDate, run.endDate});
    for (int r = 0; r < periods.rowCount(); ++r) {
        // Rows arrive in KOD order, so the first one met for a group has the lowest code and later
        // ones are skipped.
        const qint64 group = periods.value(r, 0).toLongLong();
        if (m_adjustments.contains(group))
            continue;
        WagePeriodAdjustment a;
        a.code = periods.value(r, 1).toLongLong();
        a.shortageMinutes = intOf(periods, r, 2);
        a.shortageDays = intOf(periods, r, 3);
        a.shortageField = intOf(periods, r, 4);
        a.surplusMinutes = intOf(periods, r, 5);
        a.surplusDays = intOf(periods, r, 6);
        a.surplusField = intOf(periods, r, 7);
        m_adjustments.insert(group, a);
    }

    // Both dates must equal those of the run: payments stored for a whole month are not found by a
    // run over its first half. The same holds for the DONEM rows above.
    const ResultSet payments = Sql::query(
        transaction,
        QStringLiteral("select PKNO, NODENEN, FMODENEN from ODEME where BASTAR = ? and BITTAR = ?"),
        {run.startDate, run.endDate});
    for (int r = 0; r < payments.rowCount(); ++r)
        m_payments.insert(payments.value(r, 0).toString(),
                          {payments.value(r, 1).toDouble(), payments.value(r, 2).toDouble()});
}

WagePersonSums WagePersonReader::read(const WagePerson& person, const QDate& from, const QDate& to)
{
    WagePersonSums sums;
    sums.person = person.person;
    sums.pay = person.pay;
    // A person without a group, or whose group has no row, keeps the default minutes and
    // adjustment.
    if (const std::optional<qint64> group = person.person.group) {
        if (const auto it = m_groupMinutes.constFind(*group); it != m_groupMinutes.constEnd())
            sums.groupPeriodMinutes = *it;
        if (const auto it = m_adjustments.constFind(*group); it != m_adjustments.constEnd())
            sums.adjustment = *it;
    }
    // A card without a payment row gets a default WagePayment.
    sums.payment = m_payments.value(person.person.card);
    // Pay, group values and payment are already set at this point, so an empty range drops only
    // the timesheet sums and the extras.
    if (!from.isValid() || !to.isValid() || from > to)
        return sums;

    m_timesheet.setText(0, person.person.card).setDay(1, from).setDay(2, to);
    m_timesheet.execute();
    // Sums without a "group by" give one row even when no timesheet row matches; such a person
    // gets zeros and still one entry per payroll field.
    if (m_timesheet.fetch()) {
        WageTimesheetSums& t = sums.timesheet;
        // Must follow the order of kTimesheetSums. The array takes its size from that list, so a
        // name added there without a pointer here leaves a null pointer that the loop below would
        // write through.
        int* const fixed[kFixedSums] = {
            &t.absence,     &t.absencePenalty, &t.missing,      &t.missingPenalty, &t.late,
            &t.latePenalty, &t.early,          &t.earlyPenalty, &t.daysWithPunch,  &t.sskDays,
            &t.absenceDays, &t.missingDays,    &t.lateDays,     &t.earlyDays};
        for (int c = 0; c < kFixedSums; ++c)
            *fixed[c] = intOf(m_timesheet, c);
        int c = kFixedSums;
        // Field i has its minutes in column 14 + 2i and its days in the next. With three fields c
        // ends at 20, where CALSURDAK stands, followed by TOPSURDAK in 21.
        for (int i = 0; i < m_run.fields.size(); ++i, c += 2)
            t.fields.append({intOf(m_timesheet, c), intOf(m_timesheet, c + 1)});
        t.required = intOf(m_timesheet, c);
        t.presence = intOf(m_timesheet, c + 1);
    }

    // PERID holds the card number as a number: a card that is no number has no items.
    bool numeric = false;
    // The card is compared by its numeric value, so leading zeros do not count: card "0042" looks
    // up PERID 42.
    const qint64 id = person.person.card.trimmed().toLongLong(&numeric);
    if (numeric) {
        m_extras.setInt(0, id).setDay(1, from).setDay(2, to);
        m_extras.execute();
        // One row per kind that has items in the range. Items without a kind form a null group,
        // which is left out, and a null total counts as 0.
        while (m_extras.fetch())
            if (const std::optional<qint64> kind = m_extras.getInt(0))
                sums.extras.append({*kind, m_extras.getDouble(1).value_or(0)});
    }
    return sums;
}
