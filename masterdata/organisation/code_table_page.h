#pragma once

#include <QString>
#include <QWidget>

#include "masterdata/organisation/organisation_units.h"

class QLineEdit;
class QPushButton;
struct AppContext;
class DefinitionController;
template <typename Row> class RowGrid;

// One of the four simple pages of "Çalışma Sistemleri" (departments, positions,
// statuses, services): a name, for two of them a short code, and the page's texts.
class CodeTablePage : public QWidget {
    Q_OBJECT
public:
    struct Texts {
        QString gridCaption;
        QString codeCaption; // empty: the page has no code field
        QString nameCaption;
        QString changeCaption;
        QString emptyName;
        QString nameTaken;
        QString deleteOne;
        QString deleteAll;
    };

    CodeTablePage(AppContext& context, OrganisationUnits::Kind kind, Texts texts, QString right,
                  QWidget* parent = nullptr);

    // The page's handlers; the window's handlers of the original names call them.
    void pageShow();
    void gridClick();
    void saveClick();
    void newClick();
    void changeClick();
    void deleteClick();
    void deleteAllClick();

    RowGrid<OrganisationUnits::Unit>* grid;
    QLineEdit* codeEdit; // null on the pages without a code
    QLineEdit* nameEdit;
    QPushButton* saveButton;
    QPushButton* newButton;
    QPushButton* changeButton;
    QPushButton* deleteButton;
    QPushButton* deleteAllButton;

private:
    void showCurrentRow();
    OrganisationUnits::Unit typedUnit() const;
    bool refused(NameCheck check);

    AppContext& m_context;
    OrganisationUnits::Kind m_kind;
    Texts m_texts;
    QString m_right;
    DefinitionController* m_controller;
};
