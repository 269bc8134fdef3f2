// The shipped templates head a column of the day's times as the timesheet lists do, so that a
// clerk reads the same time under the same heading in every printout, and name the program alike.
#include <QDir>

#include <gtest/gtest.h>

#include "core/report/report.h"
#include "core/report/report_template.h"

namespace {

// Gives the field's name only when the object is one single field expression; a caption followed
// by a field, or a computed expression, gives an empty string. Upper case makes the result match
// the keys of `headings` however the template spells the field.
QString fieldOf(const ReportObject& o)
{
    if (o.segments.size() != 1 || !o.segments[0].isExpression ||
        o.segments[0].expression.kind != ReportExpression::Kind::Field)
        return {};
    return o.segments[0].expression.field.toUpper();
}

TEST(ShippedTemplates, TheDaysTimesAreHeadedAlikeEverywhere)
{
    const QHash<QString, QString> headings{{"CALSURSAAT", "Gereken"}, {"TOPSURSAAT", "Bulunma"}};
    const QDir folder(qEnvironmentVariable("TULVANEX_SOURCE") + "/reports");
    int headed = 0;
    for (const QString& file : folder.entryList({"*.fr3"}, QDir::Files, QDir::Name)) {
        SCOPED_TRACE(file.toStdString());
        Report report;
        report.loadFile(folder.filePath(file));
        for (const ReportPage& page : report.reportTemplate().pages) {
            const ReportBand* header = page.band(ReportBand::Kind::Header);
            const ReportBand* rows = page.band(ReportBand::Kind::MasterData);
            // A heading can be paired with a cell only where the page has both bands.
            if (!header || !rows)
                continue;
            for (const ReportObject& cell : rows->objects) {
                const QString field = fieldOf(cell);
                if (!headings.contains(field))
                    continue;
                // The heading stands at the cell's left edge.
                QString heading;
                // A cell at 100 pairs with a heading at 100.25 but not with one at 100.5. If
                // several objects stand there the last one counts; if none does, the heading stays
                // empty and the comparison below fails, as neither expected heading is empty.
                for (const ReportObject& h : header->objects)
                    if (qAbs(h.rect.left() - cell.rect.left()) < 0.5 && !h.segments.isEmpty())
                        heading = h.segments[0].literal;
                EXPECT_EQ(heading, headings.value(field)) << field.toStdString();
                ++headed;
            }
        }
    }
    // Without this the test would pass with nothing compared, for example when TULVANEX_SOURCE
    // points to a folder without templates.
    EXPECT_GT(headed, 0) << "no template prints the day's times";
}

TEST(ShippedTemplates, TheProgramIsNamedAlikeEverywhere)
{
    const QString program = QStringLiteral("Tulvanex® Personel Kontrol Sistemi");
    const QDir folder(qEnvironmentVariable("TULVANEX_SOURCE") + "/reports");
    int named = 0;
    for (const QString& file : folder.entryList({"*.fr3"}, QDir::Files, QDir::Name)) {
        SCOPED_TRACE(file.toStdString());
        Report report;
        report.loadFile(folder.filePath(file));
        for (const ReportPage& page : report.reportTemplate().pages)
            for (const ReportBand& band : page.bands)
                for (const ReportObject& o : band.objects)
                    for (const TextSegment& s : o.segments) {
                        // The search is for a part of the name and the comparison for the whole of
                        // it, so a shortened or misspelt beginning is reported instead of passed
                        // over.
                        if (s.isExpression || !s.literal.contains(QStringLiteral("Kontrol Sistemi")))
                            continue;
                        EXPECT_EQ(s.literal, program) << o.name.toStdString();
                        ++named;
                    }
    }
    EXPECT_GT(named, 0) << "no template names the program";
}

} // namespace
