/*
 * Shows a personnel card in a three-tab dialog for entering a new person or editing those of a
 * list, and saves it through PersonnelCards. The constructor builds the fields and FormCreate
 * gives them their starting values; the first show loads the current card when editing. showCard
 * and typedCard carry a PersonnelCard into the fields and back, and the save button runs rights,
 * checks, save and audit in that order. A photo choice is held apart from the card, in
 * m_photoFileName and m_photoRemoved, until the save reads it. With CheckBox1 ticked the dialog
 * stays open and moves on to the next card.
 */
#include "personnel/register/personnel_card_window.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/audit/audit_log.h"
#include "core/data/app_context.h"
#include "core/platform/message_service.h"
#include "core/ui/amount_field.h"
#include "core/ui/date_field.h"
#include "core/ui/enter_moves_focus.h"
#include "core/ui/name_lookup.h"
#include "core/ui/typed_field.h"
#include "core/ui/window_parts.h"
#include "personnel/register/card_pick_lists.h"
#include "personnel/register/hourly_wage.h"
#include "personnel/register/personnel_card.h"
#include "personnel/register/pick_list.h"
#include "personnel/register/place_name_picker.h"

namespace {

// The right a user must hold to save; it is asked for at the save button, not when the window
// opens.
const QString kRight = QStringLiteral("PERBILGI");
const QString kMissing = QStringLiteral("Eksik Alan Adı");
const QString kClash = QStringLiteral("Alan Çakışması");
// 512 * 1024 bytes, the 512 KB named in the message of bsSkinSpeedButton1Click; change both
// together.
constexpr qint64 kLargestPhoto = 524288;
// QPlainTextEdit has no maximum length of its own, so the constructor's textChanged handler
// enforces this one.
constexpr int kAddressLength = 75;

QLineEdit* textField(int maxLength, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setMaxLength(maxLength);
    return field;
}

// Accepts digits or nothing, since the pattern starts at zero repeats. The count limits length,
// not value: ten digits reach 9999999999, so the card number still needs the range check in
// checkFields. The validator is a child of the field and is deleted with it.
QLineEdit* digitsField(int digits, QWidget* parent)
{
    auto* field = textField(digits, parent);
    field->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(digits)), field));
    return field;
}

// A telephone number typed through "(999)999 99 99", stored with the mask's literals.
QLineEdit* phoneField(QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setInputMask(QStringLiteral("(999)999 99 99;_"));
    return field;
}

QString phoneText(const QLineEdit* field)
{
    // text() drops the mask's blank characters; displayText() keeps them, so each digit stays in
    // its place.
    const QString shown = field->displayText();
    // An untouched field still shows the mask's brackets. Without a digit it counts as empty, so
    // no bare "( )" is stored.
    if (!shown.contains(QRegularExpression(QStringLiteral("[0-9]"))))
        return {};
    // Positions left blank become spaces, so a partly typed number keeps the mask's full 14
    // characters: "(532)___ __ __" is stored as "(532)" followed by nine spaces.
    return QString(shown).replace(u'_', u' ');
}

// The card's dates may be left empty; the store writes an invalid date as null.
DateField* dateField(MessageService& messages, QWidget* parent)
{
    auto* field = new DateField(messages, parent);
    field->setEmptyAllowed(true);
    return field;
}

// An empty field means no number and is stored as null, while a typed 0 is stored as 0.
std::optional<int> wholeNumber(const QLineEdit* field)
{
    const QString text = field->text().trimmed();
    return text.isEmpty() ? std::nullopt : std::optional<int>(text.toInt());
}

// A missing number is shown as 0, so it comes back from wholeNumber as 0 unless the user empties
// the field.
QString wholeNumberText(const std::optional<int>& value)
{
    return QString::number(value.value_or(0));
}

// The spouse status of its list: the item's number, or a kept value that is none.
int spouseStatusOf(const PickList* list)
{
    // The item's position is the number saved, so reordering kSpouseStatus would change what
    // stored cards mean.
    if (list->currentIndex() >= 0)
        return list->currentIndex();
    bool ok = false;
    const int kept = list->stored().toInt(&ok);
    // -1 stands for no status; spouseStatusStored turns it back into an empty choice.
    return ok ? kept : -1;
}

// The reverse of spouseStatusOf. 0 and 1 become the list's texts; another number, say 5, is shown
// as "5", which spouseStatusOf reads back as 5, so saving an untouched card does not lose it.
QString spouseStatusStored(int status)
{
    if (status == -1)
        return {};
    return status == 0 || status == 1 ? CardPickLists::kSpouseStatus[status] : QString::number(status);
}

