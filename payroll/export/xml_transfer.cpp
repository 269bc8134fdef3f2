#include "payroll/export/xml_transfer.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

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
    for (const auto& [fields, page] : lists) {
        if (fields->isEmpty())
            return QStringLiteral("\"%1\" için aktarılacak alan seçilmedi.").arg(QString::fromUtf8(page));
    }
    return {};
}

QString filePath(const QString& programRoot, const QString& typed)
{
    if (typed.isEmpty() || QFileInfo(typed).isAbsolute())
        return typed;
    return ProgramPaths::below(programRoot, typed);
}

void write(TDmod& dmod, Request& request, const std::function<void(int done, int total)>& progress)
{
    QSaveFile file(request.path);
    if (!file.open(QIODevice::WriteOnly))
        fileFailed(request.path, file);

    const ResultSet rows = TransferQuery::rows(dmod, request.query);
    if (progress)
        progress(0, rows.rowCount());
    request.sheet.from = request.query.from;
    request.sheet.to = request.query.to;
    fillTransferPersons(request.sheet, rows, [&](int done) {
        if (progress)
            progress(done, rows.rowCount());
    });

    const QByteArray bytes = transferWorkbook(request.sheet, request.created);
    if (file.write(bytes) != bytes.size() || !file.commit())
        fileFailed(request.path, file);
}

} // namespace XmlTransfer
