#pragma once

#include <QString>
#include <QTemporaryDir>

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
