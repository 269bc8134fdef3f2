/*
 * Shows one personnel card as read-only text fields, spread over a summary block and three tabs.
 * The constructor builds the widgets once and records each field in m_fields together with the
 * function that takes its text from a card. From then on showPerson and clear only walk that list,
 * so a field added through addField is filled and emptied without further code. The photo and the
 * two free titles are not in the list and are handled by hand in both methods. The summary is
 * built here but left out of the view's own layout; whoever uses the view places it.
 */
#include "personnel/register/person_details_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/platform/turkish_format.h"
#include "personnel/register/card_pick_lists.h"
#include "personnel/register/personnel_card.h"

namespace {

using Text = QString (*)(const PersonnelCard&);

// A missing date, such as a leave date that is not set, arrives here as an invalid QDate, so
// shortDate decides how it looks.
QString date(const QDate& day)
{
    return TurkishFormat::shortDate(day);
}

// Only an exact 0 gives an empty text; negative amounts and small fractions still go through
// moneyWithZero.
QString amount(double value)
{
    return value == 0 ? QString() : TurkishFormat::moneyWithZero(value);
}

// Unlike amount(), a stored 0 is shown: 0 children gives "0", while an unset value gives an empty
// field.
QString number(const std::optional<int>& value)
{
    return value ? QString::number(*value) : QString();
}

// Label and field pairs in two columns.
void addPairs(QGridLayout* grid, const QList<std::pair<QLabel*, QWidget*>>& pairs, int columns = 2)
{
    // Each pair takes two grid columns, filled row by row. With two columns, pair 5 goes to row 5
    // / 2 = 2, its label to grid column (5 % 2) * 2 = 2 and its field to column 3.
    for (int i = 0; i < pairs.size(); ++i) {
        grid->addWidget(pairs[i].first, i / columns, (i % columns) * 2);
        grid->addWidget(pairs[i].second, i / columns, (i % columns) * 2 + 1);
    }
}

} // namespace

