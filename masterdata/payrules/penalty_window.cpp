/*
 * Lets the user pick five payroll fields by name and stores the choice. The constructor builds the
 * lookups and then calls FormCreate, which fills them from the database. Saving collects the shown
 * names, writes them and calls FormCreate again, so the window then shows what is stored;
 * cancelling closes it without writing.
 */
#include "masterdata/payrules/penalty_window.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/data/app_context.h"
#include "core/ui/window_parts.h"
#include "masterdata/kit/code_names.h"
#include "masterdata/kit/definition_kit.h"
#include "masterdata/payrules/penalty_fields.h"

namespace {
const QString kRight = QStringLiteral("TABLO");
}

TDevcezaF::TDevcezaF(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setWindowTitle(QStringLiteral("Ceza Kesintileri"));

    DBLookupComboBox5 = new NameLookup(this);
    DBLookupComboBox4 = new NameLookup(this);
    DBLookupComboBox1 = new NameLookup(this);
    DBLookupComboBox2 = new NameLookup(this);
    DBLookupComboBox3 = new NameLookup(this);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Cezaların Ekleneceği Alan"), DBLookupComboBox5);
    fields->addRow(QStringLiteral("Devamsızlığın Kesileceği Alan"), DBLookupComboBox4);
    fields->addRow(QStringLiteral("Cezanın Kesileceği Alan 1"), DBLookupComboBox1);
    fields->addRow(QStringLiteral("Cezanın Kesileceği Alan 2"), DBLookupComboBox2);
    fields->addRow(QStringLiteral("Cezanın Kesileceği Alan 3"), DBLookupComboBox3);

    bsSkinButton1 = makeButton(QStringLiteral("Kaydet"), this);
    bsSkinButton2 = makeButton(QStringLiteral("İptal"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bsSkinButton1);
    buttons->addWidget(bsSkinButton2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(460, 240);

    connect(bsSkinButton1, &QPushButton::clicked, this, &TDevcezaF::bsSkinButton1Click);
    connect(bsSkinButton2, &QPushButton::clicked, this, &TDevcezaF::bsSkinButton2Click);
    installEnterMovesFocus(this);
    // Comes after the lookups are created, since it uses all five pointers.
    FormCreate();
}

// Serves both the first fill and the refresh after a save, so it replaces the name lists and the
// selections each time.
void TDevcezaF::FormCreate()
{
    QStringList names;
    PenaltyFieldNames chosen;
    runReported(m_context.messages, [&] {
        names = codeTableNames(m_context.dmod, CodeTable{QStringLiteral("BORDRO")});
        chosen = loadPenaltyFieldNames(m_context.dmod);
    });
    // The pairing must mirror chosenNames(); a mismatch would move a choice to another column on
    // the next save.
    const std::pair<NameLookup*, QString> lookups[] = {{DBLookupComboBox1, chosen.cut1},
                                                       {DBLookupComboBox2, chosen.cut2},
                                                       {DBLookupComboBox3, chosen.cut3},
                                                       {DBLookupComboBox4, chosen.absenceCut},
                                                       {DBLookupComboBox5, chosen.addTo}};
    for (const auto& [lookup, name] : lookups) {
        // The list goes in before the selection, so the name is set against the current payroll
        // fields.
        lookup->setNames(names);
        lookup->setName(name);
    }
}

void TDevcezaF::bsSkinButton1Click()
{
    if (!m_context.session.CheckUserRight(kRight))
        return;
    const PenaltyFieldNames names = chosenNames();
    runReported(m_context.messages, [&] { savePenaltyFields(m_context.dmod, names); });
    // Reloading drops whatever was not stored: a name without a BORDRO row is saved as code 0 and
    // comes back empty.
    FormCreate();
}

void TDevcezaF::bsSkinButton2Click()
{
    reject();
}

// The result is filled by position in the order cut1, cut2, cut3, absenceCut, addTo. All five are
// strings, so a swapped pair would still compile.
PenaltyFieldNames TDevcezaF::chosenNames() const
{
    return {DBLookupComboBox1->name(), DBLookupComboBox2->name(), DBLookupComboBox3->name(),
            DBLookupComboBox4->name(), DBLookupComboBox5->name()};
}
