#pragma once

#include <QString>

#include <memory>

#include "core/data/data_module.h"
#include "core/db/database.h"
#include "core/db/result_set.h"
#include "tests/support/temp_folder.h"

// A suite database made from the schema once per build of a test binary (shared by the
// processes CTest runs its cases in) and copied for each test that writes. The administrator is "KEPLA" with
// the password below.
namespace FixtureDatabase {

inline const QString kAdministrator = QStringLiteral("KEPLA");
inline const QString kAdministratorPassword = QStringLiteral("kepla-test");

// The template file (made on first use); never opened, only copied.
QString templatePath();
// A fresh copy of the template below the folder; returns its path.
QString copyInto(const TempFolder& folder, const QString& name = QStringLiteral("Tulvanex.gdb"));
ConnectOptions login();

} // namespace FixtureDatabase

// A copy of the fixture with a connected data module, for one test.
class FixtureTest {
public:
    FixtureTest();
    TDmod& dmod() { return m_dmod; }
    const QString& path() const { return m_path; }
    const TempFolder& folder() const { return m_folder; }

private:
    TempFolder m_folder;
    QString m_path;
    TDmod m_dmod;
};
