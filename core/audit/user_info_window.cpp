/*
 * Shows one user's audit records in a three-column grid, narrowed by kind and, when the box is
 * ticked, by a range of days. The constructor builds the controls and fixes the path of the audit
 * file. The first showing lists the records and then fills in the two dates; the button lists them
 * again. Both ways end in buildList, which reads the file, passes the records with an AuditFilter
 * to listAuditRecords and fills the grid from the answer.
 */
#include "core/audit/user_info_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/audit/audit_list.h"
#include "core/audit/audit_log.h"
#include "core/platform/turkish_format.h"
#include "core/ui/date_field.h"

TUserInfoF::TUserInfoF(MessageService& messages, const QString& programRoot, const QString& userName,
                       QWidget* parent)
    : QDialog(parent), m_userName(userName), m_file(auditFileName(programRoot, userName))
{
    setWindowTitle(QStringLiteral("Kullanıcı Bilgileri"));
    resize(660, 480);

    sUserInfo = new QComboBox;
    sUserInfo->addItem(QStringLiteral("Tümü"));
    // "Tümü" takes index 0, so this order puts each kind at the index equal to its enum value:
    // akTimesheet, 4, is item 4. buildList passes the index on as the kind, so a new kind must
    // keep the two equal.
    for (TAuditKind kind : {akSession, akAttendance, akPersonnelCard, akTimesheet})
        sUserInfo->addItem(auditKindCaption(kind));
    sUserInfo->setCurrentIndex(-1);

    DateTimePicker1 = new DateField(messages);
    DateTimePicker2 = new DateField(messages);
    sTarih = new QCheckBox(QStringLiteral("Tarih Aralığı Belirle"));
    dxButton1 = new QPushButton(QStringLiteral("Güncelle"));
    connect(dxButton1, &QPushButton::clicked, this, &TUserInfoF::dxButton1Click);

    auto* kindBox = new QGroupBox(QStringLiteral("İşlem"));
    auto* kindLayout = new QVBoxLayout(kindBox);
    kindLayout->addWidget(sUserInfo);
    kindLayout->addStretch();

    auto* dateBox = new QGroupBox(QStringLiteral("Tarih Aralığı"));
    auto* dateLayout = new QHBoxLayout(dateBox);
    dateLayout->addWidget(DateTimePicker1);
    dateLayout->addWidget(new QLabel(QStringLiteral("-")));
    dateLayout->addWidget(DateTimePicker2);
    dateLayout->addWidget(sTarih);

    auto* top = new QHBoxLayout;
    top->addWidget(kindBox);
    top->addWidget(dateBox, 1);
    top->addWidget(dxButton1, 0, Qt::AlignBottom);

    StringGrid1 = new QTableWidget(0, 3);
    StringGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("Tarih"), QStringLiteral("Saat"), QStringLiteral("Bilgi")});
    StringGrid1->setColumnWidth(0, 126);
    StringGrid1->setColumnWidth(1, 50);
    StringGrid1->setColumnWidth(2, 428);
    StringGrid1->horizontalHeader()->setStretchLastSection(true);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setAlternatingRowColors(true);
    StringGrid1->setWordWrap(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(StringGrid1, 1);
}

void TUserInfoF::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Qt sends a show event each time the window appears again; the flag keeps the typed dates and
    // the list from being reset then.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TUserInfoF::FormShow()
{
    // The box starts unticked, so this first list does not depend on the dates, which are set only
    // afterwards.
    buildList();
    const QDate today = QDate::currentDate();
    DateTimePicker1->setDate(today.addDays(-1));
    DateTimePicker2->setDate(today);
}

void TUserInfoF::dxButton1Click()
{
    // The dates are checked only while the range is in use; a half-typed date does not block a
    // list without it. On a refusal the old rows stay.
    if (sTarih->isChecked() && !typedFieldsHoldValues({DateTimePicker1, DateTimePicker2}))
        return;
    buildList();
}

void TUserInfoF::buildList()
{
    AuditFilter filter;
    filter.kind = sUserInfo->currentIndex();
    filter.dateRange = sTarih->isChecked();
    filter.firstDay = DateTimePicker1->date();
    filter.lastDay = DateTimePicker2->date();
    filter.user = m_userName;

    // Every call reads the file anew, so the button also brings in records written since the last
    // list.
    const QList<TAuditRecord> shown = listAuditRecords(readAuditFile(m_file), filter);
    // The grid owns its items: this deletes those of the last list, and setItem below hands over
    // the new ones.
    StringGrid1->clearContents();
    StringGrid1->setRowCount(int(shown.size()));
    for (int row = 0; row < shown.size(); ++row) {
        const TAuditRecord& record = shown[row];
        StringGrid1->setItem(row, 0, new QTableWidgetItem(TurkishFormat::longDate(record.date())));
        StringGrid1->setItem(row, 1,
                             new QTableWidgetItem(record.time().toString(QStringLiteral("HH:mm:ss"))));
        StringGrid1->setItem(row, 2, new QTableWidgetItem(record.LogText));
    }
    // The date and time columns widen to their texts in this font.
    for (const auto& [column, minimum] : {std::pair{0, 126}, std::pair{1, 50}}) {
        StringGrid1->resizeColumnToContents(column);
        // Fitting to the contents can also narrow a column, so the starting width is kept as a
        // floor: a date column fitted to 90 goes back to 126, one fitted to 150 stays.
        StringGrid1->setColumnWidth(column, qMax(minimum, StringGrid1->columnWidth(column)));
    }
}
