#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct AppContext;
class ClockField;
class DefinitionController;
class NameLookup;
template <typename Row> class RowGrid;
enum class SpecialCardCheck;
struct SpecialCard;

// "Özel Kart Tanımları": special pass cards (leave cards) that a person punches after
// his own card.
class TMKartF : public QDialog {
    Q_OBJECT
public:
    explicit TMKartF(AppContext& context, QWidget* parent = nullptr);

    // Handlers.
    void FormShow();
    void LoadPayrollFieldList();
    void LoadSpecialCards();
    void ShowSpecialCard();
    void DBGrid1CellClick();
    void bEkleClick();      // "Yeni" / "İptal"
    void bKaydetClick();    // "Kaydet"
    void bDegistirClick();  // "Değiştir"
    void bSilClick();       // "Sil"
    void bTumunuSilClick(); // "Tümünü Sil"

    // The card the fields show.
    SpecialCard typedCard() const;

    RowGrid<SpecialCard>* DBGrid1;
    QLineEdit* Edit1;           // "Kart No": digits only (Edit1KeyPress)
    ClockField* MaskEdit1;      // "Geçiş Toleransı"
    NameLookup* lBordro;        // "Bordro Alanı"
    QComboBox* ComboBox2;       // "Mazaret"
    ClockField* MaskEdit2;      // "İzin Süresi"
    QRadioButton* RadioButton1; // "Ücretli"
    QRadioButton* RadioButton2; // "Ücretsiz"
    QRadioButton* RadioButton3; // "Tam Gün"
    QRadioButton* RadioButton4; // "Saatlik"
    QCheckBox* chOCikis;        // "Otomatik Çıkış Tamamla"
    QPushButton* bKaydet;
    QPushButton* bEkle;
    QPushButton* bDegistir;
    QPushButton* bSil;
    QPushButton* bTumunuSil;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool saved(SpecialCardCheck check);

    AppContext& m_context;
    DefinitionController* m_controller;
};
