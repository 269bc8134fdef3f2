#pragma once

#include <QWidget>

class MessageService;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

// "Veri Tabanı Yedekleme": backs the database of <root>/Data/Settings.ini up into a
// chosen folder and keeps the time of the last backup in the same file.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    TForm1(MessageService& messages, const QString& programRoot, QWidget* parent = nullptr);

    QString settingsPath() const;
    // The settings file is there but cannot be read: the tool said why at its start and does
    // nothing more.
    bool settingsRefused() const { return m_settingsRefused; }

    // Handlers.
    void FormCreate();
    void FormClose();
    void ShellTreeView1Change();
    void dxButton1Click();

    // Controls.
    QLabel* Label4;
    QTreeView* ShellTreeView1;
    QLineEdit* Edit1;
    QLineEdit* LabeledEdit1;
    QPushButton* dxButton1;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();

    MessageService& m_messages;
    QString m_programRoot;
    QFileSystemModel* m_folders;
    bool m_backingUp = false;
    bool m_settingsRefused = false;
};
