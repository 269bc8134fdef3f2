#pragma once

#include <QDialog>

class MessageService;
class QLabel;
class QLineEdit;
class QPushButton;
class TDmod;

// The login: opens the database from the settings and checks the user's name and
// password. Remembers the last accepted name in Temp/User.log.
class TPassf : public QDialog {
    Q_OBJECT

public:
    TPassf(TDmod& dmod, MessageService& messages, const QString& programRoot,
           const QString& administratorName, QWidget* parent = nullptr);

    // A user was accepted; the row's login name.
    bool LoginAccepted() const { return m_accepted; }
    const QString& acceptedUserName() const { return m_userName; }
    // The program is to end ("İptal", or No to the connection question).
    bool terminateRequested() const { return m_terminate; }

    // Handlers.
    void FormCreate();
    void FormActivate();
    void Edit1KeyPress();
    void Edit2KeyPress();
    void dxButton1Click();
    void dxButton2Click();

    // Controls.
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QPushButton* dxButton1;
    QPushButton* dxButton2;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    TDmod& m_dmod;
    MessageService& m_messages;
    QString m_programRoot;
    QString m_administratorName;
    bool m_accepted = false;
    bool m_terminate = false;
    QString m_userName;
};
