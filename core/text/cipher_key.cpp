#include "core/text/cipher_key.h"

#include <QByteArray>
#include <QtDebug>

quint16 passwordCipherKey()
{
    const QByteArray text = qgetenv("TULVANEX_CIPHER_KEY").trimmed();
    if (text.isEmpty())
        return kDefaultPasswordCipherKey;
    bool ok = false;
    const uint key = text.toUInt(&ok, 10);
    if (!ok || key > 0xFFFF) {
        // The value itself is a secret: name the variable only.
        qWarning("TULVANEX_CIPHER_KEY is not a number 0..65535; the default key is used");
        return kDefaultPasswordCipherKey;
    }
    return quint16(key);
}
