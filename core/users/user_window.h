#pragma once

#include <QDialog>

#include <functional>
#include <optional>

#include "core/users/user_store.h"

struct AppContext;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;
struct UserFormProblem;
template <typename Row> class RowListModel;

// The users and their rights. The administrator sees and keeps every user; any other
// user sees only their own row and may change only their first name, surname and password.
class TUserF : public QDialog {
    Q_OBJECT

public:
    explicit TUserF(AppContext& context, QWidget* parent = nullptr);

    // Opens the audit viewer for a user; by default modally.
    using UserInfoOpener = std::function<void(const QString& userName)>;
    void setUserInfoOpener(UserInfoOpener opener) { m_openUserInfo = std::move(opener); }

    // Handlers.
    void FormCreate();
    void DBGrid1CellClick();
    void DBGrid1KeyUp();
    void dxButton4Click(); // "Yeni" / "İptal"
    void dxButton5Click(); // "Kaydet"
    void dxButton3Click(); // "Değiştir"
    void dxButton2Click(); // "Sil"
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void dxButton6Click();

    // The box of a right column (SGBA ... TABLO).
    QCheckBox* rightBox(const QString& column) const;
    int currentRow() const;

    // Controls.
    QTableView* DBGrid1;
    QLineEdit* KAd;
    QLineEdit* Parola;
    QLineEdit* Parolaonay;
    QLineEdit* Ad;
    QLineEdit* Soyad;
    QGroupBox* GroupBox1;
    QList<QCheckBox*> RightBoxes;
    QPushButton* SpeedButton1;
    QPushButton* SpeedButton2;
    QPushButton* SpeedButton3;
    QPushButton* dxButton5;
    QPushButton* dxButton4;
    QPushButton* dxButton3;
    QPushButton* dxButton2;
    QPushButton* dxButton6;

private:
    void buildControls();
    void loadList();
    void fillFields();
    void setAllRights(const std::function<bool(bool)>& change);
    UserRecord typedUser() const;
    QString currentName() const;
    bool isAdministrator() const;
    bool passes(const std::optional<QString>& exceptName);
    void showProblem(const UserFormProblem& problem);
    void endNewUser();

    AppContext& m_context;
    RowListModel<UserRecord>* m_model;
    UserInfoOpener m_openUserInfo;
};
