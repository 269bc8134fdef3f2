/*
 * Builds the fixed personnel rows and report variables that the report tests print, each row
 * worked out from its number alone so that repeated runs give identical data, and finds template
 * files below a folder named by an environment variable.
 */
#include "tests/core/report/sample_report_data.h"

#include <QDate>

namespace {

const char16_t* const FirstNames[] = {u"Ahmet", u"Ayşe",  u"Çiğdem", u"Şükrü", u"İbrahim", u"Gülşen",
                                      u"Ömer",  u"Ümran", u"Ilgaz",  u"Oğuz",  u"Şebnem",  u"Ekrem"};
const char16_t* const LastNames[] = {u"Yılmaz", u"Öztürk", u"Çelik", u"Şahin",  u"Ağaoğlu",
                                     u"Işıkçı", u"Güneş",  u"Koç",   u"Erdoğan"};
const char16_t* const Departments[] = {u"İdari İşler", u"Muhasebe", u"Üretim"};
const char16_t* const Duties[] = {u"Uzman", u"Şef", u"Operatör", u"Müdür Yardımcısı"};

} // namespace

double sampleSalary(int n)
{
    return 20000.0 + 250.5 * (n % 7);
}

ReportDataset samplePersonnel()
{
    QList<QVariantList> rows;
    for (int n = 1; n <= 120; ++n) {
        // Integer division gives persons 1 to 40 index 0, 41 to 80 index 1 and 81 to 120 index 2,
        // so changing the row count or the block size needs a matching list of departments.
        const int department = (n - 1) / 40;
        // The divisors 12, 9 and 4 are the lengths of the name and duty tables and must follow
        // them. Person 1 becomes 1001, Ayşe Öztürk, Şef, dated 2015-01-26.
        rows.append({QStringLiteral("%1").arg(1000 + n), QString::fromUtf16(FirstNames[n % 12]),
                     QString::fromUtf16(LastNames[n % 9]), QString::fromUtf16(Departments[department]),
                     QString::fromUtf16(Duties[n % 4]),
                     QDateTime(QDate(2015, 1, 1).addDays(n * 25), QTime(0, 0)), sampleSalary(n)});
    }
    return ReportDataset({QStringLiteral("PKNO"), QStringLiteral("AD"), QStringLiteral("SOYAD"),
                          QStringLiteral("BOLUM"), QStringLiteral("GOREV"), QStringLiteral("IGTARIH"),
                          QStringLiteral("MAAS")},
                         rows);
}

ReportVariables sampleVariables()
{
    ReportVariables v;
    v.set(QStringLiteral("FIRMA"), QStringLiteral("Öz \"Çağ\" [Tekstil] Ltd. Şti."));
    v.set(QStringLiteral("BASTAR"), QDate(2026, 3, 1));
    v.set(QStringLiteral("BITTAR"), QDate(2026, 3, 31));
    return v;
}

QString testTemplatePath(const QString& fileName)
{
    return qEnvironmentVariable("TULVANEX_TEST_DATA") + QStringLiteral("/core/report/data/") + fileName;
}
