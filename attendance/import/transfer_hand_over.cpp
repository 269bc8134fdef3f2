#include "attendance/import/transfer_hand_over.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace {

const QString kWorkingSuffix = QStringLiteral(".aktarim");

bool readAll(const QString& path, QByteArray* bytes, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    *bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace

TransferHandOver::TransferHandOver(QString transferFile) : m_transferFile(std::move(transferFile)) {}

QString TransferHandOver::workingName(const QString& transferFile, int number)
{
    return transferFile + kWorkingSuffix + QString::number(number);
}

QList<QPair<int, QString>> TransferHandOver::leftovers() const
{
    const QFileInfo transfer(m_transferFile);
    const QString prefix = transfer.fileName() + kWorkingSuffix;
    QList<QPair<int, QString>> found;
    const QDir folder = transfer.absoluteDir();
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
        if (!name.startsWith(prefix))
            continue;
        bool isNumber = false;
        const int number = name.mid(prefix.size()).toInt(&isNumber);
        if (isNumber && number > 0)
            found.append({number, folder.filePath(name)});
    }
    std::sort(found.begin(), found.end());
    return found;
}

bool TransferHandOver::hasPunches() const
{
    return QFileInfo(m_transferFile).isFile() || !leftovers().isEmpty();
}

bool TransferHandOver::take(QString* error)
{
    m_files.clear();
    const QList<QPair<int, QString>> left = leftovers();
    QStringList paths;
    for (const auto& [number, path] : left)
        paths << path;
    if (QFileInfo(m_transferFile).isFile()) {
        const QString working = workingName(m_transferFile, left.isEmpty() ? 1 : left.last().first + 1);
        QFile transfer(m_transferFile);
        if (!transfer.rename(working)) {
            *error = transfer.errorString();
            return false;
        }
        paths << working;
        // The drivers find the file as an import leaves it: there and empty. One a driver
        // made meanwhile is left as it is.
        QFile fresh(m_transferFile);
        fresh.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    }
    for (const QString& path : paths) {
        Taken taken{path, {}};
        if (!readAll(path, &taken.bytes, error)) {
            m_files.clear();
            return false;
        }
        m_files.append(taken);
    }
    return true;
}

bool TransferHandOver::release(QString* error)
{
    bool released = true;
    for (const Taken& taken : m_files) {
        QFile file(taken.path);
        if (file.size() > taken.bytes.size() && file.open(QIODevice::ReadOnly)) {
            // Keep what came after the read, and only that.
            file.seek(taken.bytes.size());
            const QByteArray rest = file.readAll();
            file.close();
            QSaveFile kept(taken.path);
            if (kept.open(QIODevice::WriteOnly) && kept.write(rest) == rest.size() && kept.commit())
                continue;
            *error = kept.errorString();
            released = false;
            continue;
        }
        if (!file.remove()) {
            *error = file.errorString();
            released = false;
        }
    }
    m_files.clear();
    return released;
}

QList<QByteArray> transferLines(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        lines.append(bytes.mid(start, end - start));
        start = end + (bytes.mid(end, 2) == "\r\n" ? 2 : 1);
    }
    return lines;
}
