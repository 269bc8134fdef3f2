#pragma once

#include <QDialog>

#include "core/ui/row_list_model.h"
#include "personnel/picker/personnel_picker_list.h"

class QLineEdit;
class QRadioButton;
class QTableView;
struct AppContext;

// "Personel Seçimi": a modal list of the register with a name-prefix search and four
// orders. "Seç" or a double click sets SelectedCardNo; "İptal" or closing leaves it empty.
// A list the database could not give is shown empty, with the engine's message.
class TPerSecF : public QDialog {
    Q_OBJECT
public:
    explicit TPerSecF(AppContext& context, QWidget* parent = nullptr);

    // The chosen card number; empty unless a person was chosen in this use.
    const QString& SelectedCardNo() const { return m_selectedCardNo; }

    // Handlers.
    void Edit1Change();
    void RadioButton1Click();
    void bsSkinSpeedButton1Click();
    void bsSkinSpeedButton2Click();
    void DBGrid1DblClick();
    void bsSkinButton2Click();

    // For tests: the controls the user works with.
    QLineEdit* nameField() const { return m_edit1; }
    QRadioButton* orderButton(PersonnelPickerList::Order order) const;
    QTableView* grid() const { return m_grid; }
    const RowListModel<PersonnelPickerList::Person>& list() const { return m_model; }

private:
    void RefreshPickerList();
    PersonnelPickerList::Order currentOrder() const;

    AppContext& m_context;
    QString m_selectedCardNo;
    QLineEdit* m_edit1;
    QRadioButton* m_orders[4];
    QTableView* m_grid;
    RowListModel<PersonnelPickerList::Person> m_model;
};

// The caller's side: sets the field's text to the picked card number when there is one,
// and otherwise leaves the field as it is.
void applyPickedCard(QLineEdit* field, const QString& selectedCardNo);

// Opens the picker modally for a card-number field.
void pickCardNumber(AppContext& context, QWidget* parent, QLineEdit* field);
