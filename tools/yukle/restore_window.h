#pragma once

#include <QWidget>

class MessageService;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

// "Veri Tabanı Geri Yükleme İşlemi": restores a backup file into a new database file
// through the engine named in <root>/Data/Settings.ini. It writes no settings.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    TForm1(MessageService& messages, const QString& programRoot, QWidget* parent = nullptr);

    static QString programTitle();
    // The settings file is there but cannot be read: the tool said why at its start and does
    // nothing more.
    bool settingsRefused() const { return m_settingsRefused; }

    // Handlers.
    void FormCreate();
    void Edit1ButtonClick();
    void Edit2ButtonClick();
    void dxButton1Click();

    // Controls.
    QLineEdit* Edit1;
    QToolButton* Edit1Button;
    QLineEdit* Edit2;
    QToolButton* Edit2Button;
    QComboBox* ComboBox1;
    QLineEdit* Edit3;
    QPushButton* dxButton1;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();

    MessageService& m_messages;
    QString m_programRoot;
    bool m_restoring = false;
    bool m_settingsRefused = false;
};
