/*
 * Starts a helper process and waits for its "ready"; closing its standard input later tells it to
 * let go.
 */
#include "tests/support/held_database.h"

HeldDatabase::HeldDatabase(const QString& programRoot, const QString& database)
{
    m_process.start(QStringLiteral(TULVANEX_HOLD_DATABASE), {programRoot, database});
    // The word may arrive in pieces, so the output is gathered before the search.
    QByteArray said;
    while (!m_held && m_process.waitForReadyRead(60000)) {
        said += m_process.readAllStandardOutput();
        m_held = said.contains("ready");
    }
}

HeldDatabase::~HeldDatabase()
{
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(60000))
        m_process.kill();
}
