#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;
class QTableWidget;
class DateField;
class MessageService;

// The audit log of one user, newest first, filtered by kind and date range. The dates are
// typed as whole "dd.mm.yyyy" days; a date that is no day is refused, never listed by.
class TUserInfoF : public QDialog {
    Q_OBJECT

public:
    TUserInfoF(MessageService& messages, const QString& programRoot, const QString& userName,
               QWidget* parent = nullptr);

    // Handlers.
    void FormShow();
    void dxButton1Click();

    // Controls.
    QTableWidget* StringGrid1;
    QComboBox* sUserInfo;
    QCheckBox* sTarih;
    DateField* DateTimePicker1;
    DateField* DateTimePicker2;
    QPushButton* dxButton1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildList();

    QString m_userName;
    QString m_file;
    bool m_shown = false;
};
