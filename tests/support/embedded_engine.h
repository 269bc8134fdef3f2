#pragma once

#include <QDir>
#include <QString>

#include "core/db/firebird_client.h"

// Points the engine at the build's program folder (or a scratch one) before a test uses it.
inline QString useEmbeddedEngine()
{
    QString root = qEnvironmentVariable("TULVANEX_BUILD");
    root = root.isEmpty() ? QDir::tempPath() + QStringLiteral("/tulvanex-test-root")
                          : root + QStringLiteral("/dist");
    QDir().mkpath(root);
    FirebirdClient::prepareEmbeddedEngine(root);
    return root;
}
