#pragma once

#include <QString>

// Salted Argon2id hashes of passwords, and the check of the older cipher form.

// "$argon2id$…"; empty only when the hash could not be made (libsodium out of memory).
QString hashPassword(const QString& password);
// False for an empty or non-hash stored text; the comparison runs in constant time.
bool verifyPassword(const QString& stored, const QString& typed);
bool isPasswordHash(const QString& text);
// The typed password enciphered with the key against a stored cipher-form password, in
// constant time; an empty stored password never matches.
bool cipherPasswordMatches(const QString& stored, const QString& typed, quint16 key);
