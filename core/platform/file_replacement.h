#pragma once

#include <QString>

#include <functional>

// The temporary files a replacement writes beside its target, named after the process that
// writes them, so that a later run can tell the file of a run that was killed from one that
// is still being written:
//
//     const QString work = FileReplacement::temporaryNameFor(target); // <target>.<r>.<pid>-<start>.tmp
//     ... write work completely ...
//     FileReplacement::renameOver(work, target);                       // old or new, never neither
//
// The writer's start time is in the name too, so a process number taken again by another
// program does not keep a dead run's file alive.
namespace FileReplacement {

// "<target>.<random>.<pid>-<start>.tmp": a name beside the target that no file has yet; a
// plain text, so it serves as a server's path too.
QString temporaryNameFor(const QString& target);

// Removes the temporary files beside the target that are of its kind (their target has the
// same extension, compared without regard to case) and whose writer has ended. The files of a
// run still going, of this process too, stay.
void removeAbandoned(const QString& target);

// Renames the finished work file over the target in one step (or, with keepExisting, only when
// no file has that name). Gives the system's error number, 0 on success.
int renameOver(const QString& work, const QString& target, bool keepExisting = false);

// Runs just before a finished work file takes its target's name: a test stops a run there.
extern std::function<void(const QString& target)> beforeRename;

} // namespace FileReplacement