// The order of construction matters: the summary's fields enter m_fields before those of the tabs,
// and fieldText returns the first field with a label. For "Maaşı", which stands in both places,
// that is the summary's field.
PersonDetailsView::PersonDetailsView(QWidget* parent) : QWidget(parent)
{
    // A child of this view until summary() is added to another layout, which then gives it a new
    // parent.
    m_summary = new QWidget(this);
    auto* summaryGrid = new QGridLayout;
    summaryGrid->setVerticalSpacing(2);
    // The lambdas must stay without captures, since they are stored as plain function pointers of
    // type Text.
    const QList<std::pair<QString, Text>> summaryFields{
        {QStringLiteral("Kart No"), [](const PersonnelCard& c) { return c.cardNo; }},
        {QStringLiteral("Sicil No"), [](const PersonnelCard& c) { return c.registryNo; }},
        {QStringLiteral("Adı"), [](const PersonnelCard& c) { return c.name; }},
        {QStringLiteral("Soyadı"), [](const PersonnelCard& c) { return c.surname; }},
        {QStringLiteral("Maaşı"), [](const PersonnelCard& c) { return amount(c.salary); }},
        {QStringLiteral("İşe Giriş Tarihi"), [](const PersonnelCard& c) { return date(c.hireDate); }},
        {QStringLiteral("Çıkış Tarihi"),
         [](const PersonnelCard& c) { return date(c.leaveDate.value_or(QDate())); }},
        {QStringLiteral("Grubu"), [](const PersonnelCard& c) { return c.group; }},
        {QStringLiteral("Bölümü"), [](const PersonnelCard& c) { return c.department; }},
        {QStringLiteral("Görevi"), [](const PersonnelCard& c) { return c.position; }},
        {QStringLiteral("Durumu"), [](const PersonnelCard& c) { return c.status; }},
        {QStringLiteral("Servisi"), [](const PersonnelCard& c) { return c.service; }},
        {QStringLiteral("Firması"), [](const PersonnelCard& c) { return c.company; }},
    };
    QList<std::pair<QLabel*, QWidget*>> pairs;
    // Label and edit get m_summary as parent at once, because the grid they are put into belongs
    // to no widget until it is added to summaryLayout below.
    for (const auto& [label, text] : summaryFields)
        pairs.append({new QLabel(label, m_summary), addField(label, text, m_summary)});
    addPairs(summaryGrid, pairs);
    Resim = new QLabel(m_summary);
    Resim->setFixedSize(96, 116);
    Resim->setFrameShape(QFrame::StyledPanel);
    // The picture is stretched to the fixed 96 x 116 label, whatever its own proportions are.
    Resim->setScaledContents(true);
    auto* summaryLayout = new QHBoxLayout(m_summary);
    summaryLayout->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 against 0 gives all spare width to the fields, while the photo keeps its size at
    // the top.
    summaryLayout->addLayout(summaryGrid, 1);
    summaryLayout->addWidget(Resim, 0, Qt::AlignTop);

    m_tabs = new QTabWidget(this);
    // Nine fields, so page() fills rows 0 to 4. The hourly wage is optional, and both an unset one
    // and a 0 leave the field empty. Hire date and salary repeat the summary's labels and are read
    // from the same card members, so the two places agree.
    m_tabs->addTab(
        page({{QStringLiteral("İşe Giriş Tarihi"), [](const PersonnelCard& c) { return date(c.hireDate); }},
              {QStringLiteral("Maaşı"), [](const PersonnelCard& c) { return amount(c.salary); }},
              {QStringLiteral("Saat Ücreti"),
               [](const PersonnelCard& c) { return c.hourlyWage ? amount(*c.hourlyWage) : QString(); }},
              {QStringLiteral("Mesai Saat Ücreti"),
               [](const PersonnelCard& c) { return amount(c.overtimeWage); }},
              {QStringLiteral("Eski Maaşı"), [](const PersonnelCard& c) { return amount(c.previousSalary); }},
              {QStringLiteral("Günlük Yol Parası"),
               [](const PersonnelCard& c) { return amount(c.travelAllowance); }},
              {QStringLiteral("Günlük Yemek Parası"),
               [](const PersonnelCard& c) { return amount(c.mealAllowance); }},
              {QStringLiteral("İşten Çıkış Tarihi"),
               [](const PersonnelCard& c) { return date(c.leaveDate.value_or(QDate())); }},
              {QStringLiteral("Ayrılma Sebebi"), [](const PersonnelCard& c) { return c.leaveReason; }}}),
        QStringLiteral("Çalışma Bilgileri"));
    // Eighteen fields in rows 0 to 8, with the stretch in row 9. These labels are also the keys of
    // fieldText, so a changed caption changes the key its callers must use.
    m_tabs->addTab(
        page(
            {{QStringLiteral("Uyruğu"), [](const PersonnelCard& c) { return c.nationality; }},
             {QStringLiteral("T.C. Kimlik No"), [](const PersonnelCard& c) { return c.identityNo; }},
             {QStringLiteral("Baba Adı"), [](const PersonnelCard& c) { return c.fatherName; }},
             {QStringLiteral("Ana Adı"), [](const PersonnelCard& c) { return c.motherName; }},
             {QStringLiteral("Doğum Tarihi"), [](const PersonnelCard& c) { return date(c.birthDate); }},
             {QStringLiteral("Doğum Yeri"), [](const PersonnelCard& c) { return c.birthPlace; }},
             {QStringLiteral("Nüfusa Kayıtlı Olduğu İl"), [](const PersonnelCard& c) { return c.province; }},
             {QStringLiteral("Nüfusa Kayıtlı Olduğu İlçe"),
              [](const PersonnelCard& c) { return c.district; }},
             {QStringLiteral("Kan Grubu"), [](const PersonnelCard& c) { return c.bloodGroup; }},
             {QStringLiteral("Medeni Hali"), [](const PersonnelCard& c) { return c.maritalStatus; }},
             {QStringLiteral("Cilt No"), [](const PersonnelCard& c) { return c.volumeNo; }},
             {QStringLiteral("Aile Sıra No"), [](const PersonnelCard& c) { return c.familyNo; }},
             {QStringLiteral("Sıra No"), [](const PersonnelCard& c) { return c.orderNo; }},
             {QStringLiteral("Kayıt No"), [](const PersonnelCard& c) { return c.recordNo; }},
             {QStringLiteral("Veriliş Tarihi"),
              [](const PersonnelCard& c) { return date(c.identityIssueDate); }},
             {QStringLiteral("Veriliş Nedeni"), [](const PersonnelCard& c) { return c.identityIssueReason; }},
             {QStringLiteral("Verildiği Yer"), [](const PersonnelCard& c) { return c.identityIssuePlace; }},
             {QStringLiteral("Cinsiyeti"), [](const PersonnelCard& c) { return c.sex; }}}),
        QStringLiteral("Kimlik Bilgileri"));
    // Kept in a variable because two more fields are added to its grid below, which relies on
    // page() installing a QGridLayout. The address has its line breaks turned into spaces, as a
    // QLineEdit shows a single line.
    QWidget* other = page(
        {{QStringLiteral("SSK No"), [](const PersonnelCard& c) { return c.socialSecurityNo; }},
         {QStringLiteral("Banka Hesap No"), [](const PersonnelCard& c) { return c.bankAccountNo; }},
         {QStringLiteral("Ev Telefonu"), [](const PersonnelCard& c) { return c.homePhone; }},
         {QStringLiteral("Cep Telefonu"), [](const PersonnelCard& c) { return c.mobilePhone; }},
         {QStringLiteral("Uzmanlık Alanı"), [](const PersonnelCard& c) { return c.expertise; }},
         {QStringLiteral("Eş Durumu"),
          [](const PersonnelCard& c) { return CardPickLists::spouseStatusText(c.spouseStatus); }},
         {QStringLiteral("Eğitim Durumu"), [](const PersonnelCard& c) { return c.education; }},
         {QStringLiteral("Yabancı Dil"), [](const PersonnelCard& c) { return c.foreignLanguage; }},
         {QStringLiteral("Elbise Beden No"), [](const PersonnelCard& c) { return c.clothesSize; }},
         {QStringLiteral("Ayakkabı No"), [](const PersonnelCard& c) { return c.shoeSize; }},
         {QStringLiteral("Çocuk Sayısı"), [](const PersonnelCard& c) { return number(c.children); }},
         {QStringLiteral("Kullandığı İzin"), [](const PersonnelCard& c) { return number(c.leaveDaysUsed); }},
         {QStringLiteral("Askerlik Durumu"), [](const PersonnelCard& c) { return c.militaryService; }},
         {QStringLiteral("Adres"),
          [](const PersonnelCard& c) { return QString(c.address).replace(u'\n', u' '); }},
         {QStringLiteral("Ehliyet Belge No"), [](const PersonnelCard& c) { return c.licenceNo; }},
         {QStringLiteral("Ehliyet Sınıfı"), [](const PersonnelCard& c) { return c.licenceClass; }},
         {QStringLiteral("Ehliyet Verildiği Tarih"),
          [](const PersonnelCard& c) { return date(c.licenceDate); }},
         {QStringLiteral("Ehliyet Verildiği İl / İlçe"),
          [](const PersonnelCard& c) { return c.licencePlace; }},
         {QStringLiteral("Kullandığı Cihaz"), [](const PersonnelCard& c) { return c.vehicle; }}});
    // The free fields: their titles as the labels of their values.
    auto* otherGrid = static_cast<QGridLayout*>(other->layout());
    // This must follow the number of fields above: 19 fields fill rows 0 to 9, and page() put its
    // stretch at (19 + 1) / 2 = 10. A 20th field still fits in row 9, but with a 21st the free
    // fields would land on top of it unless this number grows too.
    const int row = 10; // below the 19 fields, where their page put its stretch
    // Without this reset row 10 would go on taking spare height and share it with the new stretch
    // row below it.
    otherGrid->setRowStretch(row, 0);
    // Both title labels stay empty until showPerson fills them, since their wording comes from the
    // card.
    m_freeTitle1 = new QLabel(other);
    m_freeTitle2 = new QLabel(other);
    otherGrid->addWidget(m_freeTitle1, row, 0);
    // "FV1" is never displayed; it only names the field in m_fields, so that fieldText can find it
    // while the visible title varies from card to card.
    otherGrid->addWidget(
        addField(
            QStringLiteral("FV1"), [](const PersonnelCard& c) { return c.freeValue1; }, other),
        row, 1);
    otherGrid->addWidget(m_freeTitle2, row, 2);
    otherGrid->addWidget(
        addField(
            QStringLiteral("FV2"), [](const PersonnelCard& c) { return c.freeValue2; }, other),
        row, 3);
    // The stretch now stands in row 11, under the free fields, and keeps all rows packed at the
    // top.
    otherGrid->setRowStretch(row + 1, 1);
    m_tabs->addTab(other, QStringLiteral("Diğer Bilgiler"));
    // The pointer is found by caption among the fields just built, so it must be set after the
    // "Diğer Bilgiler" page exists. If the caption here and the one in the page differ, it stays
    // null. The edit still belongs to its page.
    edEsDrm = nullptr;
    for (const Field& f : m_fields) {
        if (f.label == QStringLiteral("Eş Durumu"))
            edEsDrm = f.edit;
    }

    // Only the tabs go into this layout.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);
}

