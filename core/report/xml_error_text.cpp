/*
 * Turns the error of an XML stream reader into one Turkish sentence. The reader gives only
 * finished text, so each English message in the table is passed through Qt's translation, made
 * into a pattern and tried against that text; the first that fits supplies the Turkish wording,
 * and the groups it caught fill the place markers. When none fits, the reader's error kind chooses
 * a general sentence. No state is kept between calls.
 */
#include "core/report/xml_error_text.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>

namespace {

// The reader's messages (context "QXmlStream") and ours; %1 and %2 carry over.
const struct {
    // Also the lookup key for Qt's translation, so it must equal the reader's source string
    // character for character, full stop included; otherwise the entry does not match and the
    // general sentence is shown.
    const char* english;
    const char* turkish;
} kMessages[] = {
    {"Opening and ending tag mismatch.", "Açılış ve kapanış etiketleri uyuşmuyor."},
    {"Expected %1, but got '%2'.", "%1 bekleniyordu, '%2' bulundu."},
    {"Unexpected '%1'.", "Beklenmeyen '%1'."},
    {"Premature end of document.", "Belge beklenenden önce bitiyor; kapatılmamış bir öğe olabilir."},
    {"Extra content at end of document.", "Belgenin sonunda fazladan içerik var."},
    {"Start tag expected.", "Bir açılış etiketi bekleniyordu."},
    {"Attribute '%1' redefined.", "'%1' özniteliği birden çok kez yazılmış."},
    {"Invalid XML name.", "Geçersiz XML adı."},
    {"Invalid XML character.", "Geçersiz XML karakteri."},
    {"Invalid character reference.", "Geçersiz karakter başvurusu."},
    {"Entity '%1' not declared.", "'%1' varlığı tanımlanmamış."},
    {"Invalid entity value.", "Geçersiz varlık değeri."},
    {"Expected character data.", "Metin bekleniyordu."},
    {"Encountered incorrectly encoded content.", "Dosyada bildirilen kodlamaya uymayan baytlar var."},
    {"Encoding %1 is unsupported", "%1 kodlaması desteklenmiyor."},
    {"%1 is an invalid encoding name.", "%1 geçerli bir kodlama adı değil."},
    {"Invalid XML version string.", "Geçersiz XML sürümü."},
    {"Unsupported XML version.", "Desteklenmeyen XML sürümü."},
    {"XML declaration not at start of document.", "XML bildirimi belgenin başında değil."},
    {"Invalid attribute in XML declaration.", "XML bildiriminde geçersiz öznitelik."},
    {"Standalone accepts only yes or no.", "standalone yalnız yes ya da no olabilir."},
    {"The standalone pseudo attribute must appear after the encoding.",
     "XML bildiriminde standalone, encoding'den sonra gelmeli."},
    {"Sequence ']]>' not allowed in content.", "İçerikte ']]>' dizisi bulunamaz."},
    {"Namespace prefix '%1' not declared", "'%1' ad alanı öneki tanımlanmamış."},
    {"Illegal namespace declaration.", "Geçersiz ad alanı tanımı."},
    {"Invalid document.", "Geçersiz belge."},
    {"%1 is an invalid processing instruction name.", "%1 geçerli bir işlem yönergesi adı değil."},
    {"Invalid processing instruction name.", "Geçersiz işlem yönergesi adı."},
    {"%1 is an invalid PUBLIC identifier.", "%1 geçerli bir PUBLIC tanımlayıcısı değil."},
    {"Unexpected character '%1' in public id literal.", "PUBLIC tanımlayıcısında beklenmeyen karakter '%1'."},
    {"NDATA in parameter entity declaration.", "Parametre varlığı tanımında NDATA bulunamaz."},
    {"Reference to unparsed entity '%1'.", "Ayrıştırılmayan '%1' varlığına başvuru."},
    {"Reference to external entity '%1' in attribute value.",
     "Öznitelik değerinde dış '%1' varlığına başvuru."},
    {"Self-referencing entity detected.", "Kendine başvuran bir varlık var."},
    {"Recursive entity detected.", "Kendine başvuran bir varlık var."},
    {"Entity expands to more characters than the entity expansion limit.",
     "Bir varlık izin verilenden uzun bir metne açılıyor."},
};

struct Pattern {
    QRegularExpression english;
    QString turkish;
};

// The message as the reader gives it now, in English or in a loaded translation, with
// its arguments as groups.
QRegularExpression patternOf(const char* english)
{
    // Translated first, escaped second: the stops and brackets of the final wording must match
    // literally, and the place markers have to survive until they become groups.
    QString pattern = QRegularExpression::escape(QCoreApplication::translate("QXmlStream", english));
    // escape() has made "%1" into "\\%1".
    pattern.replace(QStringLiteral("\\%1"), QStringLiteral("(.*)"))
        .replace(QStringLiteral("\\%2"), QStringLiteral("(.*)"));
    // Both anchors make the pattern cover the whole message, so an entry cannot match on a
    // fragment of a longer one. The dot option lets an argument contain a line break.
    return QRegularExpression(QLatin1Char('^') + pattern + QLatin1Char('$'),
                              QRegularExpression::DotMatchesEverythingOption);
}

// The reader's list of what it expected, "'a', 'b', or 'c'" in whatever wording, as
// "'a', 'b' ya da 'c'". The quote character itself is written "'''".
QString expectedList(const QString& list)
{
    // The first alternative takes a lone quote character, so "'''" is one item; without it the
    // match would stop at the first two quotes as an empty item.
    static const QRegularExpression quoted(QStringLiteral("'('|[^']*)'"));
    QStringList items;
    for (QRegularExpressionMatchIterator it = quoted.globalMatch(list); it.hasNext();)
        items << it.next().captured(0);
    // A wording without quoted items is passed on as it came.
    if (items.isEmpty())
        return list;
    // The last item is set apart because "ya da" stands before it: with 'a', 'b' and 'c' found,
    // the first two are joined by a comma and 'c' follows. A single item is returned alone.
    const QString last = items.takeLast();
    return items.isEmpty() ? last : items.join(QStringLiteral(", ")) + QStringLiteral(" ya da ") + last;
}

// The fallback for a message outside the table, such as one raised by the program itself; that
// message's own wording is lost here.
QString kindText(QXmlStreamReader::Error kind)
{
    switch (kind) {
    case QXmlStreamReader::PrematureEndOfDocumentError:
        return QStringLiteral("Belge beklenenden önce bitiyor; kapatılmamış bir öğe olabilir.");
    case QXmlStreamReader::UnexpectedElementError:
        return QStringLiteral("Beklenmeyen öğe.");
    // Shares the general sentence with the remaining kinds, NoError among them, so the function is
    // meant for a reader that has stopped with an error.
    case QXmlStreamReader::NotWellFormedError:
    default:
        return QStringLiteral("XML yazım kurallarına uymayan bir yer var.");
    }
}

} // namespace

QString xmlErrorText(const QXmlStreamReader& xml)
{
    const QString message = xml.errorString();
    // The patterns are built anew on each call, so a translator installed or removed in between is
    // taken into account.
    for (const auto& m : kMessages) {
        const QRegularExpressionMatch match = patternOf(m.english).match(message);
        if (!match.hasMatch())
            continue;
        const QString text = QString::fromUtf8(m.turkish);
        // The highest group number equals the number of place markers in the entry: 0, 1 or 2.
        switch (match.lastCapturedIndex()) {
        case 0:
            return text;
        case 1:
            return text.arg(match.captured(1));
        default:
            // Only the "Expected %1, but got '%2'." entry comes here. Both arguments go in one
            // arg() call, so a "%2" inside the first is not taken for a marker.
            return text.arg(expectedList(match.captured(1)), match.captured(2));
        }
    }
    return kindText(xml.error());
}