// A form of label and field pairs in two columns.
class TwoColumns {
public:
    explicit TwoColumns(QWidget* page) : m_grid(new QGridLayout(page)) {}
    void add(const QString& label, QWidget* field)
    {
        // Each pair takes two grid columns, label then field. The third pair (m_count 2) goes to
        // row 1, columns 0 and 1; the fourth to row 1, columns 2 and 3.
        const int column = (m_count % 2) * 2;
        const int row = m_count / 2;
        m_grid->addWidget(new QLabel(label), row, column);
        m_grid->addWidget(field, row, column + 1);
        ++m_count;
    }
    // Places a widget across all four grid columns. An odd count is first rounded up so the widget
    // starts a row of its own instead of covering a pair, and adding 2 uses up that whole row. On
    // the last tab 14 pairs come before it, so it takes row 7 and the next pair starts row 8.
    void addWide(QWidget* widget)
    {
        if (m_count % 2)
            ++m_count;
        m_grid->addWidget(widget, m_count / 2, 0, 1, 4);
        m_count += 2;
    }
    // Puts the spare height below the last row so the rows stay together at the top. The + 1
    // clears the last row for odd counts too: nine pairs end in row 4 and the stretch goes to row
    // 5.
    void finish() { m_grid->setRowStretch(m_count / 2 + 1, 1); }

private:
    QGridLayout* m_grid;
    int m_count = 0;
};

} // namespace

