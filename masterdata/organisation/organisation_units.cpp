#include "masterdata/organisation/organisation_units.h"

namespace OrganisationUnits {

CodeTable table(Kind kind)
{
    switch (kind) {
    case Kind::Department:
        return {QStringLiteral("BOLUM")};
    case Kind::Position:
        return {QStringLiteral("GOREV")};
    case Kind::Status:
        return {QStringLiteral("DURUM")};
    case Kind::Service:
        return {QStringLiteral("SERVIS")};
    }
    return {};
}

QString ownCodeColumn(Kind kind)
{
    switch (kind) {
    case Kind::Department:
        return QStringLiteral("BOLUMKOD");
    case Kind::Position:
        return QStringLiteral("GOREVKOD");
    case Kind::Status:
    case Kind::Service:
        break;
    }
    return {};
}

const QList<DefinitionUse>& uses(Kind kind)
{
    const QString cards = QStringLiteral("Personel kartları");
    static const QList<DefinitionUse> department{{"KIMLIK", "BOLUM", cards},
                                                 {"GIRCIK", "BOLUM", QStringLiteral("Giriş-çıkış kayıtları")},
                                                 {"PUANTAJ", "BOLUM", QStringLiteral("Puantaj kayıtları")},
                                                 {"MKART",
                                                  "ALAN",
                                                  QStringLiteral("Özel kartlar (bölüm kartı)"),
                                                  {{"KTUR", QStringLiteral("İzin Kartı"), false}}}};
    static const QList<DefinitionUse> position{{"KIMLIK", "GOREV", cards}};
    static const QList<DefinitionUse> status{{"KIMLIK", "DURUM", cards}};
    static const QList<DefinitionUse> service{{"KIMLIK", "SERVIS", cards}};
    switch (kind) {
    case Kind::Department:
        return department;
    case Kind::Position:
        return position;
    case Kind::Status:
        return status;
    case Kind::Service:
        break;
    }
    return service;
}

} // namespace OrganisationUnits
