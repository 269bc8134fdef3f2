#pragma once

#include <QString>

// The minimum living allowance's settings: section "AGI" of Data/Options.ini. The other
// sections and keys of the file stay as they are.
class AllowanceOptions {
public:
    static constexpr double kDefaultMinimumWage = 666.0;
    static constexpr double kDefaultStep = 0.01;
    static QString defaultKind() { return QStringLiteral("AGİ"); }

    // <root>/Data/Options.ini; a missing file or key gives the default, and so does a number
    // that cannot be read (a decimal comma or point).
    static AllowanceOptions load(const QString& programRoot);
    // Writes the three keys, numbers with the Turkish decimal comma; false when the file
    // could not be written.
    bool save(const QString& programRoot) const;

    double minimumWage = kDefaultMinimumWage; // "Ucret": "Brüt Asgari Ücret"
    double step = kDefaultStep;               // "Yuvarla": "Ücret Yuvarlaması"
    QString kind = defaultKind();             // "Alan": the extra kind's name, "Ekleneceği Alan"
};
