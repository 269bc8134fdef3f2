#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
struct AppContext;
struct TerminalLayout;
template <typename Row> class RowGrid;

// "Terminal Aktarım Ayarları": the terminal types (SAAT), for the administrator alone.
class Tsaatayarf : public QDialog {
    Q_OBJECT
public:
    explicit Tsaatayarf(AppContext& context, QWidget* parent = nullptr);

    void FormShow();
    void LoadTerminalTypeList();
    void UpdateTerminalButtons();
    void ShowTerminalType();
    void dxButton5Click(); // "Yeni" / "İptal"
    void dxButton6Click(); // "Kaydet"
    void dxButton4Click(); // "Değiştir"
    void dxButton3Click(); // "Sil"
    void Edit18ButtonClick();
    void Edit17ButtonClick();

    // The type the fields show.
    TerminalLayout typedLayout() const;

    RowGrid<TerminalLayout>* bsSkinDBGrid1;
    QLineEdit* edtTermAd;
    QCheckBox* CheckBox1; // "Varsayılan"
    QLineEdit* Edit1;     // "Kart No"
    QLineEdit* Edit2;
    QLineEdit* Edit3; // "Yıl"
    QLineEdit* Edit4;
    QLineEdit* Edit5; // "Ay"
    QLineEdit* Edit6;
    QLineEdit* Edit7; // "Gün"
    QLineEdit* Edit8;
    QLineEdit* Edit9; // "Tuş"
    QLineEdit* Edit10;
    QLineEdit* Edit11; // "Saat"
    QLineEdit* Edit12;
    QLineEdit* MaskEdit1; // "Dakika"
    QLineEdit* MaskEdit2;
    QLineEdit* Edit13; // "Terminal Kodu"
    QLineEdit* Edit14;
    QLineEdit* Edit15; // "Giriş"
    QLineEdit* giris1;
    QLineEdit* giris2;
    QLineEdit* giris3;
    QLineEdit* Edit16; // "Çıkış"
    QLineEdit* cikis1;
    QLineEdit* cikis2;
    QLineEdit* cikis3;
    QLineEdit* Edit18; // "Terminal Programı"
    QLineEdit* Edit17; // "Aktarım Dosyası"
    QPushButton* dxButton6;
    QPushButton* dxButton5;
    QPushButton* dxButton4;
    QPushButton* dxButton3;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool allowed();
    // The name and layout checks; false after their message.
    bool checkTyped(const TerminalLayout& layout);
    void afterChange();
    void showLayout(const TerminalLayout& layout);

    AppContext& m_context;
};
