#pragma once

#include <QDialog>

class QPushButton;
struct AppContext;
class NameLookup;
struct PenaltyFieldNames;

// "Ceza Kesintileri": the payroll fields from which the period wage run takes the
// penalty minutes and to which it adds the absence and lateness minutes.
class TDevcezaF : public QDialog {
    Q_OBJECT
public:
    explicit TDevcezaF(AppContext& context, QWidget* parent = nullptr);

    // Handlers.
    void FormCreate();
    void bsSkinButton1Click(); // "Kaydet"
    void bsSkinButton2Click(); // "İptal"

    // The names the lookups show.
    PenaltyFieldNames chosenNames() const;

    NameLookup* DBLookupComboBox5; // EKAL
    NameLookup* DBLookupComboBox4; // DEVKESAL
    NameLookup* DBLookupComboBox1; // KESAL1
    NameLookup* DBLookupComboBox2; // KESAL2
    NameLookup* DBLookupComboBox3; // KESAL3
    QPushButton* bsSkinButton1;
    QPushButton* bsSkinButton2;

private:
    AppContext& m_context;
};