// Order matters here: the pages only lay out fields that already exist, so every field is created
// before workPage, identityPage and otherPage are called, and FormCreate comes last because it
// fills the lookups and dates. The card itself is not read yet; that waits for FormShow.
TPerEkDuzF::TPerEkDuzF(AppContext& context, bool NewCardMode, CardListPosition list, QWidget* parent)
    : QDialog(parent), m_context(context), m_newCardMode(NewCardMode), m_list(std::move(list))
{
    setWindowTitle(QStringLiteral("Personel Bilgi Girişi"));
    MessageService& messages = context.messages;

    pkno = digitsField(10, this);
    SicilNo = textField(10, this);
    adi = textField(15, this);
    soyadi = textField(20, this);
    grup = new NameLookup(this);
    bolum = new NameLookup(this);
    gorev = new NameLookup(this);
    servis = new NameLookup(this);
    durum = new NameLookup(this);
    sirket = new NameLookup(this);
    Resim = new QLabel(this);
    Resim->setFixedSize(110, 130);
    Resim->setFrameShape(QFrame::StyledPanel);
    // The picture is stretched to the fixed 110 x 130 frame, whatever its own proportions.
    Resim->setScaledContents(true);
    bsSkinSpeedButton1 = new QToolButton(this);
    bsSkinSpeedButton1->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    bsSkinSpeedButton1->setToolTip(QStringLiteral("Resim Seç"));
    bsSkinSpeedButton2 = new QToolButton(this);
    bsSkinSpeedButton2->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
    bsSkinSpeedButton2->setToolTip(QStringLiteral("Resmi Kaldır"));

    igtarih = dateField(messages, this);
    eMaas = new AmountField(messages, this);
    eNSUcreti = new QLineEdit(this);
    // The hourly wage is not typed; eMaasExit works it out from the salary.
    eNSUcreti->setReadOnly(true);
    eNSUcreti->setAlignment(Qt::AlignRight);
    eMSSUcreti = new AmountField(messages, this);
    eEMaasi = new AmountField(messages, this);
    eYolUcreti = new AmountField(messages, this);
    eYemUcreti = new AmountField(messages, this);
    chbICTar = new QCheckBox(QStringLiteral("İşten Çıkış Tarihi"), this);
    ictar = dateField(messages, this);
    iciksebep = textField(40, this);

    uyruk = new PickList(CardPickLists::kNationality, this);
    ukno = digitsField(11, this);
    babaad = textField(15, this);
    anaad = textField(15, this);
    dtarih = dateField(messages, this);
    dyer = textField(20, this);
    il = textField(20, this);
    ilce = textField(20, this);
    kgb = new PickList(CardPickLists::kBloodGroup, this);
    medhal = new PickList(CardPickLists::kMaritalStatus, this);
    ciltno = textField(7, this);
    ksirano = textField(5, this);
    sayfano = textField(5, this);
    kayitno = textField(5, this);
    ncvtar = dateField(messages, this);
    ncvden = textField(10, this);
    vyer = textField(20, this);
    cinsiyet = new PickList(CardPickLists::kSex, this);

    sskno = textField(30, this);
    bhno = textField(30, this);
    evtel = phoneField(this);
    gsm = phoneField(this);
    ualan = textField(10, this);
    cbEsDrm = new PickList(CardPickLists::kSpouseStatus, this);
    egtdurum = new PickList(CardPickLists::kEducation, this);
    ydil = new PickList(CardPickLists::kForeignLanguage, this);
    elbno = digitsField(2, this);
    ayno = digitsField(2, this);
    ccksay = digitsField(3, this);
    kulizin = digitsField(3, this);
    vkno = digitsField(10, this);
    // No page shows this field. It carries the tax number from showCard to typedCard, because an
    // update writes every column and would otherwise blank the stored one.
    vkno->hide();
    asdurum = new PickList(CardPickLists::kMilitaryService, this);
    adres = new QPlainTextEdit(this);
    // Tab leaves the address instead of typing a tab character into it.
    adres->setTabChangesFocus(true);
    adres->setFixedHeight(adres->fontMetrics().lineSpacing() * 3 + 12);
    ebelgeno = textField(20, this);
    // The column holds one character.
    esinif = textField(1, this);
    evtar = dateField(messages, this);
    evililce = textField(35, this);
    ekc = textField(10, this);
    edtFN1 = textField(50, this);
    edtFV1 = textField(50, this);
    edtFN2 = textField(50, this);
    edtFV2 = textField(50, this);

    dxButton1 = makeButton(QStringLiteral("Kaydet"), this);
    dxButton2 = makeButton(QStringLiteral("Temizle"), this);
    CheckBox1 = new QCheckBox(QStringLiteral("Seri Şekilde Kayıt Gireceğim"), this);

    // The place-name fields' buttons.
    const auto addPicker = [this](QLineEdit* field, void (TPerEkDuzF::*handler)()) {
        // The button is an action inside the line edit, so the place can still be typed by hand.
        QAction* pick = field->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                         QLineEdit::TrailingPosition);
        pick->setToolTip(QStringLiteral("Seçim"));
        connect(pick, &QAction::triggered, this, handler);
    };
    addPicker(dyer, &TPerEkDuzF::dyerButtonClick);
    addPicker(vyer, &TPerEkDuzF::vyerButtonClick);
    addPicker(il, &TPerEkDuzF::ilButtonClick);
    addPicker(ilce, &TPerEkDuzF::ilceButtonClick);

    // Top: the person and the photo.
    auto* top = new QGridLayout;
    // Laid out like TwoColumns, two pairs to a row, but next to the photo instead of on a tab.
    const QList<std::pair<QString, QWidget*>> topFields{
        {QStringLiteral("Kart No"), pkno}, {QStringLiteral("Sicil No"), SicilNo},
        {QStringLiteral("Adı"), adi},      {QStringLiteral("Soyadı"), soyadi},
        {QStringLiteral("Grubu"), grup},   {QStringLiteral("Bölümü"), bolum},
        {QStringLiteral("Görevi"), gorev}, {QStringLiteral("Servisi"), servis},
        {QStringLiteral("Durum"), durum},  {QStringLiteral("Firma"), sirket}};
    for (int i = 0; i < topFields.size(); ++i) {
        top->addWidget(new QLabel(topFields[i].first), i / 2, (i % 2) * 2);
        top->addWidget(topFields[i].second, i / 2, (i % 2) * 2 + 1);
    }
    auto* photoButtons = new QHBoxLayout;
    photoButtons->addWidget(bsSkinSpeedButton1);
    photoButtons->addWidget(bsSkinSpeedButton2);
    photoButtons->addStretch(1);
    auto* photo = new QVBoxLayout;
    photo->addWidget(Resim);
    photo->addLayout(photoButtons);
    photo->addStretch(1);
    auto* head = new QHBoxLayout;
    head->addLayout(top, 1);
    head->addLayout(photo);

    PageControl1 = new QTabWidget(this);
    PageControl1->addTab(workPage(), QStringLiteral("Çalışma Bilgileri"));
    PageControl1->addTab(identityPage(), QStringLiteral("Kimlik Bilgileri"));
    PageControl1->addTab(otherPage(), QStringLiteral("Diğer Bilgiler"));

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(CheckBox1);
    bottom->addStretch(1);
    bottom->addWidget(dxButton1);
    bottom->addWidget(dxButton2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(bottom);
    resize(760, 560);

    connect(dxButton1, &QPushButton::clicked, this, &TPerEkDuzF::dxButton1Click);
    connect(dxButton2, &QPushButton::clicked, this, &TPerEkDuzF::dxButton2Click);
    connect(bsSkinSpeedButton1, &QToolButton::clicked, this, &TPerEkDuzF::bsSkinSpeedButton1Click);
    connect(bsSkinSpeedButton2, &QToolButton::clicked, this, &TPerEkDuzF::bsSkinSpeedButton2Click);
    // Cuts the address to its limit, whether typed, pasted or loaded by showCard: of 80 characters
    // the first 75 stay. setPlainText fires this signal again, but the text is then short enough
    // and the second call does nothing. It also sends the cursor to the start, hence the move to
    // the end.
    connect(adres, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = adres->toPlainText();
        if (text.size() > kAddressLength) {
            adres->setPlainText(text.left(kAddressLength));
            adres->moveCursor(QTextCursor::End);
        }
    });
    // Lets eventFilter see the salary field lose focus, which is what triggers the hourly wage.
    eMaas->installEventFilter(this);
    installEnterMovesFocus(this);
    FormCreate();
}

