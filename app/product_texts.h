#pragma once

#include <QString>

// The fixed texts of the product.
QString productTitle();
QString aboutText();
