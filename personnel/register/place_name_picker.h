#pragma once

#include <QDialog>

#include "personnel/register/place_names.h"

class QLineEdit;
class QPushButton;
struct AppContext;
template <typename Row> class RowGrid;

// "Seçim": the provinces and districts a place-name button of the card offers, narrowed
// by a name prefix. It has no cancel: closing it takes the row the list stands on.
class TIlIlcekodF : public QDialog {
    Q_OBJECT
public:
    TIlIlcekodF(AppContext& context, const PlaceNames::Condition& IlIlceCondition, QWidget* parent = nullptr);

    // Handlers.
    void FormShow();
    void Edit1Change();

    // The name of the row the list stands on; empty when the list is empty.
    QString chosenName() const;

    QLineEdit* Edit1; // "Adı"
    RowGrid<PlaceNames::Place>* DBGrid1;
    QPushButton* dxButton1; // "Tamam"

private:
    void listPlaces(const QString& prefix);

    AppContext& m_context;
    PlaceNames::Condition m_condition;
};

// Opens the picker modally and answers the chosen name.
QString pickPlaceName(AppContext& context, const PlaceNames::Condition& condition, QWidget* parent);
