// The filter windows and the personal work plan over a small organisation.
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/ui/name_lookup.h"
#include "masterdata/worktime/personal_plan.h"
#include "masterdata/worktime/personal_plan_window.h"
#include "personnel/filters/org_filter_window.h"
#include "personnel/filters/personnel_filter_window.h"
#include "personnel/filters/report_filter_panel.h"
#include "tests/screenshots/screenshot_folder.h"
#include "tests/screenshots/screenshot_scene.h"

namespace {

// The first entry of each line is the table, and the next three are names whose position is also
// their code: in the GRUP line "Depo" stands at index 2 and gets KOD 2.
void addOrganisation(ScreenshotScene& s)
{
    const char* units[][4] = {{"GRUP", "Merkez", "Depo", "Şantiye"},
                              {"BOLUM", "Üretim", "Satış", "Muhasebe"},
                              {"GOREV", "Usta", "Çırak", "Şef"},
                              {"DURUM", "Kadrolu", "Geçici", "Stajyer"},
                              {"SERVIS", "Kuzey Hattı", "Güney Hattı", "Çarşı"},
                              {"FIRMA", "Tulvan A.Ş.", "Nex Ltd.", "Orvi Gıda"}};
    for (const auto& unit : units) {
        // Starts at 1 because index 0 holds the table name. That name is put into the text with
        // arg(), as a placeholder can stand for a value but not for a table; code and name are
        // still bound.
        for (int code = 1; code <= 3; ++code)
            s.run(QStringLiteral("insert into %1 (KOD, AD) values (?, ?)").arg(QString::fromLatin1(unit[0])),
                  {code, QString::fromUtf8(unit[code])});
    }
}

// The row must exist, since item() returns null for an index outside the list.
void tick(QListWidget* list, int row)
{
    list->item(row)->setCheckState(Qt::Checked);
}

} // namespace

void shootPersonnelFilterWindows(ScreenshotFolder& folder)
{
    ScreenshotScene s(folder);
    addOrganisation(s);
    {
        TFilitreF window(s.context, {});
        // The lookups are set by name, so these texts must match names inserted by
        // addOrganisation.
        window.grup->setName(QStringLiteral("Merkez"));
        window.bolum->setName(QStringLiteral("Üretim"));
        window.RadioButton1->setChecked(true);
        window.MaskEdit1->setText(QStringLiteral("100"));
        window.MaskEdit2->setText(QStringLiteral("200"));
        s.shoot(window, QStringLiteral("personnel_filter"));
    }
    {
        TfOrganizasyonFilitre window(s.context);
        // Rows 0 and 2 are ticked and row 1 is not, so the picture shows both states.
        tick(window.clbGrup, 0);
        tick(window.clbGrup, 2);
        s.shoot(window, QStringLiteral("organisation_filter"));
    }
    {
        // The panel as a report window embeds it.
        QDialog window;
        window.setWindowTitle(QStringLiteral("Genel Maaş Bordrosu Ayarları"));
        // The dialog is the parent of the panel and the layout and deletes both when the block
        // ends.
        auto* panel = new ReportFilterPanel(s.context, {}, &window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(panel);
        panel->firma->setName(QStringLiteral("Tulvan A.Ş."));
        panel->durum->setName(QStringLiteral("Kadrolu"));
        panel->MaskEdit1->setText(QStringLiteral("1001"));
        // The height comes from the size hint, so this has to follow addWidget(); before it the
        // hint would not include the panel. The width is fixed.
        window.resize(560, window.sizeHint().height());
        s.shoot(window, QStringLiteral("report_filter_panel"));
    }
    {
        s.run(QStringLiteral("insert into TATIL (KOD, AD, HSURE, HSBALAN, SSKSURE, HTUR) values "
                             "(1, 'Hafta Tatili', 450, 3, 1, '1')"));
        s.run(QStringLiteral("insert into TATIL (KOD, AD, HSURE, HSBALAN, SSKSURE, HTUR) values "
                             "(2, 'Yıllık İzin', 450, 4, 1, '2')"));
        s.run(QStringLiteral("insert into PUANBILGI (KOD, AD) values (1, 'Normal Gün')"));
        s.run(QStringLiteral("insert into PUANBILGI (KOD, AD) values (2, 'Gece Vardiyası')"));
        const PlanPerson person{QStringLiteral("1001"), QStringLiteral("Ayşe"), QStringLiteral("Çelik")};
        // The card number is written as the number 1001 in PS and bound as text in PKNO; the two
        // must agree.
        s.run(QStringLiteral("insert into KIMLIK (PS, PKNO, AD, SOYAD, ESDRM) values (1001, ?, ?, ?, 0)"),
              {person.cardNo, person.name, person.surname});
        const QDate today = QDate::currentDate();
        // All weekdays carry the same name here, so whatever day today is, each date from three to
        // nine days ahead gets "Yıllık İzin". The name is that of the TATIL row above.
        WeekdayNames leave;
        leave.fill(QStringLiteral("Yıllık İzin"));
        fillPersonalHolidays(s.db.dmod(), person.cardNo, today.addDays(3), today.addDays(9), leave);
        // Entries 0 to 4 get the night shift and 5 and 6 stay unset. The range from today to 13
        // days ahead covers two weeks, so the pattern appears twice on whichever weekday it
        // starts.
        WeekdayNames nights;
        for (int d = 0; d < 5; ++d)
            nights[size_t(d)] = QStringLiteral("Gece Vardiyası");
        fillPersonalWorkPlan(s.db.dmod(), person.cardNo, today, today.addDays(13), nights);
        // Made after both plans are stored, so it opens on a database that already holds them.
        TPerPlanF window(s.context, person);
        // Sets the two entries that the work plan left unset, 5 and 6, to the weekly holiday.
        window.holidayLookups[5]->setName(QStringLiteral("Hafta Tatili"));
        window.holidayLookups[6]->setName(QStringLiteral("Hafta Tatili"));
        s.shoot(window, QStringLiteral("personal_plan"));
        window.PageControl1->setCurrentIndex(1);
        s.shoot(window, QStringLiteral("personal_plan_work"));
    }
}
