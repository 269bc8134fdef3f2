#include "drivers/simulator/roster.h"

#include <gtest/gtest.h>

#include "tests/support/fixture_database.h"

namespace {

const QDate kMonday(2026, 12, 7);

// The week from kMonday as the roster plans it: "start-end" minutes or "-" for a day off;
// "none" when no table is planned for the person at all.
QString plannedWeek(const RosterPerson& person)
{
    if (!person.plannedDays)
        return QStringLiteral("none");
    QStringList days;
    for (QDate d = kMonday; d < kMonday.addDays(7); d = d.addDays(1)) {
        const auto it = person.plannedDays->find(d);
        days << (it == person.plannedDays->end() ? QStringLiteral("-")
                                                 : QStringLiteral("%1-%2").arg(it->start).arg(it->end));
    }
    return days.join(u' ');
}

} // namespace

TEST(Roster, EachPersonWorksTheDaysAndShiftsOfHisPlan)
{
    FixtureTest db;
    const auto run = [&](const QString& sql, const QVariantList& params = {}) {
        db.dmod().RunStatement(sql, params);
    };
    // A day table, a night table and a night counted into the next day, each with its day
    // from 06:00 or 12:00.
    const char* const tables[] = {"(1, 'Gündüz', 360, 1800, 480, 1020, '0')",
                                  "(2, 'Gece', 720, 2160, 1320, 1800, '0')",
                                  "(3, 'Gece Ertesi', 720, 2160, 1320, 1800, '-1')"};
    for (const char* values : tables)
        run(QStringLiteral(
                "insert into PUANBILGI (KOD, AD, GDSAAT, GUNBIT, IGIRISS, DCIKISS, GUNKAY) values ") +
            QLatin1String(values));
    run(QStringLiteral(
        "insert into TATIL (KOD, AD, HSURE, HSBALAN, HTUR) values (1, 'Hafta Tatili', 450, 1, '3')"));
    run(QStringLiteral(
        "insert into GRUP (KOD, AD, VAD1, TSAAT, GSAAT) values (1, 'Merkez', 'Gündüz', 13500, 480)"));
    run(QStringLiteral(
        "insert into GRUP (KOD, AD, VAD1, TSAAT, GSAAT) values (2, 'Gece', 'Gece', 13500, 450)"));
    // The day group works Monday to Friday, the night group has its table every day; both
    // have the weekend off. The day group's Wednesday names a table that is gone.
    for (QDate d = kMonday; d < kMonday.addDays(7); d = d.addDays(1)) {
        if (d.dayOfWeek() <= 5)
            run(QStringLiteral("insert into PLANA (TARIH, GKOD, AGKOD, MTKOD) values (?, 1, 1, ?)"),
                {d, d.dayOfWeek() == 3 ? 9 : 1});
        run(QStringLiteral("insert into PLANA (TARIH, GKOD, AGKOD, MTKOD) values (?, 2, 1, 2)"), {d});
        if (d.dayOfWeek() > 5)
            for (int group : {1, 2})
                run(QStringLiteral("insert into PLANG (TARIH, GKOD, TTKOD) values (?, ?, 1)"), {d, group});
    }
    const struct {
        int card;
        QVariant group;
        const char* week;
    } persons[] = {
        {1001, 1, "480-1020 480-1020 - 480-1020 480-1020 - -"},
        {1002, 2, "1320-1800 1320-1800 1320-1800 1320-1800 1320-1800 - -"},
        // His own plan: Tuesday a night counted into the next day, Thursday a holiday.
        {1003, 1, "480-1020 -120-360 - - 480-1020 - -"},
        {1004, {}, "none"},
    };
    for (const auto& p : persons)
        run(QStringLiteral("insert into KIMLIK (PS, PKNO, ESDRM, GRUP) values (?, ?, 0, ?)"),
            {p.card, QString::number(p.card), p.group});
    run(QStringLiteral("insert into PERPLANMES (TARIH, PKNO, MESAIKOD) values (?, '1003', 3)"),
        {kMonday.addDays(1)});
    run(QStringLiteral("insert into PERPLANTAT (TARIH, PKNO, TATILKOD) values (?, '1003', 1)"),
        {kMonday.addDays(3)});

    const std::vector<RosterPerson> roster =
        readPlannedRoster(db.dmod().database(), kMonday, kMonday.addDays(6));
    ASSERT_EQ(roster.size(), std::size(persons));
    for (size_t i = 0; i < roster.size(); ++i) {
        EXPECT_EQ(roster[i].card, QString::number(persons[i].card));
        EXPECT_EQ(plannedWeek(roster[i]), QLatin1String(persons[i].week)) << persons[i].card;
    }
    // Without the plans every person is as the register has him.
    for (const RosterPerson& person : readRoster(db.dmod().database()))
        EXPECT_FALSE(person.plannedDays.has_value());
}
