#pragma once

#include <QString>

#include <optional>

// The checks of the user window before a user is saved or changed.
struct UserFormProblem {
    enum class Field { Name, Password };
    QString caption;
    QString text;
    Field focus;
};

// Empty name, empty password, password and confirmation differing (all after trimming).
std::optional<UserFormProblem> checkUserFields(const QString& name, const QString& password,
                                               const QString& confirmation);
// The name of another row.
UserFormProblem nameClashProblem();
