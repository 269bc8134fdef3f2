#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QAbstractButton;
class QWidget;
struct AppContext;
class DefinitionGrid;

// The browse and new-entry states of a definition window and what its handlers share:
// reloading the list, the row the buttons act on (always the grid's current row, which
// the fields show), confirmations and refusals. Database errors are shown by runReported.
//
// Browsing: "Yeni", "Kaydet" off, the row buttons on when the list has rows, grid on.
// New entry: "İptal", "Kaydet" on, the row buttons off, grid off (or left on).
class DefinitionController : public QObject {
    Q_OBJECT
public:
    struct Buttons {
        QAbstractButton* save = nullptr;      // "Kaydet"
        QAbstractButton* newCancel = nullptr; // "Yeni" / "İptal"
        QList<QAbstractButton*> rowButtons;   // "Değiştir", "Sil", "Tümünü Sil"
    };

    DefinitionController(AppContext& context, DefinitionGrid* grid, Buttons buttons,
                         QObject* parent = nullptr);

    // Reads the list into the grid (RowGrid::setRows with the rows of a logic function).
    void setLoadRows(std::function<void()> loadRows) { m_loadRows = std::move(loadRows); }
    // Fills the fields from the grid's current row (called also when there is none).
    void setShowRow(std::function<void()> showRow) { m_showRow = std::move(showRow); }
    // Some windows leave the grid usable while a new row is entered.
    void setGridStaysEnabled(bool enabled) { m_gridStaysEnabled = enabled; }

    // Reads the list as committed, makes the first row current, switches to browsing and
    // shows the row. A read error is shown; the list is then empty.
    void reload();
    void enterBrowsing();
    void enterNewEntry();
    bool isNewEntry() const { return m_newEntry; }

    bool hasCurrentRow() const;
    DefinitionGrid* grid() const { return m_grid; }

    // An error box, then the focus to the field to correct.
    void refuse(const QString& caption, const QString& text, QWidget* focus = nullptr);
    // A Yes/No question; true on Yes.
    bool confirm(const QString& text, const QString& caption = QStringLiteral("Uyarı"));
    // The session's rights check (it shows its own message when refused).
    bool checkRight(const QString& right);

    AppContext& context() const { return m_context; }

private:
    AppContext& m_context;
    DefinitionGrid* m_grid;
    Buttons m_buttons;
    std::function<void()> m_loadRows;
    std::function<void()> m_showRow;
    bool m_newEntry = false;
    bool m_gridStaysEnabled = false;
};
