#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

class TDmod;

// One person of the register (KIMLIK) as the card shows and writes it. The organisation
// units are their names, as the lookups keep them; the photo (RESIM) travels apart.
// An invalid date and an empty optional stand for a null column.
struct PersonnelCard {
    // "Çalışma Bilgileri" and the top of the card
    QString cardNo;                   // PKNO; PS is its value
    QString registryNo;               // SICILNO
    QString name;                     // AD
    QString surname;                  // SOYAD
    QString group;                    // GRUP.AD of GRUP
    QString department;               // BOLUM.AD of BOLUM
    QString position;                 // GOREV.AD of GOREV
    QString service;                  // SERVIS.AD of SERVIS
    QString status;                   // DURUM.AD of DURUM
    QString company;                  // FIRMA.AD of SIRKET
    QDate hireDate;                   // IGTARIH
    std::optional<QDate> leaveDate;   // ICTARIH: employed while empty
    double salary = 0;                // MAAS, null when 0
    std::optional<double> hourlyWage; // NSUCRET
    double overtimeWage = 0;          // MSUCRET, null when 0
    double previousSalary = 0;        // EMAAS, null when 0
    double travelAllowance = 0;       // GYUCRET, null when 0
    double mealAllowance = 0;         // GYEMUCRET, null when 0
    QString leaveReason;              // ICIKSEBEB
    // "Kimlik Bilgileri"
    QString nationality;         // UYRUK
    QString identityNo;          // UKNO
    QString fatherName;          // BABAAD
    QString motherName;          // ANAAD
    QDate birthDate;             // DTARIH
    QString birthPlace;          // DYER
    QString province;            // IL
    QString district;            // ILCE
    QString bloodGroup;          // KGB
    QString maritalStatus;       // MEDHAL
    QString volumeNo;            // CILTNO
    QString familyNo;            // KSIRANO
    QString orderNo;             // SAYFANO
    QString recordNo;            // KAYITNO
    QDate identityIssueDate;     // NCVTAR
    QString identityIssueReason; // NCVNED
    QString identityIssuePlace;  // VYER
    QString sex;                 // CINSIYET
    // "Diğer Bilgiler"
    QString socialSecurityNo;         // SSKNO
    QString bankAccountNo;            // BHNO
    QString homePhone;                // EVTEL, with the mask's literals
    QString mobilePhone;              // GSM
    QString expertise;                // UALAN
    int spouseStatus = -1;            // ESDRM: 0 not working, 1 working, -1 not chosen
    QString education;                // EGTDURUM
    QString foreignLanguage;          // YDIL
    QString clothesSize;              // ELBNO
    QString shoeSize;                 // AYNO
    std::optional<int> children;      // CCKSAY
    std::optional<int> leaveDaysUsed; // KULIZIN
    QString taxNo;                    // VKNO
    QString militaryService;          // ASDURUM
    QString address;                  // ADRES
    QString licenceNo;                // EBELGENO
    QString licenceClass;             // ESINIF
    QDate licenceDate;                // EVTAR
    QString licencePlace;             // EVILILCE
    QString vehicle;                  // EKC
    QString freeTitle1;               // FN1
    QString freeValue1;               // FV1
    QString freeTitle2;               // FN2
    QString freeValue2;               // FV2

    bool hasLeft() const { return leaveDate.has_value(); }
};

namespace PersonnelCards {

// The tables of the card's six lookups.
enum class Unit { Group, Department, Position, Service, Status, Company };
// The names a lookup lists, in the Turkish alphabet.
QStringList unitNames(TDmod& dmod, Unit unit);

// The KIMLIK columns the card writes, in the order of its insert (every column but RESIM).
const QStringList& columns();

// The person with the card number, with the names of the units; none when there is no
// such row.
std::optional<PersonnelCard> read(TDmod& dmod, const QString& cardNo);
// The photo's bytes; empty when the person has none.
QByteArray photo(TDmod& dmod, const QString& cardNo);

} // namespace PersonnelCards
