/*
 * Builds a dialog that lists the terminal types beside one set of fields and lets an administrator
 * add, change and delete them. The current row of the list fills the fields through showLayout,
 * and typedLayout reads them back for the store. Whether a new type is being entered is kept only
 * in the caption of dxButton5 and the buttons it switches. A save or change passes the rights
 * check, then the field checks, then the store; a delete needs the rights and a confirmation.
 * After a success the list is read again, so that grid, buttons and fields follow the table.
 */
#include "attendance/layouts/terminal_layout_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "attendance/layouts/terminal_layout.h"
#include "attendance/layouts/terminal_layout_store.h"
#include "core/data/app_context.h"
#include "core/platform/message_service.h"
#include "core/ui/row_grid.h"
#include "core/ui/window_parts.h"
#include "core/users/user_rights.h"

namespace {

// A field of up to `digits` digits.
QLineEdit* digitsField(int digits, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setMaxLength(digits);
    // The validator restricts only what is typed: text put in by setText is not held to it. It is
    // a child of the field and is deleted with it.
    field->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(digits)), field));
    return field;
}

// A chosen file's path into its field; one longer than the column holds is refused rather
// than cut.
void takePath(MessageService& messages, QLineEdit* field, const QString& path)
{
    if (path.isEmpty())
        return;
    if (path.size() > kLayoutPathLength)
        messages.error(QStringLiteral("Geçersiz Bilgi"), layoutProblemText(LayoutProblem::Path));
    else
        field->setText(path);
}

// An empty field reads 0, which no start column or length passes.
int numberOf(const QLineEdit* field)
{
    return field->text().trimmed().toInt();
}

QString textOf(int value)
{
    return QString::number(value);
}

} // namespace

