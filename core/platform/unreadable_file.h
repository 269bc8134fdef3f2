#pragma once

#include <QString>

#include <optional>

// Why a file that is there cannot be read, for the sentence that refuses it: the account that
// runs the program, the file's owner and mode, or that it is a folder.
namespace UnreadableFile {

// The account's name of a user number, or the number.
QString accountName(unsigned uid);

// "bu programı çalıştıran hesabın (ali) okuma izni yok; dosyanın sahibi veli, izinleri 0600",
// "bu bir dosya değil, bir klasör", or the system's text of the error.
QString reason(const QString& path, int error);

// Tries to open the file to read it: none when it can be read or is not there at all;
// otherwise why not.
std::optional<QString> refusal(const QString& path);

} // namespace UnreadableFile
