/*
 * Holds the product's title and about text as fixed Turkish strings; the about text repeats the
 * title in its first line.
 */
#include "app/product_texts.h"

QString productTitle()
{
    return QStringLiteral("Tulvanex® Personel Kontrol Sistemi");
}

QString aboutText()
{
    return QStringLiteral("Tulvanex® Personel Kontrol Sistemi\n"
                          "Sürüm 1.0\n\n"
                          "Personel devam kontrolü, puantaj ve bordro programı.\n"
                          "Tüm hakları saklıdır.");
}
