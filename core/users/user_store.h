#pragma once

#include <QList>
#include <QString>

#include <optional>

class TDmod;

// A KULLANICI row as the user window edits it; rights by column name, true = granted.
struct UserRecord {
    QString name;       // KAD
    QString firstName;  // USERNAME
    QString surname;    // USERSURNAME
    QList<bool> rights; // in the order of userRights()
};

// The users the user window lists (never their passwords): all users for the
// administrator, only the own row otherwise.
QList<UserRecord> loadUserList(TDmod& dmod, const QString& currentUserName, bool administrator);

// Whether a row (other than the one named exceptName) already has the name.
bool userNameTaken(TDmod& dmod, const QString& name, const std::optional<QString>& exceptName = std::nullopt);

// Each write runs in one transaction and stores the password as a hash; DbError on failure.
void insertUser(TDmod& dmod, const UserRecord& user, const QString& password);
void updateUser(TDmod& dmod, const QString& currentName, const UserRecord& user, const QString& password);
// What a user other than the administrator may change of their own row.
void updateOwnDetails(TDmod& dmod, const QString& name, const QString& firstName, const QString& surname,
                      const QString& password);
void deleteUser(TDmod& dmod, const QString& name);
