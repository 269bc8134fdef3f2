#pragma once

#include <QtGlobal>

// Start key of the cipher form of passwords and of the last-login file. An installation
// whose old files were made with another key sets TULVANEX_CIPHER_KEY (decimal 0..65535).
inline constexpr quint16 kDefaultPasswordCipherKey = 12345;

// TULVANEX_CIPHER_KEY when it holds a valid key, else kDefaultPasswordCipherKey.
quint16 passwordCipherKey();
