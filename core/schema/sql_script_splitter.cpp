/*
 * Walks once through a script, collecting characters until the current terminator appears outside
 * comments and quotes. The collected text then becomes a statement or, if it is a SET TERM, the
 * new terminator.
 */
#include "core/schema/sql_script_splitter.h"

#include <QRegularExpression>
#include <QStringView>

namespace {

// Hands the collected text on as a statement, or takes it as a SET TERM.
void finishStatement(QString& current, QString& terminator, QStringList& statements)
{
    // Text that is empty after trimming, as between two terminators in a row, gives no statement.
    const QString statement = current.trimmed();
    current.clear();
    if (statement.isEmpty())
        return;
    // The old terminator has already been cut off: "SET TERM ^ ;" arrives as "SET TERM ^" and
    // makes "^" the terminator, and "SET TERM ; ^" later brings ";" back.
    static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = setTerm.match(statement);
    if (match.hasMatch())
        terminator = match.captured(1);
    else
        statements.append(statement);
}

} // namespace

QStringList splitSqlScript(const QString& script)
{
    QStringList statements;
    QString terminator = QStringLiteral(";");
    QString current;
    const QStringView text(script);
    const qsizetype length = text.size();
    qsizetype i = 0;

    while (i < length) {
        const QChar c = text[i];
        const QChar next = i + 1 < length ? text[i + 1] : QChar();

        if (c == u'-' && next == u'-') {
            // The line break is left for the main loop, which copies it and so keeps the words on
            // either side apart.
            while (i < length && text[i] != u'\n')
                ++i;
            continue;
        }
        if (c == u'/' && next == u'*') {
            const qsizetype end = script.indexOf(QStringLiteral("*/"), i + 2);
            // An unclosed comment swallows the rest of the script.
            i = end < 0 ? length : end + 2;
            current += u' ';
            continue;
        }
        if (c == u'\'' || c == u'"') {
            // Copy the quoted text; a doubled quote stays inside it.
            current += c;
            ++i;
            while (i < length) {
                current += text[i];
                if (text[i] == c) {
                    // In 'it''s' the second of the two quotes is copied here and both are stepped
                    // over, so the text stays open.
                    if (i + 1 < length && text[i + 1] == c) {
                        current += c;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            continue;
        }
        // Tested after comments and quotes, so a terminator inside either is never seen here.
        if (text.mid(i).startsWith(terminator)) {
            i += terminator.size(); // before a SET TERM changes it
            finishStatement(current, terminator, statements);
            continue;
        }
        current += c;
        ++i;
    }
    finishStatement(current, terminator, statements);
    return statements;
}
