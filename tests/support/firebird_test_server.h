#pragma once

#include <QString>
#include <QTcpSocket>

#include <gtest/gtest.h>

// The Firebird server of the server tests on 127.0.0.1:3050 (scripts/firebird_server.sh
// starts it, scripts/test.sh passes its SYSDBA password). Without the password the
// server tests skip; with it they expect the server and fail when it does not answer.
namespace FirebirdTestServer {

inline QString password()
{
    return qEnvironmentVariable("TULVANEX_FB_SERVER_PASSWORD");
}

inline ::testing::AssertionResult answers()
{
    QTcpSocket probe;
    probe.connectToHost(QStringLiteral("127.0.0.1"), 3050);
    if (probe.waitForConnected(5000))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "TULVANEX_FB_SERVER_PASSWORD is set, but no Firebird server answers on "
              "127.0.0.1:3050: "
           << probe.errorString().toStdString();
}

} // namespace FirebirdTestServer
