#pragma once

#include <QDialog>
#include <QStringList>

#include "personnel/register/personnel_card_store.h"
#include "personnel/register/place_names.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
struct AppContext;
class AmountField;
class DateField;
class NameLookup;
class PickList;
struct PersonnelCard;

// The browser's list as the card in edit mode walks it in serial entry: the card numbers
// in list order and the one the list stands on.
struct CardListPosition {
    QStringList cardNos;
    int current = -1;
};

// "Personel Bilgi Girişi": one person of the register on three tabs. Opened by the
// browser for a new person or for the person its list stands on; "Kaydet" writes the
// person (a changed card number goes into every table that names the person) and hands
// the card number back through LastSavedCardNo.
class TPerEkDuzF : public QDialog {
    Q_OBJECT
public:
    TPerEkDuzF(AppContext& context, bool NewCardMode, CardListPosition list = {}, QWidget* parent = nullptr);

    // The trimmed card number when the card was last saved or closed.
    const QString& LastSavedCardNo() const { return m_lastSavedCardNo; }
    bool NewCardMode() const { return m_newCardMode; }

    // Handlers.
    void FormCreate();
    void FormShow();
    void dxButton1Click();          // "Kaydet"
    void dxButton2Click();          // "Temizle"
    void bsSkinSpeedButton1Click(); // choose photo
    void bsSkinSpeedButton2Click(); // remove photo
    void eMaasExit();
    void dyerButtonClick();
    void vyerButtonClick();
    void ilButtonClick();
    void ilceButtonClick();

    // The person the fields show, and the photo's change to store.
    PersonnelCard typedCard() const;
    PhotoChange photoChange() const;

    // Top
    QLineEdit* pkno;
    QLineEdit* SicilNo;
    QLineEdit* adi;
    QLineEdit* soyadi;
    NameLookup* grup;
    NameLookup* bolum;
    NameLookup* gorev;
    NameLookup* servis;
    NameLookup* durum;
    NameLookup* sirket;
    QLabel* Resim;
    QToolButton* bsSkinSpeedButton1;
    QToolButton* bsSkinSpeedButton2;
    QTabWidget* PageControl1;
    // "Çalışma Bilgileri"
    DateField* igtarih;
    AmountField* eMaas;
    QLineEdit* eNSUcreti;
    AmountField* eMSSUcreti;
    AmountField* eEMaasi;
    AmountField* eYolUcreti;
    AmountField* eYemUcreti;
    QCheckBox* chbICTar;
    DateField* ictar;
    QLineEdit* iciksebep;
    // "Kimlik Bilgileri"
    PickList* uyruk;
    QLineEdit* ukno;
    QLineEdit* babaad;
    QLineEdit* anaad;
    DateField* dtarih;
    QLineEdit* dyer;
    QLineEdit* il;
    QLineEdit* ilce;
    PickList* kgb;
    PickList* medhal;
    QLineEdit* ciltno;
    QLineEdit* ksirano;
    QLineEdit* sayfano;
    QLineEdit* kayitno;
    DateField* ncvtar;
    QLineEdit* ncvden;
    QLineEdit* vyer;
    PickList* cinsiyet;
    // "Diğer Bilgiler"
    QLineEdit* sskno;
    QLineEdit* bhno;
    QLineEdit* evtel;
    QLineEdit* gsm;
    QLineEdit* ualan;
    PickList* cbEsDrm;
    PickList* egtdurum;
    PickList* ydil;
    QLineEdit* elbno;
    QLineEdit* ayno;
    QLineEdit* ccksay;
    QLineEdit* kulizin;
    QLineEdit* vkno; // hidden: keeps what was loaded
    PickList* asdurum;
    QPlainTextEdit* adres;
    QLineEdit* ebelgeno;
    QLineEdit* esinif;
    DateField* evtar;
    QLineEdit* evililce;
    QLineEdit* ekc;
    QLineEdit* edtFN1;
    QLineEdit* edtFV1;
    QLineEdit* edtFN2;
    QLineEdit* edtFV2;
    // Bottom
    QPushButton* dxButton1; // "Kaydet"
    QPushButton* dxButton2; // "Temizle"
    QCheckBox* CheckBox1;   // "Seri Şekilde Kayıt Gireceğim"

    // The photo chosen in this window (its file) and whether the photo was removed.
    const QString& PhotoFileName() const { return m_photoFileName; }
    bool PhotoRemoved() const { return m_photoRemoved; }

    // Every way the window closes sets LastSavedCardNo.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadCardLookups();
    void LoadCardFromList();
    void ClearCardFields();
    void showCard(const PersonnelCard& card);
    void showPhoto(const QByteArray& bytes);
    bool refused(CardCheck check);
    void pickPlace(QLineEdit* field, const PlaceNames::Condition& condition);

    QWidget* workPage();
    QWidget* identityPage();
    QWidget* otherPage();

    AppContext& m_context;
    bool m_newCardMode;
    CardListPosition m_list;
    QString m_loadedCardNo; // the person edited: PKNO of the list's current row
    QString m_lastSavedCardNo;
    QString m_photoFileName;
    bool m_photoRemoved = false;
    bool m_shown = false;
};
