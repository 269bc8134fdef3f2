#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;
class QTableWidget;

// The audit log of one user, newest first, filtered by kind and date range.
class TUserInfoF : public QDialog {
    Q_OBJECT

public:
    TUserInfoF(const QString& programRoot, const QString& userName, QWidget* parent = nullptr);

    // Handlers.
    void FormShow();
    void dxButton1Click();

    // Controls.
    QTableWidget* StringGrid1;
    QComboBox* sUserInfo;
    QCheckBox* sTarih;
    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QPushButton* dxButton1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildList();

    QString m_file;
    bool m_shown = false;
};
