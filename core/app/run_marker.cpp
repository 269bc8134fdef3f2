/*
 * Keeps a one-letter marker file from which the next start can tell how the last run ended, and
 * supplies the warning shown for it. The old marker has to be read before the new run is marked,
 * because writing truncates the file.
 */
#include "core/app/run_marker.h"

#include <QFile>

#include "core/platform/program_paths.h"

QString runMarkerFile(const QString& programRoot)
{
    return ProgramPaths::below(programRoot, QStringLiteral("Temp/Wisket.ctl"));
}

bool RunMarker::lastRunEndedAbnormally() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Trimming removes the line end that write() adds, so "G\r\n" compares equal to "G".
    return file.readLine().trimmed() == "G";
}

bool RunMarker::write(const QString& mark) const
{
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray line = mark.toLatin1() + "\r\n";
    return file.write(line) == line.size();
}

QString abnormalEndCaption()
{
    return QStringLiteral("Uyarı");
}

QString abnormalEndText()
{
    return QStringLiteral(
        "Bir önceki girişinizde programı normal olmayan yollardan sonlandırdığınız tespit "
        "edildi.!!!\n"
        "Bu durum veriler üzerinde ciddi hatalara neden olmuş olabilir. Programı kullanmadan "
        "önce yedek almanız önerilir.\n"
        "Aksi halde verileriniz geri alınamayacak şekilde zarar görebilir.\n"
        "Lütfen daha fazla bilgi için sistem yöneticiniz ile görüşünüz.\n"
        "\n"
        "Hata Kodu : WISKET");
}
