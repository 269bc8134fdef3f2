#pragma once

#include <QDialog>

#include "personnel/filters/org_filter.h"

class QListWidget;
class QPushButton;
class QTabWidget;
struct AppContext;

// "Organizasyon Listesi Filitreleme": groups, departments, positions, statuses, services and
// companies ticked in six lists. The user window creates it with itself and keeps it while
// it lives, so the ticks stay between two showings. The filter in force is always what the
// ticks show: "Tamam" takes them (nothing ticked removes the filter), "İptal" and closing put
// back the ticks of the last "Tamam".
//
//   m_orgFilter = new TfOrganizasyonFilitre(context, this); // in the user window's constructor
//   // "Filitre"
//   m_orgFilter->exec();
//   m_orgCondition = orgFilterCondition(m_orgFilter->OrgFilterText(), QStringLiteral("kimlik"));
class TfOrganizasyonFilitre : public QDialog {
    Q_OBJECT
public:
    explicit TfOrganizasyonFilitre(AppContext& context, QWidget* parent = nullptr);

    // The filter of the last "Tamam"; empty before the first.
    const OrgFilter& OrgFilterText() const { return m_filter; }
    // The ticks as they stand.
    OrgFilter ticked() const;
    // The units the lists show, read when the dialog was made.
    const OrgUnitLists& units() const { return m_lists; }

    // Handlers.
    void FormCreate();
    void dxButton1Click(); // "Tamam"
    void dxButton2Click(); // "İptal"

    QListWidget* list(OrgUnit unit) const;
    QTabWidget* PageControl1;
    QListWidget* clbGrup;   // "Grup"
    QListWidget* clbBolum;  // "Bölüm"
    QListWidget* clbGorev;  // "Görev"
    QListWidget* clbDurum;  // "Durum"
    QListWidget* clbServis; // "Servis"
    QListWidget* clbFirma;  // "Firma"
    QPushButton* dxButton1; // "Tamam"
    QPushButton* dxButton2; // "İptal"

protected:
    void reject() override;

private:
    void showTicks(const OrgFilter& filter);

    AppContext& m_context;
    OrgUnitLists m_lists;
    OrgFilter m_filter;
};
