#pragma once

#include <QWidget>

#include <optional>

#include "personnel/filters/report_filter.h"

class QLineEdit;
class QToolButton;
struct AppContext;
class NameLookup;

// The report filter as a panel that report, export, run and bulk windows embed: six
// organisation lookups (emptied by Backspace, Space or Delete) and the card range or single
// card, each card field with a button that opens the personnel picker.
//
//   // constructor: the window's own options; the lookups are loaded (LoadFilterLookups)
//   m_filter = new ReportFilterPanel(context, {.cardColumn = CardColumn::Text}, this);
//   // "Tamam": its own conditions, then the panel's; nullopt: a refused card text was shown
//   // (or a table could not be read) and the window stays as it is
//   const std::optional<SqlCondition> persons = m_filter->condition(QStringLiteral("k"));
//   if (!persons)
//       return;
//   const SqlCondition where = allOf({own, *persons});
class ReportFilterPanel : public QWidget {
    Q_OBJECT
public:
    ReportFilterPanel(AppContext& context, const ReportFilterOptions& options, QWidget* parent = nullptr);

    const ReportFilterOptions& options() const { return m_options; }

    // Reloads the six lookup lists and empties the lookups.
    void LoadFilterLookups();
    // The panel's conditions on KIMLIK (qualified when the window's statement joins it under
    // another name); nullopt after a refusal was shown.
    std::optional<SqlCondition> condition(const QString& qualifier = {});
    ReportFilterInput input() const;
    // Empties the lookups and the card fields.
    void clear();

    // The card buttons: the picker's card into the field (an empty choice leaves it).
    void MaskEdit1ButtonClick();
    void MaskEdit2ButtonClick();

    NameLookup* lookup(OrgUnit unit) const;
    NameLookup* grup = nullptr;     // "Grubu"
    NameLookup* bolum = nullptr;    // "Bölümü"
    NameLookup* gorev = nullptr;    // "Görevi"
    NameLookup* servis = nullptr;   // "Servisi"
    NameLookup* durum = nullptr;    // "Durumu"
    NameLookup* firma = nullptr;    // "Firması"
    QLineEdit* MaskEdit1 = nullptr; // "Kart No Başlangıç", or the single "Kart No"
    QLineEdit* MaskEdit2 = nullptr; // "Kart No Bitiş"; none for a single card
    QToolButton* MaskEdit1Button = nullptr;
    QToolButton* MaskEdit2Button = nullptr;

signals:
    // A lookup was chosen or emptied (windows that re-query on every change).
    void lookupChanged();

private:
    AppContext& m_context;
    ReportFilterOptions m_options;
    OrgUnitLists m_lists;
};