QWidget* TPerEkDuzF::workPage()
{
    auto* page = new QWidget(this);
    TwoColumns form(page);
    form.add(QStringLiteral("İşe Giriş Tarihi"), igtarih);
    form.add(QStringLiteral("Maaşı"), eMaas);
    form.add(QStringLiteral("Saat Ücreti"), eNSUcreti);
    form.add(QStringLiteral("Mesai Saat Ücreti"), eMSSUcreti);
    form.add(QStringLiteral("Eski Maaşı"), eEMaasi);
    form.add(QStringLiteral("Günlük Yol Parası"), eYolUcreti);
    form.add(QStringLiteral("Günlük Yemek Parası"), eYemUcreti);
    // The tick box and its date share one field cell, so the pair is added with an empty label.
    auto* leaving = new QWidget(page);
    auto* leavingLayout = new QHBoxLayout(leaving);
    leavingLayout->setContentsMargins(0, 0, 0, 0);
    leavingLayout->addWidget(chbICTar);
    leavingLayout->addWidget(ictar);
    leavingLayout->addStretch(1);
    form.add(QString(), leaving);
    form.add(QStringLiteral("Ayrılma Sebebi"), iciksebep);
    form.finish();
    return page;
}

QWidget* TPerEkDuzF::identityPage()
{
    auto* page = new QWidget(this);
    TwoColumns form(page);
    form.add(QStringLiteral("Uyruğu"), uyruk);
    form.add(QStringLiteral("T.C. Kimlik No"), ukno);
    form.add(QStringLiteral("Baba Adı"), babaad);
    form.add(QStringLiteral("Ana Adı"), anaad);
    form.add(QStringLiteral("Doğum Tarihi"), dtarih);
    form.add(QStringLiteral("Doğum Yeri"), dyer);
    form.add(QStringLiteral("Nüfusa Kayıtlı Olduğu İl"), il);
    form.add(QStringLiteral("Nüfusa Kayıtlı Olduğu İlçe"), ilce);
    form.add(QStringLiteral("Kan Grubu"), kgb);
    form.add(QStringLiteral("Medeni Hali"), medhal);
    form.add(QStringLiteral("Cilt No"), ciltno);
    form.add(QStringLiteral("Aile Sıra No"), ksirano);
    form.add(QStringLiteral("Sıra No"), sayfano);
    form.add(QStringLiteral("Kayıt No"), kayitno);
    form.add(QStringLiteral("Veriliş Tarihi"), ncvtar);
    form.add(QStringLiteral("Veriliş Nedeni"), ncvden);
    form.add(QStringLiteral("Verildiği Yer"), vyer);
    form.add(QStringLiteral("Cinsiyeti"), cinsiyet);
    form.finish();
    return page;
}

QWidget* TPerEkDuzF::otherPage()
{
    auto* page = new QWidget(this);
    TwoColumns form(page);
    form.add(QStringLiteral("SSK No"), sskno);
    form.add(QStringLiteral("Banka Hesap No"), bhno);
    form.add(QStringLiteral("Ev Telefonu"), evtel);
    form.add(QStringLiteral("Cep Telefonu"), gsm);
    form.add(QStringLiteral("Uzmanlık Alanı"), ualan);
    form.add(QStringLiteral("Eş Durumu"), cbEsDrm);
    form.add(QStringLiteral("Eğitim Durumu"), egtdurum);
    form.add(QStringLiteral("Yabancı Dil"), ydil);
    form.add(QStringLiteral("Elbise Beden No"), elbno);
    form.add(QStringLiteral("Ayakkabı No"), ayno);
    form.add(QStringLiteral("Çocuk Sayısı"), ccksay);
    form.add(QStringLiteral("Kullandığı İzin"), kulizin);
    form.add(QStringLiteral("Askerlik Durumu"), asdurum);
    form.add(QStringLiteral("Adres"), adres);

    auto* licence = new QGroupBox(QStringLiteral("Ehliyet Bilgileri"), page);
    auto* licenceForm = new QGridLayout(licence);
    const QList<std::pair<QString, QWidget*>> licenceFields{{QStringLiteral("Belge No"), ebelgeno},
                                                            {QStringLiteral("Sınıfı"), esinif},
                                                            {QStringLiteral("Verildiği Tarih"), evtar},
                                                            {QStringLiteral("Verildiği İl / İlçe"), evililce},
                                                            {QStringLiteral("Kullandığı Cihaz"), ekc}};
    for (int i = 0; i < licenceFields.size(); ++i) {
        licenceForm->addWidget(new QLabel(licenceFields[i].first), i / 2, (i % 2) * 2);
        licenceForm->addWidget(licenceFields[i].second, i / 2, (i % 2) * 2 + 1);
    }
    // Fourteen pairs precede this box, so it starts on an even count, and each free field's title
    // and text below it share a row.
    form.addWide(licence);
    form.add(QStringLiteral("Özel Alan Başlık"), edtFN1);
    form.add(QStringLiteral("Özel Alan Açıklama"), edtFV1);
    form.add(QStringLiteral("Özel Alan Başlık"), edtFN2);
    form.add(QStringLiteral("Özel Alan Açıklama"), edtFV2);
    form.finish();
    return page;
}

