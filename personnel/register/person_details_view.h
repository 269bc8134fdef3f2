#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QTabWidget;
struct PersonnelCard;

// The browser's read-only view of the current person: the summary beside the list
// (card number, names, salary, dates, the six units, the photo, the registry number)
// and the card's three tabs, with the labels of the card.
class PersonDetailsView : public QWidget {
    Q_OBJECT
public:
    explicit PersonDetailsView(QWidget* parent = nullptr);

    // The summary alone, to stand beside the list.
    QWidget* summary() const { return m_summary; }
    // The card's three tabs.
    QTabWidget* tabs() const { return m_tabs; }

    void showPerson(const PersonnelCard& card, const QByteArray& photo);
    // No person: every field empty.
    void clear();

    // The text a field shows, by its label (for the first field with the label).
    QString fieldText(const QString& label) const;

    QLineEdit* edEsDrm; // "Eş Durumu"
    QLabel* Resim;

private:
    struct Field {
        QString label;
        QLineEdit* edit;
        QString (*text)(const PersonnelCard&);
    };
    QWidget* page(const QList<std::pair<QString, QString (*)(const PersonnelCard&)>>& fields);
    QLineEdit* addField(const QString& label, QString (*text)(const PersonnelCard&), QWidget* parent);

    QWidget* m_summary;
    QTabWidget* m_tabs;
    QList<Field> m_fields;
    QLabel* m_freeTitle1;
    QLabel* m_freeTitle2;
};