// No data is read here: FormShow loads the list when the window is shown, so the fields stay empty
// until then.
Tsaatayarf::Tsaatayarf(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setWindowTitle(QStringLiteral("Terminal Aktarım Ayarları"));
    bsSkinDBGrid1 = new RowGrid<TerminalLayout>(this);
    bsSkinDBGrid1->setColumns(
        {{QStringLiteral("Terminal Adı"), [](const TerminalLayout& l) { return l.name; }}});
    edtTermAd = new QLineEdit(this);
    edtTermAd->setMaxLength(kTerminalNameLength);
    CheckBox1 = new QCheckBox(QStringLiteral("Varsayılan"), this);
    // The loop assigns through the addresses of the member pointers, which hold no usable value
    // before this. Each field takes two digits, so a start or length is at most 99.
    for (QLineEdit** f : {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5, &Edit6, &Edit7, &Edit8, &Edit9, &Edit10,
                          &Edit11, &Edit12, &MaskEdit1, &MaskEdit2, &Edit13, &Edit14})
        *f = digitsField(2, this);
    // The codes' columns hold one character.
    for (QLineEdit** f : {&Edit15, &giris1, &giris2, &giris3, &Edit16, &cikis1, &cikis2, &cikis3})
        *f = digitsField(kKeyCodeLength, this);
    Edit18 = new QLineEdit(this);
    Edit18->setMaxLength(kLayoutPathLength);
    Edit17 = new QLineEdit(this);
    Edit17->setMaxLength(kLayoutPathLength);
    dxButton6 = makeButton(QStringLiteral("Kaydet"), this);
    dxButton6->setEnabled(false);
    dxButton5 = makeButton(QStringLiteral("Yeni"), this);
    dxButton4 = makeButton(QStringLiteral("Değiştir"), this);
    dxButton3 = makeButton(QStringLiteral("Sil"), this);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Terminal"), this), 0, 0);
    fields->addWidget(edtTermAd, 0, 1, 1, 2);
    fields->addWidget(CheckBox1, 0, 3);
    fields->addWidget(new QLabel(QStringLiteral("Başlangıç"), this), 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Adet"), this), 1, 2);
    const QList<std::tuple<const char*, QLineEdit*, QLineEdit*>> spans = {
        {"Kart No", Edit1, Edit2},
        {"Yıl", Edit3, Edit4},
        {"Ay", Edit5, Edit6},
        {"Gün", Edit7, Edit8},
        {"Tuş", Edit9, Edit10},
        {"Saat", Edit11, Edit12},
        {"Dakika", MaskEdit1, MaskEdit2},
        {"Terminal Kodu", Edit13, Edit14},
    };
    // Rows 0 and 1 hold the name and the column headings. The counter runs on through both blocks:
    // the eight spans take rows 2 to 9, and pathRow, which captures it by reference, puts the two
    // paths in rows 10 and 11.
    int row = 2;
    for (const auto& [caption, start, length] : spans) {
        fields->addWidget(new QLabel(QString::fromUtf8(caption), this), row, 0);
        fields->addWidget(start, row, 1);
        fields->addWidget(length, row, 2);
        ++row;
    }
    fields->addWidget(new QLabel(QStringLiteral("Giriş"), this), 1, 4);
    fields->addWidget(new QLabel(QStringLiteral("Çıkış"), this), 1, 5);
    const QList<QPair<QLineEdit*, QLineEdit*>> codes = {
        {Edit15, Edit16}, {giris1, cikis1}, {giris2, cikis2}, {giris3, cikis3}};
    for (int i = 0; i < codes.size(); ++i) {
        fields->addWidget(codes[i].first, 2 + i, 4);
        fields->addWidget(codes[i].second, 2 + i, 5);
    }
    const auto pathRow = [&](const char* caption, QLineEdit* field, void (Tsaatayarf::*click)()) {
        auto* button = new QToolButton(this);
        button->setText(QStringLiteral("..."));
        connect(button, &QToolButton::clicked, this, click);
        fields->addWidget(new QLabel(QString::fromUtf8(caption), this), row, 0);
        fields->addWidget(field, row, 1, 1, 4);
        fields->addWidget(button, row, 5);
        ++row;
    };
    pathRow("Terminal Programı", Edit18, &Tsaatayarf::Edit18ButtonClick);
    pathRow("Aktarım Dosyası", Edit17, &Tsaatayarf::Edit17ButtonClick);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {dxButton5, dxButton6, dxButton4, dxButton3})
        buttons->addWidget(b);
    auto* right = new QVBoxLayout;
    right->addLayout(fields);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(bsSkinDBGrid1, 1);
    layout->addLayout(right, 3);

    connect(bsSkinDBGrid1, &DefinitionGrid::currentRowChanged, this, &Tsaatayarf::ShowTerminalType);
    connect(dxButton5, &QPushButton::clicked, this, &Tsaatayarf::dxButton5Click);
    connect(dxButton6, &QPushButton::clicked, this, &Tsaatayarf::dxButton6Click);
    connect(dxButton4, &QPushButton::clicked, this, &Tsaatayarf::dxButton4Click);
    connect(dxButton3, &QPushButton::clicked, this, &Tsaatayarf::dxButton3Click);
}

void Tsaatayarf::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for instance when a minimised window is
    // restored; reloading then would overwrite what is being typed.
    if (!event->spontaneous())
        FormShow();
}

// The order matters: the buttons depend on the row count and the fields on the current row, so
// both need the list to be loaded first.
void Tsaatayarf::FormShow()
{
    LoadTerminalTypeList();
    UpdateTerminalButtons();
    ShowTerminalType();
}

void Tsaatayarf::LoadTerminalTypeList()
{
    // A failed read is reported and leaves the grid empty rather than showing old rows, so the
    // buttons that follow the row count go off as well.
    if (!runReported(m_context.messages,
                     [&] { bsSkinDBGrid1->setRows(TerminalLayouts::list(m_context.dmod)); }))
        bsSkinDBGrid1->clearRows();
}

void Tsaatayarf::UpdateTerminalButtons()
{
    const bool any = bsSkinDBGrid1->rowCount() > 0;
    dxButton3->setEnabled(any);
    dxButton4->setEnabled(any);
}

void Tsaatayarf::ShowTerminalType()
{
    if (const TerminalLayout* current = bsSkinDBGrid1->currentRow())
        showLayout(*current);
}

