/*
 * Fills a list with report captions and, on the button, turns the chosen position into a template
 * name in the caller's string, which is held by reference and so must outlive the window.
 */
#include "payroll/reports/report_select_window.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ui/window_parts.h"
#include "payroll/reports/personnel_list_query.h"

TfrmReportSelect::TfrmReportSelect(QString& chosenTemplate, QWidget* parent)
    : QDialog(parent), m_chosenTemplate(chosenTemplate)
{
    setWindowTitle(QStringLiteral("Rapor Seçiniz"));
    auto* layout = new QVBoxLayout(this);
    cmgReport = new QComboBox(this);
    for (const PersonnelListQuery::ReportChoice& choice : PersonnelListQuery::reportChoices())
        cmgReport->addItem(choice.caption);
    cmgReport->setCurrentIndex(0);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Rapor Seçiniz"), cmgReport);
    layout->addLayout(form);
    bsSkinButton1 = makeButton(QStringLiteral("Tamam"), this);
    layout->addWidget(bsSkinButton1);
    connect(bsSkinButton1, &QPushButton::clicked, this, &TfrmReportSelect::bsSkinButton1Click);
}

void TfrmReportSelect::bsSkinButton1Click()
{
    // Only the position is passed on, so the entries must stay in the order of reportChoices().
    // The name is written before accept() ends the dialog.
    m_chosenTemplate = PersonnelListQuery::reportTemplate(cmgReport->currentIndex());
    accept();
}
