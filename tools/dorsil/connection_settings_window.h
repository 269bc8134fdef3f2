#pragma once

#include <QWidget>

class MessageService;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// "Veritabanı Bağlantı Ayarları": where the suite's database lives, kept in the
// Database section of Settings.ini in the tool's own folder (<root>/Data).
class TForm1 : public QWidget {
    Q_OBJECT

public:
    TForm1(MessageService& messages, const QString& programRoot, QWidget* parent = nullptr);

    QString settingsPath() const;
    // The settings file is there but cannot be read: the tool said why when it opened, and
    // closes.
    bool settingsRefused() const { return m_settingsRefused; }

    void LoadSettings();
    void SaveSettings();

    // Handlers.
    void FormShow();
    // Enter moves to the next control; true when the key was taken.
    bool FormKeyPress(QKeyEvent* event);
    void RadioButton1Click();
    void RadioButton2Click();
    void Edit2ButtonClick();
    void dxButton1Click();
    void dxButton3Click();

    // Controls.
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QLineEdit* Edit1;
    QComboBox* ComboBox1;
    QLineEdit* Edit2;
    QToolButton* Edit2Button;
    QPushButton* dxButton1;
    QPushButton* dxButton3;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();

    MessageService& m_messages;
    QString m_programRoot;
    QString m_folder;
    bool m_testing = false;
    bool m_settingsRefused = false;
};