void Tsaatayarf::showLayout(const TerminalLayout& l)
{
    edtTermAd->setText(l.name);
    CheckBox1->setChecked(l.isDefault);
    // This pairing of spans and edits has to match the one in typedLayout; a pair swapped in only
    // one of them would store a field's columns under another field at the next change.
    const QList<QPair<const FieldSpan*, QPair<QLineEdit*, QLineEdit*>>> spans = {
        {&l.card, {Edit1, Edit2}},           {&l.year, {Edit3, Edit4}},
        {&l.month, {Edit5, Edit6}},          {&l.day, {Edit7, Edit8}},
        {&l.key, {Edit9, Edit10}},           {&l.hour, {Edit11, Edit12}},
        {&l.minute, {MaskEdit1, MaskEdit2}}, {&l.terminal, {Edit13, Edit14}},
    };
    for (const auto& [span, edits] : spans) {
        edits.first->setText(textOf(span->start));
        edits.second->setText(textOf(span->length));
    }
    QLineEdit* const entries[] = {Edit15, giris1, giris2, giris3};
    QLineEdit* const exits[] = {Edit16, cikis1, cikis2, cikis3};
    for (int i = 0; i < 4; ++i) {
        entries[i]->setText(l.entryCodes[i]);
        exits[i]->setText(l.exitCodes[i]);
    }
    Edit18->setText(l.driverProgram);
    Edit17->setText(l.transferFile);
}

TerminalLayout Tsaatayarf::typedLayout() const
{
    TerminalLayout l;
    l.name = edtTermAd->text();
    l.isDefault = CheckBox1->isChecked();
    l.card = {numberOf(Edit1), numberOf(Edit2)};
    l.year = {numberOf(Edit3), numberOf(Edit4)};
    l.month = {numberOf(Edit5), numberOf(Edit6)};
    l.day = {numberOf(Edit7), numberOf(Edit8)};
    l.key = {numberOf(Edit9), numberOf(Edit10)};
    l.hour = {numberOf(Edit11), numberOf(Edit12)};
    l.minute = {numberOf(MaskEdit1), numberOf(MaskEdit2)};
    l.terminal = {numberOf(Edit13), numberOf(Edit14)};
    // A code left empty is kept as an empty text, and isEntryKey then counts an empty key, such as
    // a line that is too short gives, as an entry.
    l.entryCodes = {Edit15->text(), giris1->text(), giris2->text(), giris3->text()};
    l.exitCodes = {Edit16->text(), cikis1->text(), cikis2->text(), cikis3->text()};
    l.driverProgram = Edit18->text();
    l.transferFile = Edit17->text();
    return l;
}

void Tsaatayarf::dxButton5Click()
{
    // The caption is the state: "İptal" means that a new type is being entered. Rewording the
    // button means changing this comparison and the places that set the text. Cancelling writes
    // nothing and shows the current row again.
    if (dxButton5->text() == QStringLiteral("İptal")) {
        dxButton5->setText(QStringLiteral("Yeni"));
        dxButton6->setEnabled(false);
        UpdateTerminalButtons();
        ShowTerminalType();
        return;
    }
    const QList<std::tuple<QLineEdit*, QLineEdit*, int>> defaults = {
        {Edit1, Edit2, 5},  {Edit3, Edit4, 4},   {Edit5, Edit6, 2},   {Edit7, Edit8, 2},
        {Edit9, Edit10, 1}, {Edit11, Edit12, 5}, {Edit13, Edit14, 5},
    };
    for (const auto& [start, length, count] : defaults) {
        start->setText(QStringLiteral("1"));
        length->setText(textOf(count));
    }
    Edit15->setText(QStringLiteral("1"));
    Edit16->setText(QStringLiteral("2"));
    for (QLineEdit* f : {giris1, giris2, giris3, cikis1, cikis2, cikis3})
        f->clear();
    CheckBox1->setChecked(false);
    edtTermAd->clear();
    dxButton5->setText(QStringLiteral("İptal"));
    dxButton6->setEnabled(true);
    // Change and delete act on the current row of the list, which is not what the fields hold now,
    // so both are off until the entry ends.
    dxButton3->setEnabled(false);
    dxButton4->setEnabled(false);
}

// The rights are asked at the click and before the fields are checked, so a user without them gets
// the rights message and no other.
bool Tsaatayarf::allowed()
{
    if (m_context.session.isAdministrator())
        return true;
    showRightsMessage(m_context.messages);
    return false;
}