void TPerEkDuzF::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Loads the card once. A spontaneous event comes from the window system, for instance when a
    // minimised window is restored, and loading again then would overwrite what the user has
    // typed.
    if (!event->spontaneous() && !m_shown) {
        m_shown = true;
        FormShow();
    }
}

bool TPerEkDuzF::eventFilter(QObject* watched, QEvent* event)
{
    // The base class still gets the event and its answer is returned, so the field handles its own
    // loss of focus as usual. Switching to another window also sends FocusOut, so the wage is
    // worked out then too.
    if (watched == eMaas && event->type() == QEvent::FocusOut)
        eMaasExit();
    return QDialog::eventFilter(watched, event);
}

// accept() and reject() both end here, so m_lastSavedCardNo takes the number standing in the field
// on a cancel as well as after a save.
void TPerEkDuzF::done(int result)
{
    m_lastSavedCardNo = pkno->text().trimmed();
    QDialog::done(result);
}

void TPerEkDuzF::FormCreate()
{
    LoadCardLookups();
    const QDate today = QDate::currentDate();
    // Every date starts at today. Editing replaces them in showCard, apart from the leave date of
    // someone who has none; on a new card a date left alone is saved as today, while the leave
    // date counts only once its box is ticked.
    for (DateField* field : {igtarih, dtarih, ncvtar, evtar, ictar})
        field->setDate(today);
    chbICTar->setChecked(false);
    m_photoRemoved = false;
    m_photoFileName.clear();
}

void TPerEkDuzF::FormShow()
{
    if (!m_newCardMode)
        LoadCardFromList();
}

void TPerEkDuzF::LoadCardLookups()
{
    using Unit = PersonnelCards::Unit;
    const QList<std::pair<NameLookup*, Unit>> lookups{{grup, Unit::Group},     {sirket, Unit::Company},
                                                      {durum, Unit::Status},   {gorev, Unit::Position},
                                                      {servis, Unit::Service}, {bolum, Unit::Department}};
    for (const auto& [lookup, unit] : lookups) {
        QStringList names;
        // Each list is read on its own, so one failed read leaves that list empty and the others
        // still load. The explicit unit = unit is there because C++17 lambdas cannot capture a
        // structured binding directly.
        runReported(
            m_context.messages, [&, unit = unit] { names = PersonnelCards::unitNames(m_context.dmod, unit); },
            windowTitle());
        lookup->setNames(names);
    }
}

void TPerEkDuzF::LoadCardFromList()
{
    m_newCardMode = false;
    // The number the person is stored under. The save looks the row up by it, so it must not
    // follow edits made in the card number field.
    m_loadedCardNo = m_list.cardNos.value(m_list.current);
    std::optional<PersonnelCard> card;
    QByteArray photo;
    runReported(
        m_context.messages,
        [&] {
            card = PersonnelCards::read(m_context.dmod, m_loadedCardNo);
            photo = PersonnelCards::photo(m_context.dmod, m_loadedCardNo);
        },
        windowTitle());
    if (card)
        showCard(*card);
    showPhoto(photo);
}

