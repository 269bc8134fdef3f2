#pragma once

#include <QDialog>

#include "core/ui/row_list_model.h"
#include "payroll/steps/leave_entitlement.h"

class DateField;
class NameLookup;
class NumberField;
class QProgressBar;
class QPushButton;
class QTableView;
class QTableWidget;
struct AppContext;

// "Personel Yıllık İzin Hakedişi": every employed person's annual leave entitlement on a
// day, shown and printed (IzinHakedis). The rule is kept in Data/Izin.inf, read when the window
// opens and written when it closes with changed settings.
class TPerKidemF : public QDialog {
    Q_OBJECT
public:
    explicit TPerKidemF(AppContext& context, QWidget* parent = nullptr);

    // Handlers.
    void FormCreate();
    void FormClose();
    void BitBtn1Click();       // "Ekle"
    void BitBtn2Click();       // "Sil"
    void dxButton1Click();     // "Hesapla"
    void bsSkinButton1Click(); // "Rapor"

    // The settings as the window shows them.
    LeaveSettings settings() const;
    const QList<LeaveEntitlement::Row>& rows() const { return m_rows.rows(); }

    DateField* DateTimePicker1 = nullptr; // "Hesaplama Tarihi"
    QTableWidget* StringGrid1 = nullptr;  // "Başlangıç", "Bitiş", "Hakediş"
    NumberField* NumEdit1 = nullptr;
    NumberField* NumEdit2 = nullptr;
    NumberField* NumEdit3 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    NumberField* ned18 = nullptr;            // lower age limit
    NumberField* ned50 = nullptr;            // upper age limit
    NumberField* nedSure = nullptr;          // fixed entitlement
    NameLookup* DBLookupComboBox1 = nullptr; // "Yıllık İzin Bordro Alanı"
    QPushButton* dxButton1 = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QPushButton* bsSkinButton1 = nullptr;
    QTableView* bsSkinDBGrid1 = nullptr;

public slots:
    void done(int result) override;

private:
    QString settingsPath() const;
    void showBands();

    AppContext& m_context;
    QList<LeaveBand> m_bands;
    QList<std::pair<qint64, QString>> m_fields;
    RowListModel<LeaveEntitlement::Row> m_rows;
    QDate m_computedOn;
    LeaveSettings m_shown;     // as the window showed them when it opened
    bool m_unreadable = false; // the file is there but could not be read
    bool m_closed = false;
};
