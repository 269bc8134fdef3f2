#pragma once

#include <QString>

// Temp/User.log: one line, the last accepted login name in the cipher form.
QString lastLoginFile(const QString& programRoot);

// The deciphered first line; empty when the file is missing or empty.
QString readLastLoginName(const QString& path, quint16 key);
// Rewrites the file; false with the file error in *error when it cannot be written.
bool writeLastLoginName(const QString& path, const QString& name, quint16 key, QString* error = nullptr);
