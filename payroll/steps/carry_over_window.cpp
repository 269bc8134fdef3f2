/*
 * Shows the wage remainders of a source period and carries the chosen one into a target period.
 * Opening the window proposes both periods and, when a source period is found, lists its rows at
 * once. The show button reloads the list from the source fields, and the transfer button writes
 * the rows in the grid to the target period. m_listed records which period the grid was loaded
 * for, so the check against the target follows the list and not the fields, which may have been
 * edited since.
 */
#include "payroll/steps/carry_over_window.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/data/app_context.h"
#include "core/platform/message_service.h"
#include "core/platform/turkish_format.h"
#include "core/ui/date_field.h"
#include "core/ui/typed_field.h"
#include "core/ui/window_parts.h"

namespace {

const QString kCaption = QStringLiteral("Dönem Devir İşlemi");
const QString kRight = QStringLiteral("PUANTAJ");

// An empty amount leaves the cell blank, while an amount of 0 is still given to the formatter, so
// the two look different in the list.
QString moneyText(const std::optional<double>& amount)
{
    return amount ? TurkishFormat::moneyWithZero(*amount) : QString();
}

} // namespace

TDonemDevirF::TDonemDevirF(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setWindowTitle(kCaption);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;

    auto* source = new QGroupBox(QStringLiteral("Devir Bilgilerinin Alaınacağı Dönem"), this);
    auto* sourceFields = new QFormLayout(source);
    DateTimePicker1 = new DateField(context.messages, source);
    DateTimePicker2 = new DateField(context.messages, source);
    sourceFields->addRow(QStringLiteral("Dönem Başlangıcı"), DateTimePicker1);
    sourceFields->addRow(QStringLiteral("Dönem Bitişi"), DateTimePicker2);
    dxButton1 = makeButton(QStringLiteral("Göster"), source);
    sourceFields->addRow(dxButton1);
    top->addWidget(source);

    auto* target = new QGroupBox(QStringLiteral("Devredilecek Dönem"), this);
    auto* targetFields = new QFormLayout(target);
    DateTimePicker3 = new DateField(context.messages, target);
    DateTimePicker4 = new DateField(context.messages, target);
    targetFields->addRow(QStringLiteral("Dönem Başlangıcı"), DateTimePicker3);
    targetFields->addRow(QStringLiteral("Dönem Bitişi"), DateTimePicker4);
    top->addWidget(target);

    auto* choice = new QGroupBox(QStringLiteral("Aktarılacak Alan"), this);
    auto* choices = new QVBoxLayout(choice);
    Secenek = new QButtonGroup(this);
    int id = 0;
    // The button ids follow this order, 0 to 2, and remainder() translates them back. Moving a
    // caption without changing that switch would carry another amount than the one named. The
    // texts hold Turkish letters as UTF-8 bytes, hence fromUtf8.
    for (const char* text : {"Normal Çalışma Kalan", "Fazla Mesai Kalan", "Toplam Kalan"}) {
        auto* button = new QRadioButton(QString::fromUtf8(text), choice);
        Secenek->addButton(button, id++);
        choices->addWidget(button);
    }
    top->addWidget(choice);

    auto* run = new QVBoxLayout;
    dxButton2 = makeButton(QStringLiteral("Aktar"), this);
    run->addWidget(dxButton2);
    Gauge1 = new QProgressBar(this);
    Gauge1->setValue(0);
    run->addWidget(Gauge1);
    run->addStretch();
    top->addLayout(run);
    layout->addLayout(top);

    DBGrid1 = new RowGrid<CarryOver::Row>(this);
    using Row = CarryOver::Row;
    // The columns format values straight from the row. Only the last one is calculated, by
    // Row::total(), and it stays blank when both remainders are empty.
    DBGrid1->setColumns({
        {QStringLiteral("Kart No"), [](const Row& r) { return r.card; }},
        {QStringLiteral("Adı"), [](const Row& r) { return r.name; }},
        {QStringLiteral("Soyadı"), [](const Row& r) { return r.surname; }},
        {QStringLiteral("N. Çalışma"), [](const Row& r) { return moneyText(r.normalDue); }},
        {QStringLiteral("N.Ç. Ödenen"), [](const Row& r) { return moneyText(r.normalPaid); }},
        {QStringLiteral("N.Ç. Kalan"), [](const Row& r) { return moneyText(r.normalLeft); }},
        {QStringLiteral("Fazla Mesai"), [](const Row& r) { return moneyText(r.overtime); }},
        {QStringLiteral("F.M. Ödenen"), [](const Row& r) { return moneyText(r.overtimePaid); }},
        {QStringLiteral("F.M. Kalan"), [](const Row& r) { return moneyText(r.overtimeLeft); }},
        {QStringLiteral("Toplam Kalan"), [](const Row& r) { return moneyText(r.total()); }},
    });
    layout->addWidget(DBGrid1, 1);
    resize(900, 500);

    connect(dxButton1, &QPushButton::clicked, this, &TDonemDevirF::dxButton1Click);
    connect(dxButton2, &QPushButton::clicked, this, &TDonemDevirF::dxButton2Click);

    // Called once all the widgets exist and are connected, because it fills the date fields,
    // checks a button and may load the grid.
    FormCreate();
}