// The parent owns the edit, and m_fields only keeps a raw pointer to it. A field must therefore
// not be deleted on its own while the view lives, or showPerson, clear and fieldText would reach a
// dead widget.
QLineEdit* PersonDetailsView::addField(const QString& label, Text text, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    m_fields.append({label, edit, text});
    return edit;
}

// Builds one tab page and registers its fields in the order given. The page starts as a child of
// this view and passes to the tab widget when it is added as a tab.
QWidget* PersonDetailsView::page(const QList<std::pair<QString, Text>>& fields)
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    QList<std::pair<QLabel*, QWidget*>> pairs;
    for (const auto& [label, text] : fields)
        pairs.append({new QLabel(label, page), addField(label, text, page)});
    addPairs(grid, pairs);
    // The stretch goes to the first row below the fields, rounding up for an odd count: 9 fields
    // use rows 0 to 4, and (9 + 1) / 2 = 5.
    grid->setRowStretch(int((fields.size() + 1) / 2), 1);
    return page;
}

// Every field is overwritten, also with an empty text, so nothing of the person shown before
// remains and no clear() is needed between two persons.
void PersonDetailsView::showPerson(const PersonnelCard& card, const QByteArray& photo)
{
    for (const Field& f : m_fields)
        f.edit->setText(f.text(card));
    m_freeTitle1->setText(card.freeTitle1);
    m_freeTitle2->setText(card.freeTitle2);
    // Starts as a null pixmap and stays null when there is no photo or its bytes can't be decoded.
    // Setting it anyway removes the previous person's picture.
    QPixmap picture;
    if (!photo.isEmpty())
        picture.loadFromData(photo);
    Resim->setPixmap(picture);
}

// Empties the values, the free titles and the photo; the fixed captions stay.
void PersonDetailsView::clear()
{
    for (const Field& f : m_fields)
        f.edit->clear();
    m_freeTitle1->clear();
    m_freeTitle2->clear();
    Resim->clear();
}

// The label must match exactly. An unknown label returns an empty text, just as an empty field
// does, so the caller can't tell the two apart.
QString PersonDetailsView::fieldText(const QString& label) const
{
    for (const Field& f : m_fields) {
        if (f.label == label)
            return f.edit->text();
    }
    return {};
}
