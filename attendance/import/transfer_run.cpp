#include "attendance/import/transfer_run.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <stdexcept>
#include <variant>

#include "attendance/import/import_hooks.h"
#include "attendance/import/import_logs.h"
#include "attendance/import/import_marks.h"
#include "attendance/import/punch_import.h"
#include "attendance/import/transfer_hand_over.h"
#include "attendance/import/transfer_settings.h"
#include "core/audit/audit_log.h"
#include "core/data/data_module.h"
#include "core/data/db_error_message.h"
#include "core/db/db_error.h"
#include "core/db/statement.h"
#include "core/platform/file_lock.h"
#include "core/platform/message_service.h"
#include "core/platform/program_paths.h"

namespace {

const QString kErrorCaption = QStringLiteral("Hata");
const QString kFileCaption = QStringLiteral("Dosya Hatası");
const QString kOpenCaption = QStringLiteral("Dosya Açma Hatası");

// Imports that meet another workstation's import: tries before the message.
constexpr int kAttempts = 5;
// How often a waiting import looks whether the program root's import lock is free.
constexpr int kLockPollMs = 100;
// Imports and taken files this old are long over: their rows go.
constexpr int kMarksKeptDays = 400;

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Why nothing can be taken from what stands under the transfer file's name.
QString notAFileText(const QString& typedName, const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return quoted(typedName) +
               QStringLiteral(" bir klasördür, aktarma dosyası değildir. Lütfen terminal tipinde dosya adını "
                              "ve yolunu düzeltiniz.");
    if (info.isSymLink() && !info.exists())
        return quoted(typedName) + QStringLiteral(" olmayan bir dosyayı (") + quoted(info.symLinkTarget()) +
               QStringLiteral(") gösteren bir bağlantıdır. Lütfen bağlantıyı veya dosya adını ve yolunu "
                              "düzeltiniz.");
    return quoted(typedName) +
           QStringLiteral(" bir dosya değil, özel bir dosyadır (boru, soket veya aygıt) ve aktarılamaz. "
                          "Lütfen dosya adını ve yolunu düzeltiniz.");
}

// Each file that could not be taken, by the name the clerk knows it by, with the reason; empty
// when every file was taken.
QString unreadableText(const TransferHandOver& handOver, const QString& typedName)
{
    QStringList texts;
    for (const TransferHandOver::Unreadable& file : handOver.unreadable()) {
        const QString name = file.path == handOver.transferFile() ? typedName : file.path;
        switch (file.why) {
        case TransferHandOver::Unreadable::Why::NotAFile:
            texts << notAFileText(name, file.path);
            break;
        case TransferHandOver::Unreadable::Why::FolderNotWritable:
            texts << quoted(file.path) + QStringLiteral(" klasörüne yazılamıyor (") + file.reason +
                         QStringLiteral("). Aktarma dosyası ancak bu klasörde yeni bir adla alınabilir: "
                                        "klasöre yazma izni verilmedikçe ") +
                         quoted(typedName) + QStringLiteral(" dosyası aktarılamaz.");
            break;
        case TransferHandOver::Unreadable::Why::CannotRead:
            texts << name +
                         QStringLiteral(
                             " İsimli dosyadan bilgi okurken bir hata ile karşılaştı. Lütfen bu dosya ile "
                             "ilgili açık uygulamaları kapattıktan sonra bilgi aktarmayı tekrar "
                             "deneyiniz.\nSebep: ") +
                         file.reason +
                         QStringLiteral(
                             "\nDosya yerinde bırakıldı; okunabildiğinde bir sonraki aktarmada alınır.");
            break;
        }
    }
    return texts.join(QStringLiteral("\n\n"));
}

// A whole number of minutes, 0 or more; else the message that says what it must be.
std::variant<int, QString> toleranceOf(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        return QStringLiteral("Tolerans dakikası bir tam sayı olmalıdır.");
    if (value < 0)
        return QStringLiteral("Tolerans dakikası 0 veya daha büyük olmalıdır.");
    return value;
}

// A log that cannot be written stops the transaction like an engine error.
class LogWriteError : public std::runtime_error {
public:
    explicit LogWriteError(const QString& text) : std::runtime_error(text.toStdString()) {}
};

} // namespace