void TDonemDevirF::FormCreate()
{
    const QDate today = QDate::currentDate();
    std::optional<CarryOver::Period> source;
    // The source stays empty both when the read fails and when no period holds the day. Either way
    // the window still opens, with blank source dates and a proposed target.
    runReported(m_context.messages, [&] { source = CarryOver::sourcePeriodFor(m_context.dmod, today); });
    DateTimePicker1->setDate(source ? source->start : QDate());
    DateTimePicker2->setDate(source ? source->end : QDate());
    const CarryOver::Period target = CarryOver::targetPeriodFor(today);
    DateTimePicker3->setDate(target.start);
    DateTimePicker4->setDate(target.end);
    // Button 1 is "Fazla Mesai Kalan", the same choice remainder() falls back to.
    Secenek->button(1)->setChecked(true);
    if (source)
        LoadCarryOverRows(*source);
}

CarryOver::Remainder TDonemDevirF::remainder() const
{
    switch (Secenek->checkedId()) {
    case 0:
        return CarryOver::Remainder::Normal;
    case 2:
        return CarryOver::Remainder::Total;
    // Takes id 1 and also the -1 that QButtonGroup gives when no button is checked.
    default:
        break;
    }
    return CarryOver::Remainder::Overtime;
}

// Replaces the grid's rows and m_listed together; the transfer depends on the two agreeing. If the
// read fails, rows is still empty, so the grid is cleared and doesn't go on showing another
// period's rows under the new dates.
void TDonemDevirF::LoadCarryOverRows(const CarryOver::Period& source)
{
    QList<CarryOver::Row> rows;
    runReported(
        m_context.messages, [&] { rows = CarryOver::LoadCarryOverRows(m_context.dmod, source); }, kCaption);
    m_listed = source;
    DBGrid1->setRows(rows);
}

void TDonemDevirF::dxButton1Click()
{
    // Only the source fields are checked here, so the list can be shown while the target dates are
    // still incomplete.
    if (!typedFieldsHoldValues({DateTimePicker1, DateTimePicker2}))
        return;
    LoadCarryOverRows({DateTimePicker1->date(), DateTimePicker2->date()});
}

void TDonemDevirF::dxButton2Click()
{
    // Asked before the dates are looked at, so a user without the right gets no further into the
    // transfer.
    if (!m_context.session.CheckUserRight(kRight))
        return;
    if (!typedFieldsHoldValues({DateTimePicker3, DateTimePicker4}))
        return;
    // What is carried is the list shown, whatever the source fields hold since.
    const CarryOver::Period target{DateTimePicker3->date(), DateTimePicker4->date()};
    // A period's remainder already contains its own DEVIR, so carrying it into itself would raise
    // it with each run. The comparison takes both dates: a list of 1 to 31 March is refused for a
    // target of 1 to 31 March.
    if (m_listed == target) {
        m_context.messages.error(QStringLiteral("Tarih Hatası"),
                                 QStringLiteral("Devir bilgilerinin alınacağı dönem ile devredilecek dönem "
                                                "aynı olamaz. Lütfen tarih bilgilerini düzeltiniz..!"));
        DateTimePicker3->setFocus();
        return;
    }
    // Clears the progress of an earlier run. With an empty list the callback is never called and
    // the bar stays at 0.
    Gauge1->setValue(0);
    CarryOver::Outcome outcome;
    const bool done = runReported(
        m_context.messages,
        [&] {
            // The rows come from the grid, not from a new read, so the amounts written are those
            // the user has seen, even if the source wage rows have changed in the meantime.
            outcome = CarryOver::run(m_context.dmod, DBGrid1->rows(), target, remainder(),
                                     [this](int step, int total) {
                                         // The maximum has to be set first: QProgressBar ignores a
                                         // value outside its range, so with its default maximum of
                                         // 100 a list of 250 rows would stop moving after step
                                         // 100.
                                         Gauge1->setMaximum(total);
                                         Gauge1->setValue(step);
                                     });
        },
        kCaption);
    // After a failure the success message is skipped, and its counts with it, since outcome was
    // never assigned.
    if (!done)
        return;
    // The second number tells the user how many listed persons received nothing because the target
    // period has no wage row for them. The transfer doesn't create such rows; once they exist, it
    // can be run again and writes the same amounts to the others.
    m_context.messages.information(
        QStringLiteral("İşlem Sonucu"),
        QStringLiteral(
            "Dönem devir işlemi başarıyla tamamlandı...\n"
            "Devir yazılan kayıt sayısı: %1\nDevredilecek dönemde ücret kaydı olmayan personel: %2")
            .arg(outcome.updated)
            .arg(outcome.withoutWageRow));
}
