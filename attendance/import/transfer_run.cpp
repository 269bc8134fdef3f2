#include "attendance/import/transfer_run.h"

#include <QRandomGenerator>
#include <QScopeGuard>
#include <QThread>

#include <stdexcept>
#include <variant>

#include "attendance/import/import_hooks.h"
#include "attendance/import/import_logs.h"
#include "attendance/import/punch_import.h"
#include "attendance/import/transfer_hand_over.h"
#include "attendance/import/transfer_settings.h"
#include "core/audit/audit_log.h"
#include "core/data/data_module.h"
#include "core/data/db_error_message.h"
#include "core/db/db_error.h"
#include "core/platform/message_service.h"

namespace {

const QString kErrorCaption = QStringLiteral("Hata");
const QString kOpenCaption = QStringLiteral("Dosya Açma Hatası");

// Imports that meet another workstation's import: tries before the message.
constexpr int kAttempts = 5;

// Each file that could not be read, by the name the clerk knows it by, with the reason; empty
// when every file was read.
QString unreadableText(const TransferHandOver& handOver, const QString& transferFile,
                       const QString& typedName)
{
    QStringList texts;
    for (const TransferHandOver::Unreadable& file : handOver.unreadable()) {
        texts << (file.path == transferFile ? typedName : file.path) +
                     QStringLiteral(
                         " İsimli dosyadan bilgi okurken bir hata ile karşılaştı. Lütfen bu dosya ile "
                         "ilgili açık uygulamaları kapattıktan sonra bilgi aktarmayı tekrar "
                         "deneyiniz.\nSebep: ") +
                     file.reason +
                     QStringLiteral(
                         "\nDosya yerinde bırakıldı; okunabildiğinde bir sonraki aktarmada alınır.");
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
    const QString transferFile = pathBelowRoot(request.programRoot, layout.transferFile);
    TransferHandOver handOver(transferFile);
    if (!handOver.hasPunches()) {
        outcome.status = TransferOutcome::Status::NoFile;
        messages.error(
            QStringLiteral("Dosya Hatası"),
            QLatin1Char('"') + layout.transferFile +
                QStringLiteral("\" İsimli dosya bulunamıyor. Muhtemelen silinmiştir veya başka bir klasör "
                               "altına taşınmıştır. Lütfen dosya adını ve yolunu yeniden belirtiniz."));
        return outcome;
    }
    const std::variant<int, QString> tolerance = toleranceOf(request.toleranceText);
    if (const QString* refusal = std::get_if<QString>(&tolerance)) {
        outcome.status = TransferOutcome::Status::BadTolerance;
        messages.error(kErrorCaption, *refusal);
        return outcome;
    }

    observer.importStarting();
    TransferSettings settings(request.programRoot);
    ImportHooks::runBeforeTaking(settings, transferFile);
    const ImportOptions options{settings.keyMode(), std::get<int>(tolerance)};
    const auto audit = [&](const ImportCounters& counters) {
        WriteAuditLog(messages, request.programRoot, request.userName, akAttendance,
                      transferAuditText(counters));
    };

    handOver.take();
    const QString unreadable = unreadableText(handOver, transferFile, layout.transferFile);
    if (handOver.files().isEmpty() && !unreadable.isEmpty()) {
        outcome.status = TransferOutcome::Status::CannotOpen;
        messages.error(kOpenCaption, unreadable);
        audit({});
        return outcome;
    }
    // Told once the import is over, whatever became of it.
    const auto tellUnreadable = qScopeGuard([&] {
        if (!unreadable.isEmpty())
            messages.error(kOpenCaption, unreadable);
    });
    ImportHooks::runAfterTaking(settings, handOver.bytes(), request.programRoot);
    QList<QByteArray> lines;
    for (const TransferHandOver::Taken& taken : handOver.files())
        lines += transferLines(taken.bytes);
    observer.linesToRead(int(lines.size()));

    const QDateTime moment = now();
    ImportLogs::Pending logs;
    for (int attempt = 1;; ++attempt) {
        try {
            outcome.counters = dmod.runAction(
                [&](Transaction& transaction) {
                    PunchImport import(transaction, layout, options, observer);
                    for (const QByteArray& line : lines)
                        import.importLine(line);
                    QString logError;
                    if (!logs.prepare(request.programRoot, moment, import.acceptedLines(),
                                      import.rejectedLines(), &logError))
                        throw LogWriteError(logError);
                    return import.counters();
                },
                TransactionOptions::snapshot());
            break;
        } catch (const DbError& e) {
            if (attempt < kAttempts && (e.isUniqueViolation() || e.isLockConflict())) {
                // Another workstation's import took the same keys or rows meanwhile: start again
                // from what it committed, after a pause of a length of our own.
                QThread::msleep(attempt * QRandomGenerator::global()->bounded(50, 250));
                observer.importStarting();
                observer.linesToRead(int(lines.size()));
                continue;
            }
            outcome.status = TransferOutcome::Status::Failed;
            const ErrorMessage shown = dbErrorMessage(e, kErrorCaption);
            messages.error(shown.caption, shown.text);
            return outcome;
        } catch (const std::exception& e) {
            outcome.status = TransferOutcome::Status::Failed;
            messages.error(kErrorCaption, QString::fromStdString(e.what()));
            return outcome;
        }
    }

    // Stored: only now do the logs tell of the punches, and the working files let them go.
    QString error;
    if (!logs.commit(&error))
        messages.error(kErrorCaption, error);
    if (!handOver.release(&error))
        messages.error(kErrorCaption, error);
    settings.writeLoadedDate(moment);
    audit(outcome.counters);
    outcome.status = TransferOutcome::Status::Done;
    return outcome;
}