QString transferAuditText(const ImportCounters& c)
{
    return QStringLiteral(
               "Saatten Bilgi Aktarma. Aktarılan Kayıt : %1 Tanımsız Kart : %2 Geçersiz Tarih ve Saat : "
               "%3 Kart Tekrarı : %4")
        .arg(c.accepted)
        .arg(c.unknownCard)
        .arg(c.invalidDateTime)
        .arg(c.repeatedCard);
}

TransferOutcome runTransfer(TDmod& dmod, MessageService& messages, const TransferRequest& request,
                            ImportObserver& observer, const std::function<QDateTime()>& now)
{
    TransferOutcome outcome;
    if (!request.layout) {
        messages.error(QStringLiteral("Saat Tipi Hatası"),
                       QStringLiteral("Aktarma işlemini yapabilmeniz için bir saat tipi seçmelisiniz..."));
        return outcome;
    }
    const TerminalLayout& layout = *request.layout;
    TransferHandOver handOver(pathBelowRoot(request.programRoot, layout.transferFile));
    if (!handOver.hasPunches()) {
        outcome.status = TransferOutcome::Status::NoFile;
        if (handOver.kind() == TransferHandOver::Kind::Missing)
            messages.error(kFileCaption,
                           quoted(layout.transferFile) +
                               QStringLiteral(" İsimli dosya bulunamıyor. Muhtemelen silinmiştir "
                                              "veya başka bir klasör altına taşınmıştır. Lütfen "
                                              "dosya adını ve yolunu yeniden belirtiniz."));
        else
            messages.error(kFileCaption, notAFileText(layout.transferFile, handOver.transferFile()));
        return outcome;
    }
    const std::variant<int, QString> tolerance = toleranceOf(request.toleranceText);
    if (const QString* refusal = std::get_if<QString>(&tolerance)) {
        outcome.status = TransferOutcome::Status::BadTolerance;
        messages.error(kErrorCaption, *refusal);
        return outcome;
    }
    const auto step = [&](ImportStep done) {
        if (request.atStep)
            request.atStep(done);
    };
    // Nothing was stored: the window shows nothing as taken.
    const auto failed = [&](const QString& caption, const QString& text) {
        outcome = {TransferOutcome::Status::Failed, {}};
        observer.importFailed();
        messages.error(caption, text);
        return outcome;
    };
    const auto engineFailed = [&](const DbError& e) {
        const ErrorMessage shown = dbErrorMessage(e, kErrorCaption);
        return failed(shown.caption, shown.text);
    };

    const auto audit = [&](const ImportCounters& counters) {
        WriteAuditLog(messages, request.programRoot, request.userName, akAttendance,
                      transferAuditText(counters));
    };
    // Nothing could be taken: each file named with the reason.
    const auto cannotOpen = [&] {
        outcome.status = TransferOutcome::Status::CannotOpen;
        messages.error(kOpenCaption, unreadableText(handOver, layout.transferFile));
        audit({});
        return outcome;
    };

    observer.importStarting();
    // One import of a program root at a time, from what dead imports left to its own logs, and
    // one of a drivers' folder, whichever root it runs from: a second one waits, then finds what
    // the first took gone. The root's lock first, always: no two imports wait for each other.
    const QString temp = ProgramPaths::below(request.programRoot, QStringLiteral("Temp"));
    QDir().mkpath(temp);
    FileLock lock(temp + QStringLiteral("/Aktarim.lock"));
    QString error;
    for (;;) {
        if (lock.tryLock(&error)) {
            const TransferHandOver::LockState folder = handOver.tryLock(&error);
            if (folder == TransferHandOver::LockState::Locked)
                break;
            if (folder == TransferHandOver::LockState::Refused && !handOver.unreadable().isEmpty())
                return cannotOpen();
        }
        if (!error.isEmpty())
            return failed(kErrorCaption, error);
        observer.pause(kLockPollMs);
    }
    step(ImportStep::Locked);

    try {
        ImportMarks::ensureTables(dmod);
        const auto committed = [&](qint64 number) { return ImportMarks::importCommitted(dmod, number); };
        if (!ImportLogs::completeLeftBlocks(request.programRoot, committed, &error, request.atStep))
            messages.error(kErrorCaption, error);
    } catch (const DbError& e) {
        return engineFailed(e);
    }
    ImportLogs::removeDeadCopies(request.programRoot);
    handOver.removeDeadCopies();
    step(ImportStep::LeftDone);

    TransferSettings settings(request.programRoot);
    ImportHooks::runBeforeTaking(settings, handOver.transferFile());
    const ImportOptions options{settings.keyMode(), std::get<int>(tolerance)};

    try {
        handOver.take([&](const QString& key) { return ImportMarks::fileMark(dmod, key); },
                      [&] { return dmod.runAction(&ImportMarks::newImportNumber); });
    } catch (const DbError& e) {
        return engineFailed(e);
    }
    step(ImportStep::Taken);
    if (handOver.files().isEmpty() && !handOver.unreadable().isEmpty())
        return cannotOpen();
    const QString unreadable = unreadableText(handOver, layout.transferFile);
    // Told once the import is over, whatever became of it.
    const auto tellUnreadable = qScopeGuard([&] {
        if (!unreadable.isEmpty())
            messages.error(kOpenCaption, unreadable);
    });
    ImportHooks::runAfterTaking(settings, handOver.bytes(), request.programRoot);
    // The lines of each file; those of a file read again from its start may be stored already.
    QList<std::pair<QList<QByteArray>, bool>> files;
    int lineCount = 0;
    for (const TransferHandOver::Taken& taken : handOver.files()) {
        files.append({transferLines(taken.bytes), taken.again});
        lineCount += int(files.last().first.size());
    }
    observer.linesToRead(lineCount);

    const QDateTime moment = now();
    ImportLogs::Pending logs;
    for (int attempt = 1;; ++attempt) {
        try {
            outcome.counters = dmod.runAction(
                [&](Transaction& transaction) {
                    PunchImport import(transaction, layout, options, observer);
                    for (const auto& [lines, again] : files) {
                        for (const QByteArray& line : lines)
                            import.importLine(line, again);
                    }
                    // What was taken goes with the punches: a kill after the commit never has it
                    // read again.
                    const qint64 number = ImportMarks::newImportNumber(transaction);
                    ImportMarks::recordImport(transaction, number, moment);
                    for (const TransferHandOver::Taken& taken : handOver.files())
                        ImportMarks::recordFile(transaction, taken.key,
                                                {taken.identity, taken.storedAfter(), taken.end}, moment);
                    for (const QString& prune : {QStringLiteral("delete from AKTARIM where TARIH < ?"),
                                                 QStringLiteral("delete from AKTARIMDOSYA where TARIH < ?")})
                        Statement(transaction, prune)
                            .setDay(0, moment.date().addDays(-kMarksKeptDays))
                            .execute();
                    QString logError;
                    if (!logs.prepare(request.programRoot, moment, number, import.acceptedLines(),
                                      import.rejectedLines(), &logError))
                        throw LogWriteError(logError);
                    step(ImportStep::BlocksWritten);
                    return import.counters();
                },
                TransactionOptions::snapshot());
            break;
        } catch (const DbError& e) {
            // A commit whose answer was lost may have been made: the next import asks the
            // database what became of the blocks.
            if (!e.isConnectionLost())
                logs.discard();
            if (attempt < kAttempts && (e.isUniqueViolation() || e.isLockConflict())) {
                // Another workstation's import took the same keys or rows meanwhile: start again
                // from what it committed, after a pause of a length of our own.
                observer.pause(attempt * int(QRandomGenerator::global()->bounded(50, 250)));
                observer.importStarting();
                observer.linesToRead(lineCount);
                continue;
            }
            return engineFailed(e);
        } catch (const std::exception& e) {
            logs.discard();
            return failed(kErrorCaption, QString::fromStdString(e.what()));
        }
    }
    step(ImportStep::Committed);

    // Stored: only now do the logs tell of the punches, and the working files let them go.
    if (!logs.complete(&error, request.atStep))
        messages.error(kErrorCaption, error);
    if (!handOver.release(&error, request.atStep))
        messages.error(kErrorCaption, error);
    settings.writeLoadedDate(moment);
    audit(outcome.counters);
    outcome.status = TransferOutcome::Status::Done;
    step(ImportStep::Done);
    return outcome;
}
