#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "bench/support/bench_options.h"
#include "bench/support/bench_timing.h"
#include "core/data/data_module.h"
#include "core/data/database_creation.h"
#include "core/db/database.h"
#include "core/db/firebird_client.h"
#include "core/db/result_set.h"
#include "core/db/transaction.h"

// A suite database made for one benchmark in a scratch folder of its own, connected; the
// engine's lock folder is that folder.
struct ScratchSuite {
    explicit ScratchSuite(const QString& name) : folder(scratchFolderTemplate(name))
    {
        FirebirdClient::prepareEmbeddedEngine(folder.path());
        const QString path = folder.filePath(QStringLiteral("bench.gdb"));
        createSuiteDatabase(path, ConnectOptions(), QStringLiteral("KEPLA"), QStringLiteral("bench"));
        dmod.connect(path, ConnectOptions());
    }

    QTemporaryDir folder;
    TDmod dmod;
};

// The database administrator's login as the programs of the installation at root read it.
inline ConnectOptions administratorLogin(const QString& root)
{
    return ConnectOptions()
        .user(FirebirdClient::administratorUser())
        .password(FirebirdClient::administratorPassword(root));
}

// The engine set up with the lock folder of the installation at --root, so that this process
// and that installation's programs share a database file safely; without --root a private one.
class EngineRoot {
public:
    explicit EngineRoot(const QStringList& args) : m_path(textOption(args, "--root"))
    {
        if (m_path.isEmpty())
            m_path = m_own.path();
        FirebirdClient::prepareEmbeddedEngine(m_path);
    }

    const QString& path() const { return m_path; }
    // The database administrator's login as that installation's programs read it.
    ConnectOptions login() const { return administratorLogin(m_path); }

private:
    QTemporaryDir m_own;
    QString m_path;
};

// Deletes every row of one of the suite's tables (a fixed name of the benchmark), then reads
// the table once, which clears the deleted versions, so the next write starts alike.
inline void emptyTable(Database& db, const QString& table)
{
    Transaction t(db);
    Sql::execute(t, QStringLiteral("delete from ") + table);
    t.commit();
    Transaction sweep(db, TransactionOptions::readOnly());
    Sql::scalar(sweep, QStringLiteral("select count(*) from ") + table);
}

// The suite database of --database, connected as the administrator of the installation at
// --root (see EngineRoot).
struct GivenSuite {
    explicit GivenSuite(const QStringList& args) : root(args)
    {
        dmod.connect(textOption(args, "--database"), root.login());
    }

    EngineRoot root;
    TDmod dmod;
};