// The counterpart of typedCard. An update writes every column from typedCard, so a new card field
// must be added to both; one missing here would be saved with whatever the widget happened to
// hold.
void TPerEkDuzF::showCard(const PersonnelCard& c)
{
    pkno->setText(c.cardNo);
    SicilNo->setText(c.registryNo);
    adi->setText(c.name);
    soyadi->setText(c.surname);
    grup->setName(c.group);
    bolum->setName(c.department);
    gorev->setName(c.position);
    servis->setName(c.service);
    durum->setName(c.status);
    sirket->setName(c.company);
    igtarih->setDate(c.hireDate);
    eMaas->setValue(c.salary);
    eNSUcreti->setText(c.hourlyWage ? HourlyWage::plainText(*c.hourlyWage) : QString());
    eMSSUcreti->setValue(c.overtimeWage);
    eEMaasi->setValue(c.previousSalary);
    eYolUcreti->setValue(c.travelAllowance);
    eYemUcreti->setValue(c.mealAllowance);
    // Without a leave date the box is unticked and the date field keeps what it showed before,
    // which does no harm because typedCard ignores it while the box is unticked.
    chbICTar->setChecked(c.leaveDate.has_value());
    if (c.leaveDate)
        ictar->setDate(*c.leaveDate);
    iciksebep->setText(c.leaveReason);
    uyruk->showStored(c.nationality);
    ukno->setText(c.identityNo);
    babaad->setText(c.fatherName);
    anaad->setText(c.motherName);
    dtarih->setDate(c.birthDate);
    dyer->setText(c.birthPlace);
    il->setText(c.province);
    ilce->setText(c.district);
    kgb->showStored(c.bloodGroup);
    medhal->showStored(c.maritalStatus);
    ciltno->setText(c.volumeNo);
    ksirano->setText(c.familyNo);
    sayfano->setText(c.orderNo);
    kayitno->setText(c.recordNo);
    ncvtar->setDate(c.identityIssueDate);
    ncvden->setText(c.identityIssueReason);
    vyer->setText(c.identityIssuePlace);
    cinsiyet->showStored(c.sex);
    sskno->setText(c.socialSecurityNo);
    bhno->setText(c.bankAccountNo);
    evtel->setText(c.homePhone);
    gsm->setText(c.mobilePhone);
    ualan->setText(c.expertise);
    // The card holds a number but the list shows texts, so it is translated here and back in
    // typedCard.
    cbEsDrm->showStored(spouseStatusStored(c.spouseStatus));
    egtdurum->showStored(c.education);
    ydil->showStored(c.foreignLanguage);
    elbno->setText(c.clothesSize);
    ayno->setText(c.shoeSize);
    ccksay->setText(wholeNumberText(c.children));
    kulizin->setText(wholeNumberText(c.leaveDaysUsed));
    vkno->setText(c.taxNo);
    asdurum->showStored(c.militaryService);
    adres->setPlainText(c.address);
    ebelgeno->setText(c.licenceNo);
    esinif->setText(c.licenceClass);
    evtar->setDate(c.licenceDate);
    evililce->setText(c.licencePlace);
    ekc->setText(c.vehicle);
    edtFN1->setText(c.freeTitle1);
    edtFV1->setText(c.freeValue1);
    edtFN2->setText(c.freeTitle2);
    edtFV2->setText(c.freeValue2);
}

void TPerEkDuzF::showPhoto(const QByteArray& bytes)
{
    // Starts as a null pixmap and stays one when there are no bytes or they cannot be decoded, so
    // the label goes blank instead of keeping the previous person's picture.
    QPixmap picture;
    if (!bytes.isEmpty())
        picture.loadFromData(bytes);
    Resim->setPixmap(picture);
}

// Collects the fields without checking them. The card number is taken as typed; the store trims
// it.
PersonnelCard TPerEkDuzF::typedCard() const
{
    PersonnelCard c;
    c.cardNo = pkno->text();
    c.registryNo = SicilNo->text();
    c.name = adi->text();
    c.surname = soyadi->text();
    c.group = grup->name();
    c.department = bolum->name();
    c.position = gorev->name();
    c.service = servis->name();
    c.status = durum->name();
    c.company = sirket->name();
    c.hireDate = igtarih->date();
    // Unticking the box is how a leave date is removed: the optional stays unset and the column
    // becomes null.
    if (chbICTar->isChecked() && ictar->date().isValid())
        c.leaveDate = ictar->date();
    c.salary = eMaas->value();
    c.hourlyWage = HourlyWage::value(eNSUcreti->text());
    c.overtimeWage = eMSSUcreti->value();
    c.previousSalary = eEMaasi->value();
    c.travelAllowance = eYolUcreti->value();
    c.mealAllowance = eYemUcreti->value();
    c.leaveReason = iciksebep->text();
    c.nationality = uyruk->stored();
    c.identityNo = ukno->text();
    c.fatherName = babaad->text();
    c.motherName = anaad->text();
    c.birthDate = dtarih->date();
    c.birthPlace = dyer->text();
    c.province = il->text();
    c.district = ilce->text();
    c.bloodGroup = kgb->stored();
    c.maritalStatus = medhal->stored();
    c.volumeNo = ciltno->text();
    c.familyNo = ksirano->text();
    c.orderNo = sayfano->text();
    c.recordNo = kayitno->text();
    c.identityIssueDate = ncvtar->date();
    c.identityIssueReason = ncvden->text();
    c.identityIssuePlace = vyer->text();
    c.sex = cinsiyet->stored();
    c.socialSecurityNo = sskno->text();
    c.bankAccountNo = bhno->text();
    c.homePhone = phoneText(evtel);
    c.mobilePhone = phoneText(gsm);
    c.expertise = ualan->text();
    c.spouseStatus = spouseStatusOf(cbEsDrm);
    c.education = egtdurum->stored();
    c.foreignLanguage = ydil->stored();
    c.clothesSize = elbno->text();
    c.shoeSize = ayno->text();
    c.children = wholeNumber(ccksay);
    c.leaveDaysUsed = wholeNumber(kulizin);
    c.taxNo = vkno->text();
    c.militaryService = asdurum->stored();
    c.address = adres->toPlainText();
    c.licenceNo = ebelgeno->text();
    c.licenceClass = esinif->text();
    c.licenceDate = evtar->date();
    c.licencePlace = evililce->text();
    c.vehicle = ekc->text();
    c.freeTitle1 = edtFN1->text();
    c.freeValue1 = edtFV1->text();
    c.freeTitle2 = edtFN2->text();
    c.freeValue2 = edtFV2->text();
    return c;
}

