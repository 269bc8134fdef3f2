#pragma once

#include <QDialog>
#include <QHash>
#include <QVariantList>

#include <optional>

#include "payroll/reports/timesheet_list_query.h"

class DateField;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class ReportFilterPanel;
struct AppContext;
template <typename Row> class ListRowsGrid;

// "Puantaj Bilgileri": the timesheet rows of a date range with the person's names, re-read on
// every change of a filter field (the list read as it scrolls, from a snapshot of that moment
// that it lets go of when left alone), and printed through one of the 27 templates of its order
// and kind ("Rapor" or F2 anywhere in the window).
class TDegeF : public QDialog {
    Q_OBJECT
public:
    explicit TDegeF(AppContext& context, QWidget* parent = nullptr);
    ~TDegeF() override;

    // Today in both dates, the lookups, the list, the payroll item columns and the overtime
    // conditions, "Tümü" and the first order.
    void FormCreate();
    // The list query of the fields (every filter field's change).
    void KartnoChange();
    void KartnoButtonClick();
    // "Rapor" and F2.
    void dxButton2Click();
    // The window sees every key of its controls first: F2 prints. Answers whether it took the key.
    bool FormKeyDown(int key);

    // The filter the fields make.
    TimesheetList::Filter listFilter() const;
    // A value of a listed row by its column's name (the names of "select *"); null outside
    // the rows read so far.
    QVariant listedValue(int row, const QString& column) const;

    QLineEdit* Kartno = nullptr;
    QToolButton* KartnoButton = nullptr;
    QLineEdit* Adi = nullptr;
    QLineEdit* Soyadi = nullptr;
    DateField* Bastarih = nullptr; // "Başlangıç Tarihi"
    DateField* Bittarih = nullptr; // "Bitiş Tarihi"
    QComboBox* Durum = nullptr;
    QComboBox* cbSiralama = nullptr;
    ReportFilterPanel* filter = nullptr; // page "Filitreler"
    ListRowsGrid<QVariantList>* DBGrid1 = nullptr;
    QPushButton* dxButton2 = nullptr; // "Rapor"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The fixed columns, one per payroll item and the nine closing ones.
    void addColumns();
    QString cell(const QVariantList& row, const QString& column) const;

    AppContext& m_context;
    TimesheetList::OvertimeConditions m_overtime;
    std::optional<TimesheetList::Filter> m_listed; // the filter of the list shown
    QHash<QString, int> m_columnOf;                // result column by name (upper case)
};
