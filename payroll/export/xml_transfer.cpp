/*
 * Runs one export from the query to the finished file. write feeds the fetched rows to
 * TransferPersonRows and passes each completed person to TransferWorkbookWriter, which writes into
 * a QSaveFile. Failures and stops leave by exception, so the commit at the end is reached only
 * after the last person and the footer.
 */
#include "payroll/export/xml_transfer.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "core/db/transaction.h"
#include "core/platform/private_file.h"
#include "core/platform/program_paths.h"
#include "payroll/export/transfer_rows.h"
#include "payroll/export/transfer_workbook.h"

namespace XmlTransfer {

namespace {

[[noreturn]] void fileFailed(const QString& path, const QSaveFile& file)
{
    throw FileError(QStringLiteral("Dosya yazılamadı: %1 (%2)").arg(path, file.errorString()));
}

} // namespace

QString emptyChoice(const TransferSheet& sheet)
{
    const std::pair<const QList<BordroField>*, const char*> lists[] = {
        {&sheet.personnel, "Personel Kimlik Bilgileri"},
        {&sheet.timesheet, "Puantaj Bilgileri"},
        {&sheet.wage, "Ücret Bilgileri"}};
    // Names the first empty list only; a second one is reported once the first has been filled.
    for (const auto& [fields, page] : lists) {
        if (fields->isEmpty())
            return QStringLiteral("\"%1\" için aktarılacak alan seçilmedi.").arg(QString::fromUtf8(page));
    }
    return {};
}

QString filePath(const QString& programRoot, const QString& typed)
{
    // An empty name is handed back as it is and not resolved below the program root.
    if (typed.isEmpty() || QFileInfo(typed).isAbsolute())
        return typed;
    return ProgramPaths::below(programRoot, typed);
}

void write(Database& database, const Request& request, const Progress& progress,
           const std::atomic<bool>* stop)
{
    // QSaveFile collects the output in a temporary file until commit; an exception further down
    // destroys it uncommitted, which discards that output.
    QSaveFile file(request.path);
    if (!file.open(QIODevice::WriteOnly))
        fileFailed(request.path, file);
    PrivateFile::narrow(file);

    // One view for the count and the rows; it only reads, so it ends by its rollback.
    Transaction transaction(database, TransactionOptions::snapshot().readOnly(true));
    // Counted before the rows are opened, so that progress knows the total from its first call.
    const int total = TransferQuery::rowCount(transaction, request.query);
    if (progress)
        progress(0, total);
    QStringList fields;
    for (const QList<BordroField>* list :
         {&request.sheet.personnel, &request.sheet.timesheet, &request.sheet.wage})
        for (const BordroField& field : *list)
            fields << field.name;
    Statement rows = TransferQuery::open(transaction, request.query, fields);
    TransferSheet sheet = request.sheet;
    // The day columns must cover the range the rows were selected by, so the dates set in
    // request.sheet are overridden.
    sheet.from = request.query.from;
    sheet.to = request.query.to;
    // Comes before the workbook, so that a field the rows lack ends the export before any heading
    // is written.
    TransferPersonRows persons(sheet, rows.columnNames());
    TransferWorkbookWriter workbook(file, sheet, request.created);
    // Reads from the row fetched last, so it is of use only until the next fetch.
    const auto value = [&](int column) { return rows.value(column); };
    const auto writePerson = [&](const std::optional<TransferPerson>& person) {
        if (!person)
            return;
        workbook.writePerson(*person);
        // The writer does not report a refused write itself; asking after each person ends the
        // export there instead of reading the remaining rows.
        if (file.error() != QFileDevice::NoError)
            fileFailed(request.path, file);
    };
    int done = 0;
    while (rows.fetch()) {
        // A further row of the same card gives no person and writes nothing; a row of another card
        // releases the person before it.
        writePerson(persons.add(value));
        // Counts rows, not persons, to match the total from rowCount.
        if (progress)
            progress(++done, total);
        if (stop && stop->load())
            throw Stopped();
    }
    // No later card releases the last person, so finish has to; it gives nothing when there were
    // no rows.
    writePerson(persons.finish());
    workbook.finish();
    if (!file.commit())
        fileFailed(request.path, file);
}

} // namespace XmlTransfer
