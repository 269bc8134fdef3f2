#pragma once

#include <QString>

class TDmod;

// The answer of CheckLogin, with the accepted row's name.
struct LoginResult {
    enum Answer { Accepted = 1, Refused = 2 };
    Answer answer = Refused;
    QString userName;           // KAD of the accepted row
    bool administrator = false; // the row is the administrator account (compared with case)

    bool accepted() const { return answer == Accepted; }
};

// Checks a name and password against KULLANICI. A hashed password is verified; an older
// cipher-form one (cipher key) is compared and, when it matches, rewritten as a hash.
// An unknown name, a wrong password, an empty stored password and a name no KAD can
// hold are all refused alike. Throws DbError when the database cannot be read.
LoginResult CheckLogin(TDmod& dmod, const QString& userName, const QString& password,
                       const QString& administratorName, quint16 cipherKey);

// The width of KULLANICI.KAD.
inline constexpr int kUserNameColumnLength = 10;
