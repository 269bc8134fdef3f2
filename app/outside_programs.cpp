/*
 * Builds the paths of the companion programs from the program root and starts them through the
 * message service. The path functions do not check that the file exists; only start() does.
 */
#include "app/outside_programs.h"

#include <QFileInfo>

#include "core/platform/message_service.h"
#include "core/platform/program_paths.h"

namespace OutsidePrograms {

QString backupTool(const QString& programRoot)
{
    return ProgramPaths::below(programRoot, QStringLiteral("yedek/yedekle"));
}

QString settingsTool(const QString& programRoot)
{
    return ProgramPaths::below(programRoot, QStringLiteral("Data/Dorsil"));
}

QString ostrival(const QString& programRoot)
{
    return ProgramPaths::below(programRoot, QStringLiteral("Ostrival100/Ostrival"));
}

QString payrollTransfer(const QString& programRoot)
{
    return ProgramPaths::below(programRoot, QStringLiteral("Transfer/Transfer"));
}

void start(MessageService& messages, const QString& path, const QStringList& arguments)
{
    const QFileInfo program(path);
    // Both tests are needed: a folder usually carries the execute permission too, so
    // isExecutable() alone would let it through.
    if (program.isFile() && program.isExecutable())
        messages.startProgram(path, arguments);
}

} // namespace OutsidePrograms
