#pragma once

#include <QString>
#include <QTcpSocket>

#include <gtest/gtest.h>

// The Firebird server of the server tests on 127.0.0.1, port TULVANEX_FB_PORT (default
// 3050): scripts/test.sh starts one for its run with scripts/firebird_server.sh and passes
// its port and SYSDBA password. Without the password the server tests skip; with it they
// expect the server and fail when it does not answer.
namespace FirebirdTestServer {

inline QString password()
{
    return qEnvironmentVariable("TULVANEX_FB_SERVER_PASSWORD");
}

inline quint16 port()
{
    bool ok = false;
    const uint port = qEnvironmentVariable("TULVANEX_FB_PORT").toUInt(&ok);
    return ok && port > 0 && port <= 65535 ? quint16(port) : quint16(3050);
}

// The server as a connection names it: "127.0.0.1", or "127.0.0.1/<port>" on another port.
inline QString host()
{
    return port() == 3050 ? QStringLiteral("127.0.0.1") : QStringLiteral("127.0.0.1/%1").arg(port());
}

inline ::testing::AssertionResult answers()
{
    QTcpSocket probe;
    probe.connectToHost(QStringLiteral("127.0.0.1"), port());
    if (probe.waitForConnected(5000))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "TULVANEX_FB_SERVER_PASSWORD is set, but no Firebird server answers on 127.0.0.1:" << port()
           << ": " << probe.errorString().toStdString();
}

} // namespace FirebirdTestServer
