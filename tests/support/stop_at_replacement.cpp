// A run of the suite stopped just before its finished file takes its target's name: killed
// there, as a kill -9 or a power cut at that moment would leave it, or held there until its
// standard input ends, as a run still going; or run to its end without a stop.
//
//   tulvanex-stop-at-replacement kill|hold|run <engine root> restore <program root> <backup> <database>
//   tulvanex-stop-at-replacement kill|hold|run <engine root> backup <program root> <backup file>
//   tulvanex-stop-at-replacement kill|hold|run <engine root> closing-backup <program root>
//   tulvanex-stop-at-replacement kill|hold|run <engine root> settings <file> <section> <key> <value>
//
// Says "stopped" at the stop. Exits 0 when the run ended well, 3 when it failed, with the
// reason on standard error.
#include <QCoreApplication>
#include <QDate>

#include <csignal>
#include <cstdio>
#include <exception>

#include <unistd.h>

#include "app/closing_backup.h"
#include "core/db/db_error.h"
#include "core/db/firebird_client.h"
#include "core/platform/ini_file.h"
#include "core/platform/program_paths.h"
#include "core/platform/replaced_file.h"
#include "tools/yedekle/backup_run.h"
#include "tools/yukle/restore_run.h"

namespace {

void run(const QStringList& a)
{
    const QString& kind = a.value(0);
    if (kind == QLatin1String("restore") && a.size() == 4) {
        runRestore(a[1], a[2], a[3], 4096);
    } else if (kind == QLatin1String("backup") && a.size() == 3) {
        runBackup(a[1], a[2]);
    } else if (kind == QLatin1String("closing-backup") && a.size() == 2) {
        IniFile settings(ProgramPaths::below(a[1], QStringLiteral("Data/Settings.ini")));
        settings.load();
        runClosingBackup(closingBackup(settings, a[1], QDate::currentDate(), QString()));
    } else if (kind == QLatin1String("settings") && a.size() == 5) {
        IniFile settings(a[1]);
        settings.load();
        settings.setValue(a[2], a[3], a[4]);
        if (!settings.save())
            throw DbError(QStringLiteral("not saved"));
    } else {
        throw DbError(QStringLiteral("unknown run"));
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.size() < 3)
        return 2;
    const QString stop = args.takeFirst();
    const bool kill = stop == QLatin1String("kill");
    // The engine set-up takes standard input away; the parent's end of it lets a held run go on.
    const int parent = ::dup(STDIN_FILENO);
    FirebirdClient::prepareEmbeddedEngine(args.takeFirst());

    if (stop != QLatin1String("run"))
        ReplacedFile::beforeRename = [kill, parent](const QString&) {
            std::puts("stopped");
            std::fflush(stdout);
            if (kill)
                std::raise(SIGKILL);
            char byte;
            while (::read(parent, &byte, 1) > 0) {
            }
        };
    try {
        run(args);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    return 3;
}
