#pragma once

#include <QDialog>

class DateField;
class QComboBox;
class QPushButton;
class ReportFilterPanel;
struct AppContext;

// "Özet Puantaj Rapor Seçenekleri": the date range, the kind of unit the counts are grouped by
// and the report filter; "Önizleme" reads the counts and shows OzetPuantaj.
class TfPuanOzet : public QDialog {
    Q_OBJECT
public:
    explicit TfPuanOzet(AppContext& context, QWidget* parent = nullptr);

    // "Bölüm", the lookups, the first and the last day of the current month.
    void FormCreate();
    void dxButton1Click(); // "Önizleme"
    void MaskEdit1ButtonClick();
    void MaskEdit2ButtonClick();

    DateField* DateTimePicker1 = nullptr; // "Başlangıç"
    DateField* DateTimePicker2 = nullptr; // "Bitiş"
    QComboBox* cbGruplandirma = nullptr;
    ReportFilterPanel* filter = nullptr; // the card range on the card text and the six lookups
    QPushButton* dxButton1 = nullptr;

private:
    AppContext& m_context;
};
