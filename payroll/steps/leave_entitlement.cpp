/*
 * Turns the typed leave settings into numbers, applies them to every employed person and hands the
 * result on in two forms. ruleOf parses the settings into a Rule or refuses them; compute needs
 * that Rule, reads the persons in one read-only transaction and fills a Row for each, with age and
 * service from WholeYearsBetween and the days from Rule::entitledDays. writePacket and reportRows
 * then work on the finished rows alone. A missing date travels as an empty optional from compute
 * to both outputs, so an unknown age or service stays distinct from a real 0.
 */
#include "payroll/steps/leave_entitlement.h"

#include <QSaveFile>
#include <QStringList>

#include <algorithm>

#include "core/data/data_module.h"
#include "core/db/result_set.h"
#include "core/db/sql_name.h"
#include "core/db/statement.h"
#include "core/platform/private_file.h"
#include "core/platform/turkish_format.h"

namespace LeaveEntitlement {

namespace {

// Blanks around the number are accepted and nothing else: " 14 " gives 14, while an empty text or
// "14,5" gives nullopt. ruleOf relies on this to refuse a field instead of reading it as 0.
std::optional<int> wholeNumber(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// An invalid QDate reports year 0, so without this test a person with no date would come out some
// two thousand years old.
std::optional<int> yearsTo(const QDate& day, const QDate& then)
{
    return then.isValid() ? std::optional<int>(WholeYearsBetween(day, then)) : std::nullopt;
}

// A null QVariant, not 0, stands for an unknown number in the report's data.
QVariant valueOf(const std::optional<int>& number)
{
    return number ? QVariant(*number) : QVariant();
}

QVariant valueOf(const QDate& day)
{
    return day.isValid() ? QVariant(day) : QVariant();
}

} // namespace

int WholeYearsBetween(const QDate& now, const QDate& then)
{
    // Swapping the dates leaves the code below only the case then <= now and makes the count
    // symmetric: a date eighteen months ahead gives -1, and one six months ahead gives 0, just as
    // six months back does.
    if (then > now)
        return -WholeYearsBetween(then, now);
    // The difference of the year numbers is one too many until the anniversary: from 15 June 2010
    // to 14 June 2024 it is 14, and the step below makes it 13.
    int years = now.year() - then.year();
    // Month and day compared as numbers: 29 February is reached on 1 March of a common year.
    if (now.month() < then.month() || (now.month() == then.month() && now.day() < then.day()))
        --years;
    return years;
}

// The band is settled first, because the age can only raise its days. With limits 18 and 50, 26
// fixed days and a band of 14 days, age 30 gets 14 and age 50 gets 26; a band of 30 days stays 30
// at either age.
int Rule::entitledDays(std::optional<int> age, std::optional<int> years) const
{
    std::optional<int> days;
    if (years) {
        // The search goes on after a match, so where bands overlap the later one wins. With 1 to 5
        // giving 14 and 5 to 14 giving 20, five years of service give 20.
        for (const Band& band : bands) {
            if (band.from <= *years && *years <= band.to)
                days = band.days;
        }
    }
    // No band, no leave: the labour law gives annual leave from a year of service on.
    if (!days)
        return 0;
    // The fixed days are a floor for those the service entitles, as the labour law's 20 days for
    // the young and the old are: a long service still gives them its band's days.
    if (age && (*age <= lowerAge || *age >= upperAge))
        return std::max(*days, fixedDays);
    return *days;
}

// All or nothing: the first field that is not a whole number ends the parse, so a caller never
// gets a partly filled Rule. The order of a band's bounds is not examined; a band whose from is
// above its to is accepted and then matches no service. problem may be null.
std::optional<Rule> ruleOf(const LeaveSettings& settings, QString* problem)
{
    Rule rule;
    const std::optional<int> lower = wholeNumber(settings.lowerAge);
    const std::optional<int> upper = wholeNumber(settings.upperAge);
    const std::optional<int> fixed = wholeNumber(settings.fixedDays);
    if (!lower || !upper || !fixed) {
        if (problem)
            *problem = QStringLiteral("Yaş sınırları ve sabit hakediş tam sayı olmalıdır.");
        return std::nullopt;
    }
    rule.lowerAge = *lower;
    rule.upperAge = *upper;
    rule.fixedDays = *fixed;
    for (int i = 0; i < settings.bands.size(); ++i) {
        const LeaveBand& band = settings.bands[i];
        const std::optional<int> from = wholeNumber(band.from);
        const std::optional<int> to = wholeNumber(band.to);
        const std::optional<int> days = wholeNumber(band.days);
        // The message counts rows from 1, so index 2 is reported as row 3.
        if (!from || !to || !days) {
            if (problem)
                *problem =
                    QStringLiteral("Hakediş tablosunun %1. satırı tam sayılardan oluşmalıdır.").arg(i + 1);
            return std::nullopt;
        }
        rule.bands << Rule::Band{*from, *to, *days};
    }
    return rule;
}

// Persons and their leave records are read inside the same action, and each person costs one
// further query when a leave field is given. Age and service both refer to the given day, not to
// today.
QList<Row> compute(TDmod& dmod, const Rule& rule, std::optional<qint64> leaveField, const QDate& day,
                   const std::function<void(int, int)>& progress)
{
    QList<Row> rows;
    dmod.runAction(
        [&](Transaction& transaction) {
            // PKNO as the last sort key gives namesakes a fixed order.
            const ResultSet persons =
                Sql::query(transaction, QStringLiteral("select PKNO, AD, SOYAD, IGTARIH, DTARIH from KIMLIK "
                                                       "where ICTARIH is null order by %1, %2, PKNO")
                                            .arg(SqlName::nameOrder(QStringLiteral("AD")),
                                                 SqlName::nameOrder(QStringLiteral("SOYAD"))));
            // Created once and bound anew for each person in the loop. The bound on TARIH is
            // inclusive: for 15 June 2024 a record of 15 June 2023 still counts.
            Statement taken(transaction, QStringLiteral("select count(*) from OZELIZIN "
                                                        "where PKNO = ? and EBALAN = ? and TARIH >= ?"));
            // 29 February a year back is 28 February.
            const QDate yearBefore = day.addYears(-1);
            for (int r = 0; r < persons.rowCount(); ++r) {
                Row row;
                row.cardNo = persons.value(r, 0).toString();
                row.name = persons.value(r, 1).toString() + u' ' + persons.value(r, 2).toString();
                row.started = persons.value(r, 3).toDate();
                row.born = persons.value(r, 4).toDate();
                row.age = yearsTo(day, row.born);
                row.years = yearsTo(day, row.started);
                row.entitled = rule.entitledDays(row.age, row.years);
                // Without a payroll field the query is skipped and taken keeps its 0, so the days
                // left equal the days entitled.
                if (leaveField) {
                    taken.setText(0, persons.value(r, 0).toString())
                        .setInt(1, *leaveField)
                        .setDay(2, yearBefore);
                    taken.execute();
                    row.taken = taken.fetch() ? int(taken.getInt(0).value_or(0)) : 0;
                }
                rows << row;
                // The count is one-based, so the last call reports done equal to total. With no
                // persons there is no call, and an empty function is passed over.
                if (progress)
                    progress(r + 1, persons.rowCount());
            }
        },
        TransactionOptions::readOnly());
    return rows;
}

bool writePacket(const QString& path, const QList<Row>& rows)
{
    QStringList lines{
        QStringLiteral("<?xml version=\"1.0\" standalone=\"yes\"?>"),
        QStringLiteral("<DATAPACKET Version=\"2.0\">"),
        QStringLiteral("<METADATA>"),
        QStringLiteral("<FIELDS>"),
        QStringLiteral("<FIELD attrname=\"ad\" fieldtype=\"string\" WIDTH=\"35\"/>"),
        QStringLiteral("<FIELD attrname=\"igtarih\" fieldtype=\"string\" WIDTH=\"10\"/>"),
        QStringLiteral("<FIELD attrname=\"dogtarih\" fieldtype=\"string\" WIDTH=\"10\"/>"),
        QStringLiteral("<FIELD attrname=\"yas\" fieldtype=\"r8\"/>"),
        QStringLiteral("<FIELD attrname=\"calyil\" fieldtype=\"r8\"/>"),
        QStringLiteral("<FIELD attrname=\"hakedis\" fieldtype=\"r8\"/>"),
        QStringLiteral("<FIELD attrname=\"kullanilan\" fieldtype=\"r8\"/>"),
        QStringLiteral("<FIELD attrname=\"kalan\" fieldtype=\"r8\"/>"),
        QStringLiteral("</FIELDS>"),
        QStringLiteral("</METADATA>"),
        QStringLiteral("<ROWDATA>"),
    };
    // The ampersand has to be replaced first; done later, it would turn the "&lt;" just written
    // into "&amp;lt;". The blank at the end separates the attribute from the next one.
    auto attribute = [](const QString& name, const QString& value) {
        QString text = value;
        text.replace(u'&', QLatin1String("&amp;")).replace(u'<', QLatin1String("&lt;"));
        text.replace(u'"', QLatin1String("&quot;"));
        return name + QLatin1String("=\"") + text + QLatin1String("\" ");
    };
    auto dateText = [](const QDate& day) {
        return day.isValid() ? TurkishFormat::shortDate(day) : QString();
    };
    // An unknown number is written as an empty attribute, so every ROW carries the same eight
    // attributes.
    auto numberText = [](const std::optional<int>& n) { return n ? QString::number(*n) : QString(); };
    for (const Row& row : rows) {
        lines << QStringLiteral("<ROW ") + attribute(QStringLiteral("ad"), row.name) +
                     attribute(QStringLiteral("igtarih"), dateText(row.started)) +
                     attribute(QStringLiteral("dogtarih"), dateText(row.born)) +
                     attribute(QStringLiteral("yas"), numberText(row.age)) +
                     attribute(QStringLiteral("calyil"), numberText(row.years)) +
                     attribute(QStringLiteral("hakedis"), QString::number(row.entitled)) +
                     attribute(QStringLiteral("kullanilan"), QString::number(row.taken)) +
                     attribute(QStringLiteral("kalan"), QString::number(row.left())) + QStringLiteral("/>");
    }
    lines << QStringLiteral("</ROWDATA>") << QStringLiteral("</DATAPACKET>");

    // QSaveFile collects the bytes in a temporary file, and only commit() puts it in place of the
    // target. Each failing return before that leaves an earlier packet as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    PrivateFile::narrow(file);
    // join() puts line ends only between lines, so the last one is added here. The XML declaration
    // names no encoding, which XML defines as UTF-8, hence toUtf8().
    const QByteArray bytes = (lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n")).toUtf8();
    // A short write counts as a failure and is cancelled, so that a truncated packet never
    // replaces the target.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// Values and column names are matched by position alone: a column added or moved in one list must
// be changed in the other too.
ReportDataset reportRows(const QList<Row>& rows)
{
    QList<QVariantList> values;
    for (const Row& row : rows)
        values << QVariantList{row.cardNo,        row.name,         valueOf(row.started),
                               valueOf(row.born), valueOf(row.age), valueOf(row.years),
                               row.entitled,      row.taken,        row.left()};
    return ReportDataset({QStringLiteral("pkno"), QStringLiteral("ad"), QStringLiteral("igtarih"),
                          QStringLiteral("dogtarih"), QStringLiteral("yas"), QStringLiteral("calyil"),
                          QStringLiteral("hakedis"), QStringLiteral("kullanilan"), QStringLiteral("kalan")},
                         values);
}

} // namespace LeaveEntitlement
