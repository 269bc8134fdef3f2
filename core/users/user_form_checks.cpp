/*
 * Checks what was typed for a user and answers the first problem found, as a caption, a text and
 * the field to return to, or none when everything passes. It shows nothing itself; the window does
 * that.
 */
#include "core/users/user_form_checks.h"

namespace {
const QString kMissing = QStringLiteral("Eksik Alan Bilgisi");
}

std::optional<UserFormProblem> checkUserFields(const QString& name, const QString& password,
                                               const QString& confirmation)
{
    using Field = UserFormProblem::Field;
    // Spaces alone count as empty. Trimming serves the test only, and the caller's text stays as
    // typed.
    if (name.trimmed().isEmpty())
        return UserFormProblem{
            kMissing,
            QStringLiteral("Kullanıcı adı alanını boş bırakamazsınız. Lütfen bir kullanıcı "
                           "adı giriniz..!"),
            Field::Name};
    if (password.trimmed().isEmpty())
        return UserFormProblem{kMissing,
                               QStringLiteral("Parolayı boş bırakamazsınız. Lütfen bir parola giriniz..!"),
                               Field::Password};
    // The password is not blank at this point, so an empty confirmation is caught here as a
    // difference.
    if (password.trimmed() != confirmation.trimmed())
        return UserFormProblem{
            kMissing,
            QStringLiteral("Girmiş olduğunuz parolayla onay parolası farklı. Lütfen parolayı "
                           "tekrarlayınız..!"),
            Field::Password};
    return std::nullopt;
}

UserFormProblem nameClashProblem()
{
    // The caller looks the name up in the database first; this only words the outcome.
    return {QStringLiteral("Alan Çakışması"),
            QStringLiteral("Girmiş olduğunuz kullanıcı adı daha önce tanımlanmış. Lütfen kullanıcı adını "
                           "değiştirin..!"),
            UserFormProblem::Field::Name};
}
