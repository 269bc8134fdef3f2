#pragma once

#include <QStringList>

#include "core/data/data_module.h"
#include "core/text/password_hash.h"

// A KULLANICI row for a test: the stored password text as given, the named rights granted.
inline void addUserRow(TDmod& dmod, const QString& name, const QVariant& storedPassword,
                       const QStringList& granted = {})
{
    const QStringList all = {"PERBILGI", "GIRCIK", "PUANTAJ", "SGBA", "IZIN",   "EKKK",
                             "RAPOR",    "YPLAN",  "GRUP",    "CS",   "BORDRO", "TABLO"};
    QVariantList params{name, "Ad", "Soyad", storedPassword};
    for (const QString& right : all)
        params << (granted.contains(right) ? -1 : 0);
    dmod.RunStatement("insert into KULLANICI (KAD, USERNAME, USERSURNAME, PASS, " + all.join(", ") +
                          ") values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      params);
}

// The same with the password stored as a hash.
inline void addUser(TDmod& dmod, const QString& name, const QString& password,
                    const QStringList& granted = {})
{
    addUserRow(dmod, name, hashPassword(password), granted);
}