PhotoChange TPerEkDuzF::photoChange() const
{
    // A chosen file is looked at first and wins. Removing the photo and then choosing a file
    // leaves both members set, and the result is Replace. The file is read now, at the save, not
    // when it was chosen.
    if (!m_photoFileName.isEmpty()) {
        QFile file(m_photoFileName);
        QByteArray bytes;
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
        return {PhotoChange::Kind::Replace, bytes};
    }
    if (m_photoRemoved)
        return {PhotoChange::Kind::Remove, {}};
    // Neither chosen nor removed: the default is Keep, and the stored photo is not touched.
    return {};
}

// Shows the message for a failed check, puts the focus on the field to correct and answers true;
// Ok answers false in silence. The save uses it twice, for the field checks before the database is
// opened and for the answer of the save itself.
bool TPerEkDuzF::refused(CardCheck check)
{
    const auto refuse = [this](const QString& caption, const QString& text, QWidget* focus) {
        m_context.messages.error(caption, text);
        focus->setFocus();
        return true;
    };
    switch (check) {
    case CardCheck::Ok:
        return false;
    case CardCheck::EmptyCardNo:
        return refuse(
            kMissing,
            QStringLiteral("Kart Numarası alanını boş bırakamazsınız. Lütfen kart numarasını giriniz..!"),
            pkno);
    case CardCheck::CardNoTooLarge:
        return refuse(QStringLiteral("Geçersiz Bilgi"),
                      QStringLiteral("Kart numarası en fazla 2147483647 olabilir. Lütfen kart numarasını "
                                     "değiştirin."),
                      pkno);
    case CardCheck::EmptyName:
        return refuse(kMissing,
                      QStringLiteral("Adı alanını boş bırakamazsınız. Lütfen Personel Adını giriniz..!"),
                      adi);
    case CardCheck::NoGroup:
        return refuse(
            kMissing,
            QStringLiteral("Grubu alanını boş bırakamazsınız. Lütfen Personelin grubunu seçiniz..!"), grup);
    case CardCheck::NoDepartment:
        return refuse(
            kMissing,
            QStringLiteral("Bölümü alanını boş bırakamazsınız. Lütfen Personelin Bölümünü seçiniz..!"),
            bolum);
    case CardCheck::PersonCard:
        return refuse(
            kClash,
            QStringLiteral("Girmiş olduğunuz kart numarası personel kartı olarak kayıtlı. Lütfen kart "
                           "numarasını değiştirin."),
            pkno);
    case CardCheck::SpecialCard:
        return refuse(
            kClash,
            QStringLiteral("Girmiş olduğunuz kart numarası daha önce mazeret kartı olarak tanımlanmış. "
                           "Lütfen kart numarasını değiştirin."),
            pkno);
    }
    // Reached only by a value outside the enum; it counts as refused so the caller does not go on
    // as if the card were saved. With no default case, compilers can warn when a new CardCheck has
    // no message.
    return true;
}

void TPerEkDuzF::dxButton1Click()
{
    if (!m_context.session.CheckUserRight(kRight) || !typedFieldsHoldValues(this))
        return;
    const PersonnelCard card = typedCard();
    // insert and update repeat these checks; running them first refuses a half-filled card without
    // starting an action.
    if (refused(PersonnelCards::checkFields(card)))
        return;
    const bool editing = !m_newCardMode;
    // Starts as Ok, the enum's zero value. That is not mistaken for success when the action fails,
    // because runReported then answers false and refused is not asked.
    CardCheck check{};
    if (!runReported(
            m_context.messages,
            [&] {
                check = editing ? PersonnelCards::update(m_context.dmod, m_loadedCardNo, card, photoChange())
                                : PersonnelCards::insert(m_context.dmod, card, photoChange());
            },
            windowTitle()) ||
        refused(check))
        return;

    m_lastSavedCardNo = card.cardNo.trimmed();
    // Written after the save has succeeded, so a refused or failed save leaves no audit entry.
    WriteAuditLog(m_context, akPersonnelCard,
                  editing ? PersonnelCards::changedCardAuditText(card)
                          : PersonnelCards::newCardAuditText(card));
    // The photo choice belonged to the card just saved. Left set, it would give the next card of a
    // series the same picture, or remove that person's photo.
    m_photoFileName.clear();
    m_photoRemoved = false;

    if (!CheckBox1->isChecked()) {
        accept();
        return;
    }
    if (editing) {
        // Moves to the next card of the list and stops at the last: with three cards, index 1
        // becomes 2 and index 2 stays 2.
        m_list.current = std::min(m_list.current + 1, int(m_list.cardNos.size()) - 1);
        LoadCardFromList();
    } else {
        ClearCardFields();
    }
}

