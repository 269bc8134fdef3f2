#pragma once

#include <QString>

// The program root: the folder of the main program. Every path of the suite is
// taken below it, never from the working folder.
namespace ProgramPaths {

// The root as set at start; by default the folder of the running program.
QString root();
void setRoot(const QString& root);
// For the tools installed one folder below the root (yedek/, Data/): the folder above their own.
QString rootAboveProgram();

// "Data\Tulvanex.gdb" or "Data/Tulvanex.gdb" -> "<root>/Data/Tulvanex.gdb".
QString local(const QString& relative);
// The same below any folder.
QString below(const QString& folder, const QString& relative);

// Makes the folder when missing; true when it exists afterwards.
bool ensureFolder(const QString& path);

} // namespace ProgramPaths