bool Tsaatayarf::checkTyped(const TerminalLayout& layout)
{
    // The store makes the same test; having it here as well means that the callers do not get
    // NameCheck::Empty back and need to handle Taken alone.
    if (layout.name.trimmed().isEmpty()) {
        m_context.messages.error(
            QStringLiteral("Eksik Alan Bilgisi"),
            QStringLiteral("Saat tipi kısmını boş bırakamazsının. Lütfen bir saat tipi giriniz"));
        edtTermAd->setFocus();
        return false;
    }
    const LayoutProblem problem = checkLayout(layout);
    if (problem != LayoutProblem::None) {
        m_context.messages.error(QStringLiteral("Geçersiz Bilgi"), layoutProblemText(problem));
        return false;
    }
    return true;
}

void Tsaatayarf::afterChange()
{
    LoadTerminalTypeList();
    UpdateTerminalButtons();
    ShowTerminalType();
}

namespace {

void showTaken(MessageService& messages, QLineEdit* name)
{
    messages.error(QStringLiteral("Alan Adı Çakışması"),
                   QStringLiteral("Girmiş olduğunuz saat tipi zaten var. Lütfen saat tipini değiştirin..."));
    name->setFocus();
}

} // namespace

void Tsaatayarf::dxButton6Click()
{
    const TerminalLayout layout = typedLayout();
    if (!allowed() || !checkTyped(layout))
        return;
    NameCheck check = NameCheck::Ok;
    if (!runReported(m_context.messages, [&] { check = TerminalLayouts::insert(m_context.dmod, layout); }))
        return;
    // The name was refused without a write. The fields and the entry state are kept, so another
    // name can be typed and saved.
    if (check == NameCheck::Taken)
        return showTaken(m_context.messages, edtTermAd);
    // Runs while dxButton5 still reads "İptal" and turns change and delete on again when the list
    // has rows; the two lines after it end the entry state, which a failed or refused save does
    // not reach.
    afterChange();
    dxButton6->setEnabled(false);
    dxButton5->setText(QStringLiteral("Yeni"));
}

void Tsaatayarf::dxButton4Click()
{
    const TerminalLayout* current = bsSkinDBGrid1->currentRow();
    const TerminalLayout layout = typedLayout();
    if (!current || !allowed() || !checkTyped(layout))
        return;
    // The row is looked up by the name it was loaded with, as the name field may hold a new one:
    // with "A" current and "B" typed, the row of A is rewritten and becomes B.
    const QString currentName = current->name;
    NameCheck check = NameCheck::Ok;
    if (!runReported(m_context.messages,
                     [&] { check = TerminalLayouts::update(m_context.dmod, currentName, layout); }))
        return;
    if (check == NameCheck::Taken)
        return showTaken(m_context.messages, edtTermAd);
    afterChange();
}

void Tsaatayarf::dxButton3Click()
{
    const TerminalLayout* current = bsSkinDBGrid1->currentRow();
    if (!current || !allowed())
        return;
    // Copied before the question opens, so the delete goes to the type that was current at the
    // click, whatever the grid does meanwhile.
    const QString name = current->name;
    if (m_context.messages.question(
            QStringLiteral("Uyarı"),
            QStringLiteral("Seçili olan saat ayarlarını silmek istediğinizden emin misiniz ? "),
            MessageService::Buttons::YesNo, MessageService::Icon::Question) != MessageService::Answer::Yes)
        return;
    if (runReported(m_context.messages, [&] { TerminalLayouts::remove(m_context.dmod, name); }))
        afterChange();
}

void Tsaatayarf::Edit18ButtonClick()
{
    // The drivers of this platform have no extension.
    const QString path = m_context.messages.openFileName(
        QStringLiteral("Terminal Programı"), {},
        QStringLiteral("Çalıştırılabilir Dosyalar (*.exe *.com *.bat);;Tüm Dosyalar (*)"));
    takePath(m_context.messages, Edit18, path);
}

void Tsaatayarf::Edit17ButtonClick()
{
    // Only the two transfer file extensions are offered here, with no entry for all files as the
    // program's dialog has.
    const QString path = m_context.messages.openFileName(
        QStringLiteral("Aktarım Dosyası"), {}, QStringLiteral("Terminal Aktarım Dosyaları (*.txt *.hst)"));
    takePath(m_context.messages, Edit17, path);
}