void TPerEkDuzF::dxButton2Click()
{
    ClearCardFields();
}

// Used by the clear button and after each new card of a series. Fields not named in these lists
// keep their values, as the salary and the dates do. The mode and m_loadedCardNo do not change
// either, so while editing, the next save still updates the loaded person.
void TPerEkDuzF::ClearCardFields()
{
    for (QLineEdit* field :
         {pkno,   adi,   soyadi, eNSUcreti, ciltno, dyer,     il,       ilce,      ksirano, sayfano, kayitno,
          ncvden, anaad, babaad, vyer,      esinif, ebelgeno, evililce, ayno,      elbno,   kulizin, ccksay,
          evtel,  gsm,   ualan,  sskno,     ukno,   vkno,     bhno,     iciksebep, ekc})
        field->clear();
    for (NameLookup* lookup : {grup, bolum, gorev, servis, durum, sirket})
        lookup->clearChoice();
    for (PickList* list : {ydil, egtdurum, cinsiyet, asdurum, medhal, kgb, uyruk})
        list->clearChoice();
    eYolUcreti->setValue(0);
    adres->clear();
    Resim->clear();
    // Ready for the next card, whose number is the first thing to enter.
    pkno->setFocus();
}

void TPerEkDuzF::bsSkinSpeedButton1Click()
{
    const QString file = m_context.messages.openFileName(QStringLiteral("Resim Seç"), QString(),
                                                         QStringLiteral("Bit İşlem Resmi (*.bmp)"));
    // No file was chosen, so the photo and any earlier choice stay as they are.
    if (file.isEmpty())
        return;
    // A file of exactly 524288 bytes is still accepted. Checking the size first avoids loading a
    // picture that will be refused.
    if (QFileInfo(file).size() > kLargestPhoto) {
        m_context.messages.error(
            QStringLiteral("Dosya Hatası"),
            QStringLiteral("Seçmiş olduğunuz dosyanın boyutu çok büyük. Bu yüzden işlem iptal "
                           "edildi. Lütfen 512 KB 'dan büyük dosyaları seçmeyin..!"));
        return;
    }
    Resim->setPixmap(QPixmap(file));
    // Only the name is kept for the save; photoChange reads the bytes, so the file must still be
    // there then.
    m_photoFileName = file;
}

void TPerEkDuzF::bsSkinSpeedButton2Click()
{
    Resim->clear();
    // photoChange looks at the file name first, so a picture chosen earlier has to be forgotten or
    // it would be saved in spite of the removal.
    m_photoFileName.clear();
    m_photoRemoved = true;
}

// Works out the hourly wage from the salary and the chosen group. It runs when the salary field
// loses focus, so choosing another group afterwards does not change the wage until the salary
// field is left again.
void TPerEkDuzF::eMaasExit()
{
    std::optional<double> wage;
    runReported(
        m_context.messages,
        [&] { wage = HourlyWage::forSalary(m_context.dmod, eMaas->value(), grup->name()); }, windowTitle());
    // When no wage comes back, the one already shown stays.
    if (wage)
        eNSUcreti->setText(HourlyWage::text(*wage));
}

void TPerEkDuzF::pickPlace(QLineEdit* field, const PlaceNames::Condition& condition)
{
    // The answer replaces whatever the field held.
    field->setText(pickPlaceName(m_context, condition, this));
}

void TPerEkDuzF::dyerButtonClick()
{
    pickPlace(dyer, PlaceNames::everyPlace());
}

void TPerEkDuzF::vyerButtonClick()
{
    pickPlace(vyer, PlaceNames::everyPlace());
}

void TPerEkDuzF::ilButtonClick()
{
    pickPlace(il, PlaceNames::provinces());
}

void TPerEkDuzF::ilceButtonClick()
{
    // The districts offered depend on the province typed in il, read at the moment of the click.
    // The picker opens only if the condition could be built; otherwise the field is left as it
    // was.
    PlaceNames::Condition condition;
    if (runReported(
            m_context.messages, [&] { condition = PlaceNames::districtsOf(m_context.dmod, il->text()); },
            windowTitle()))
        pickPlace(ilce, condition);
}
