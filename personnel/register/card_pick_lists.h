/*
 * Holds the fixed texts of the card's pick lists and turns a spouse status number into its text.
 * The lists are inline, so the files that include them share one copy of each.
 */
#pragma once

#include <QString>
#include <QStringList>

// The items of the card's pick lists, as they are stored.
namespace CardPickLists {

// Because the text itself is stored, changing a spelling here leaves records saved earlier with a
// text that is no longer in the list.
inline const QStringList kNationality{QStringLiteral("T.C"), QStringLiteral("K.K.T.C"),
                                      QStringLiteral("Diğer")};
inline const QStringList kBloodGroup{QStringLiteral("0 Rh(+)"),  QStringLiteral("0 Rh(-)"),
                                     QStringLiteral("A Rh(+)"),  QStringLiteral("A Rh(-)"),
                                     QStringLiteral("B Rh(+)"),  QStringLiteral("B Rh(-)"),
                                     QStringLiteral("AB Rh(+)"), QStringLiteral("AB Rh(-)")};
inline const QStringList kMaritalStatus{QStringLiteral("Evli"), QStringLiteral("Bekar"),
                                        QStringLiteral("Dul")};
inline const QStringList kSex{QStringLiteral("E"), QStringLiteral("K")};
// The capital letter inside "İlkÖğretim" and the space in "Y. Lisans" are part of the stored
// values.
inline const QStringList kEducation{QStringLiteral("İlkÖğretim"), QStringLiteral("Lise"),
                                    QStringLiteral("Önlisans"),   QStringLiteral("Lisans"),
                                    QStringLiteral("Y. Lisans"),  QStringLiteral("Okuyor"),
                                    QStringLiteral("Yok")};
// "Yok" is a stored answer of its own, different from an empty field.
inline const QStringList kForeignLanguage{QStringLiteral("İngilizce"), QStringLiteral("Almanca"),
                                          QStringLiteral("Fransızca"), QStringLiteral("Diğer"),
                                          QStringLiteral("Yok")};
inline const QStringList kMilitaryService{QStringLiteral("Yaptı"), QStringLiteral("Tecilli"),
                                          QStringLiteral("Muaf")};
// ESDRM 0 and 1; -1 is none chosen.
inline const QStringList kSpouseStatus{QStringLiteral("Çalışmıyor"), QStringLiteral("Çalışıyor")};

// The spouse status as the browser shows it: its item for 0 and 1, empty otherwise.
inline QString spouseStatusText(int status)
{
    // The range is tested before indexing, since a list must not be read outside its bounds: 1
    // gives "Çalışıyor", -1 or 2 an empty text.
    return status == 0 || status == 1 ? kSpouseStatus[status] : QString();
}

} // namespace CardPickLists
