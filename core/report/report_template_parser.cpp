/*
 * Turns a report template's XML into a ReportTemplate in one forward pass of a stream reader: the
 * run goes from report to page to band to object, and each level reads its own attributes before
 * it moves on to its children. What breaks the template language throws ReportTemplateError with a
 * place, while attributes and object children outside it are only collected as problems and
 * returned with the result. Once a page's bands are read they are sorted by Top, headers and
 * footers of the detail rows are told from those of the list, and then the page is checked as a
 * whole.
 */
#include "core/report/report_template_parser.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QDir>
#include <QHash>
#include <QXmlStreamReader>

#include "core/report/xml_error_text.h"

// The base class gets the reason alone, so what() carries no file or position; text() puts the
// three together.
ReportTemplateError::ReportTemplateError(const QString& source, qint64 line, qint64 column,
                                         const QString& reason)
    : std::runtime_error(reason.toStdString()), m_source(source), m_line(line), m_column(column),
      m_reason(reason)
{
}

QString ReportTemplateError::text() const
{
    QString where = m_source.isEmpty() ? QStringLiteral("Rapor şablonu") : m_source;
    // A line of zero or less means no place is known, and the message then goes straight from the
    // source to the reason.
    if (m_line > 0)
        where += QStringLiteral(", satır %1, sütun %2").arg(m_line).arg(m_column);
    return where + QStringLiteral(": ") + m_reason;
}

namespace {

using namespace Qt::StringLiterals;
using Kind = ReportBand::Kind;

// Maps element names to band kinds, matching case exactly. DetailHeader and DetailFooter have no
// element of their own: they start as Header and Footer and get their kind in
// assignDetailHeaderAndFooter().
const QHash<QString, Kind>& bandKinds()
{
    static const QHash<QString, Kind> kinds{
        {QStringLiteral("TfrxReportTitle"), Kind::ReportTitle},
        {QStringLiteral("TfrxPageHeader"), Kind::PageHeader},
        {QStringLiteral("TfrxHeader"), Kind::Header},
        {QStringLiteral("TfrxGroupHeader"), Kind::GroupHeader},
        {QStringLiteral("TfrxMasterData"), Kind::MasterData},
        {QStringLiteral("TfrxDetailData"), Kind::DetailData},
        {QStringLiteral("TfrxGroupFooter"), Kind::GroupFooter},
        {QStringLiteral("TfrxFooter"), Kind::Footer},
        {QStringLiteral("TfrxPageFooter"), Kind::PageFooter},
        {QStringLiteral("TfrxReportSummary"), Kind::ReportSummary},
    };
    return kinds;
}

// Delphi colour constants that templates use.
const QHash<QString, QRgb>& colourNames()
{
    // Keys are lower case because colour() lowers the name before the lookup. Values are in red,
    // green, blue order, the reverse of the numbers that colour() takes apart itself.
    static const QHash<QString, QRgb> names{
        {QStringLiteral("clblack"), 0x000000},  {QStringLiteral("clwhite"), 0xFFFFFF},
        {QStringLiteral("clsilver"), 0xC0C0C0}, {QStringLiteral("clgray"), 0x808080},
        {QStringLiteral("clred"), 0xFF0000},    {QStringLiteral("clgreen"), 0x008000},
        {QStringLiteral("clblue"), 0x0000FF},   {QStringLiteral("clnavy"), 0x000080},
        {QStringLiteral("clmaroon"), 0x800000}, {QStringLiteral("clyellow"), 0xFFFF00},
    };
    return names;
}

// Serves one template: the reader only moves forward, so run() can be called once per object. Each
// read method starts on its element's start tag and leaves the reader on the matching end tag,
// which is what lets the caller's loop find the next sibling.
class Parser {
public:
    // Bytes are read in the encoding their declaration names; a text as it stands.
    template <typename Xml>
    Parser(const Xml& xml, QString source, QString folder)
        : m_xml(xml), m_source(std::move(source)), m_folder(std::move(folder))
    {
    }

    ReportTemplate run()
    {
        ReportTemplate report;
        if (!m_xml.readNextStartElement())
            fail(m_xml.hasError() ? xmlError() : QStringLiteral("Boş dosya"));
        if (m_xml.name() != u"TfrxReport")
            fail(QStringLiteral("Kök öğe TfrxReport olmalı, %1 bulundu").arg(m_xml.name()));
        while (m_xml.readNextStartElement()) {
            // The name is a view into the reader's data, valid only until the next token is read,
            // so it is used up within this round.
            const auto name = m_xml.name();
            if (name == u"TfrxReportPage")
                report.pages << readPage();
            else if (name == u"Datasets" || name == u"Variables" || name == u"TfrxDataPage")
                m_xml.skipCurrentElement(); // written by designers; the program binds data and variables
            else
                unknownElement();
        }
        // The element loops stop at an XML error just as they do at an end tag. This check tells
        // the two apart, so a file that breaks off is not returned as a shorter report.
        if (m_xml.hasError())
            fail(xmlError());
        report.problems = m_problems;
        return report;
    }

private:
    [[noreturn]] void fail(const QString& reason) const
    {
        // The place is where the reader stands now. For a bad attribute that is after its tag was
        // read, not the attribute itself; checks made after a page's children have been read pass
        // their own line instead.
        throw ReportTemplateError(m_source, m_xml.lineNumber(), m_xml.columnNumber(), reason);
    }

    [[noreturn]] void unknownElement() const
    {
        // Malformed XML takes precedence over the element's name, which may mean nothing after an
        // error.
        if (m_xml.hasError())
            fail(xmlError());
        fail(QStringLiteral("Bilinmeyen öğe: %1").arg(m_xml.name()));
    }

    QString xmlError() const { return QStringLiteral("XML hatası: %1").arg(xmlErrorText(m_xml)); }

    // The element's name for messages: its Name attribute, else the element.
    QString where() const
    {
        const QString name = text("Name");
        return name.isEmpty() ? m_xml.name().toString() : name;
    }

    void problem(const QString& what) { problem(what, where()); }
    void problem(const QString& what, const QString& where)
    {
        // Unlike fail(), this lets reading go on; run() hands the collected list over in the
        // report.
        m_problems << QStringLiteral("%1 (%2, satır %3)").arg(what, where).arg(m_xml.lineNumber());
    }

    // Attributes the subset does not know are reported, not silently dropped.
    void checkAttributes(const QList<QLatin1String>& known)
    {
        for (const QXmlStreamAttribute& a : m_xml.attributes()) {
            const QStringView name = a.qualifiedName();
            // The comparison is exact in case, as the attribute lookups are: "width" is listed as
            // unknown here and Width then takes its default.
            if (std::none_of(known.cbegin(), known.cend(), [&](QLatin1String k) { return name == k; }))
                problem(QStringLiteral("Bilinmeyen nitelik: %1").arg(name));
        }
    }

    QString text(const char* key, const QString& fallback = QString()) const
    {
        // The fallback is for a missing attribute only; one that is present but empty gives an
        // empty string. This matters for callers that test for emptiness or pass a default name.
        const auto a = m_xml.attributes();
        const QLatin1String name(key);
        return a.hasAttribute(name) ? a.value(name).toString() : fallback;
    }

    double number(const char* key, double fallback) const
    {
        const auto a = m_xml.attributes();
        const QLatin1String name(key);
        if (!a.hasAttribute(name))
            return fallback;
        bool ok = false;
        const double v = a.value(name).toDouble(&ok);
        if (!ok || !std::isfinite(v))
            fail(QStringLiteral("%1 bir sayı olmalı: \"%2\"").arg(name, a.value(name)));
        return v;
    }

    int integer(const char* key, int fallback) const
    {
        const auto a = m_xml.attributes();
        const QLatin1String name(key);
        if (!a.hasAttribute(name))
            return fallback;
        bool ok = false;
        const int v = a.value(name).toInt(&ok);
        // Whole numbers only: "3.0" is refused, and so is a value outside the range of int.
        if (!ok)
            fail(QStringLiteral("%1 bir tamsayı olmalı: \"%2\"").arg(name, a.value(name)));
        return v;
    }

    bool boolean(const char* key, bool fallback) const
    {
        const auto a = m_xml.attributes();
        const QLatin1String name(key);
        if (!a.hasAttribute(name))
            return fallback;
        // The words match in any case, the digits 1 and 0 exactly. Anything else throws, so a
        // misspelt flag does not quietly become its default.
        const QString v = a.value(name).toString();
        if (v.compare(u"True", Qt::CaseInsensitive) == 0 || v == u"1")
            return true;
        if (v.compare(u"False", Qt::CaseInsensitive) == 0 || v == u"0")
            return false;
        fail(QStringLiteral("%1 True ya da False olmalı: \"%2\"").arg(name, v));
    }

    // Delphi colours: a number holding blue, green and red bytes, a clName, or #RRGGBB.
    // clNone is no colour.
    QColor colour(const char* key, const QColor& fallback) const
    {
        // An invalid QColor as result means "no colour", which differs from the fallback used for
        // a missing or blank attribute. Callers that cannot do without a colour must test for it,
        // as readFont() does.
        const QLatin1String name(key);
        const QString v = text(key).trimmed();
        if (v.isEmpty())
            return fallback;
        if (v.compare(u"clNone", Qt::CaseInsensitive) == 0)
            return QColor();
        if (v.startsWith(u'#')) {
            const QColor c = QColor::fromString(v);
            if (!c.isValid())
                fail(QStringLiteral("%1 geçerli bir renk değil: \"%2\"").arg(name, v));
            return c;
        }
        // Names come before numbers; text that is neither a known name nor a decimal number fails
        // below.
        if (const auto it = colourNames().constFind(v.toLower()); it != colourNames().cend())
            return QColor(*it);
        bool ok = false;
        const qint64 n = v.toLongLong(&ok);
        if (!ok)
            fail(QStringLiteral("%1 geçerli bir renk değil: \"%2\"").arg(name, v));
        // This number means the same as clNone. It has to be tested before the range check, which
        // would otherwise turn it into the fallback.
        if (n == 0x1FFFFFFF)
            return QColor();
        if (n < 0 || n > 0xFFFFFF)
            return fallback; // system colours have no meaning on paper
        // The lowest byte is red: 255 gives pure red, and 16711680 (0xFF0000) gives red 0, green
        // 0, blue 255.
        return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
    }

    QRectF rect() const
    {
        return QRectF(number("Left", 0), number("Top", 0), number("Width", 0), number("Height", 0));
    }

    ReportPage readPage()
    {
        checkAttributes({"Name"_L1, "PaperWidth"_L1, "PaperHeight"_L1, "Orientation"_L1, "LeftMargin"_L1,
                         "TopMargin"_L1, "RightMargin"_L1, "BottomMargin"_L1});
        ReportPage page;
        // The counter goes up whether or not the page has a name, since the fallback is built
        // before text() looks. An unnamed second page is therefore Page2 even when the first has a
        // name of its own.
        page.name = text("Name", QStringLiteral("Page%1").arg(++m_pageCount));
        const double w = number("PaperWidth", 210.0);
        const double h = number("PaperHeight", 297.0);
        if (w <= 0 || h <= 0)
            fail(QStringLiteral("Kağıt boyutu sıfırdan büyük olmalı"));
        const QString orientation = text("Orientation", QStringLiteral("poPortrait"));
        bool landscape = false;
        if (orientation == u"poLandscape")
            landscape = true;
        else if (orientation != u"poPortrait")
            fail(QStringLiteral("Orientation poPortrait ya da poLandscape olmalı: \"%1\"").arg(orientation));
        // Landscape turns the paper only when it is given upright: 210 x 297 becomes 297 x 210,
        // while 297 x 210 stays as it is and is not turned twice.
        page.paperSize = (landscape && w < h) ? QSizeF(h, w) : QSizeF(w, h);
        page.margins = QMarginsF(number("LeftMargin", 10), number("TopMargin", 10), number("RightMargin", 10),
                                 number("BottomMargin", 10));

        QList<QPair<QString, qint64>> aggregateBands; // band names that SUM and COUNT name, with their lines
        while (m_xml.readNextStartElement()) {
            const auto it = bandKinds().constFind(m_xml.name().toString());
            if (it == bandKinds().cend())
                unknownElement();
            page.bands << readBand(*it, aggregateBands);
        }
        // Bands count by their Top, not by their order in the file, and the stable sort keeps file
        // order for equal values. assignDetailHeaderAndFooter() relies on this order to take the
        // uppermost footer first.
        std::stable_sort(page.bands.begin(), page.bands.end(),
                         [](const ReportBand& a, const ReportBand& b) { return a.top < b.top; });
        // The reader is on the page's end tag by now, so errors about the page as a whole carry
        // that line.
        const qint64 line = m_xml.lineNumber();
        // Must come before validatePage(), which allows one band of each single kind: a list
        // header and a detail header would still both be Header and be refused as duplicates.
        assignDetailHeaderAndFooter(page, line);
        validatePage(page, aggregateBands, line);
        return page;
    }

    // Attributes belong to the current start tag, so all of the band's own are read before the
    // loop over its objects moves the reader on. Names used in aggregates are added to
    // aggregateBands for the check at the end of the page, because the band they name may come
    // later in the file.
    ReportBand readBand(Kind kind, QList<QPair<QString, qint64>>& aggregateBands)
    {
        ReportBand band;
        band.kind = kind;
        // Drops the four letters "Tfrx" and adds the running number: an unnamed TfrxMasterData
        // that is the third band read is called MasterData3. The count also goes up for named
        // bands.
        band.name = text("Name", m_xml.name().toString().mid(4) + QString::number(++m_bandCount));
        // Bands without a Top take their running number, which keeps them in file order among
        // themselves after the sort. It uses the count that the line above has just raised, so the
        // two must stay in this order.
        band.top = number("Top", m_bandCount);
        band.height = number("Height", 0);
        if (band.height < 0)
            fail(QStringLiteral("Bant yüksekliği eksi olamaz"));
        band.reprintOnNewPage = boolean("ReprintOnNewPage", false);
        band.startNewPage = boolean("StartNewPage", false);
        band.keepTogether = boolean("KeepTogether", false);
        band.stretched = boolean("Stretched", false);
        // The flags above are read for every kind, so one that does not suit the band is still
        // stored, and this call lists it as a problem.
        checkBandAttributes(kind);
        if (band.stretched && (kind == Kind::PageHeader || kind == Kind::PageFooter))
            fail(QStringLiteral("Sayfa başlığı ve sayfa altlığı uzayamaz (Stretched)"));
        if (kind == Kind::DetailData) {
            // Zero stands for "not given" in all three; validatePage() later refuses a gap that
            // comes with neither a width nor a column count.
            band.columnWidth = number("ColumnWidth", 0);
            band.columnGap = number("ColumnGap", 0);
            band.columns = integer("Columns", 0);
            if (band.columnWidth < 0 || band.columnGap < 0 || band.columns < 0)
                fail(QStringLiteral("ColumnWidth, ColumnGap ve Columns eksi olamaz"));
        }

        if (kind == Kind::MasterData || kind == Kind::DetailData) {
            const QString expected =
                QLatin1String(kind == Kind::MasterData ? MasterDataSetName : DetailDataSetName);
            // DataSetName wins over DataSet, and with neither the band is bound to the set its
            // kind expects. A name only confirms the binding, in any case of letters; it cannot
            // choose another set.
            const QString dataSet = text("DataSetName", text("DataSet", expected));
            if (dataSet.compare(expected, Qt::CaseInsensitive) != 0)
                fail(QStringLiteral("%1 bandı %2 veri kümesine bağlanır, \"%3\" bulundu")
                         .arg(m_xml.name(), expected, dataSet));
        }
        if (kind == Kind::GroupHeader) {
            const QString condition = text("Condition");
            try {
                // The expression error knows nothing of the template, so it is caught and thrown
                // again through fail(), which adds source and position.
                band.condition = parseFieldReference(condition);
            } catch (const ReportExpressionError& e) {
                fail(QStringLiteral("Grup koşulu: %1").arg(e.message()));
            }
            // Groups are formed over the master rows, so a reference to a field of the detail set
            // is refused.
            if (band.condition.detail)
                fail(QStringLiteral("Grup koşulu %1 veri kümesinin bir alanı olmalı").arg(MasterDataSetName));
        }
        if (kind == Kind::DetailData) {
            const QString pairs = text("MasterFields");
            // "A=B;C=D" gives the pairs (A, B) and (C, D), detail field first. Empty parts are
            // skipped, so a trailing semicolon does no harm, but "A=" and "A=B=C" both fail. A
            // missing attribute leaves the list empty.
            for (const QString& pair : pairs.split(u';', Qt::SkipEmptyParts)) {
                const QStringList sides = pair.split(u'=');
                if (sides.size() != 2 || sides[0].trimmed().isEmpty() || sides[1].trimmed().isEmpty())
                    fail(QStringLiteral("MasterFields DETAYALANI=ANAALAN çiftlerinden oluşur: \"%1\"")
                             .arg(pairs));
                band.masterFields.append({sides[0].trimmed(), sides[1].trimmed()});
            }
        }

        while (m_xml.readNextStartElement()) {
            // Kept before readObject(), which moves the reader to the object's end tag; an
            // aggregate that names a missing band is reported at this line.
            const qint64 line = m_xml.lineNumber();
            band.objects << readObject();
            if (band.objects.last().stretch != ReportObject::Stretch::None && !band.stretched)
                problem(QStringLiteral("StretchMode, Stretched=\"True\" olmayan bantta işlemez"),
                        band.objects.last().name.isEmpty() ? band.name : band.objects.last().name);
            // Only aggregates that name a band are kept; one without a name leaves nothing to look
            // up.
            for (const TextSegment& s : band.objects.last().segments)
                if (s.isExpression && s.expression.isAggregate() && !s.expression.name.isEmpty())
                    aggregateBands.append({s.expression.name, line});
        }
        return band;
    }

    void checkBandAttributes(Kind kind)
    {
        // Left and Width are accepted because they may stand in a template, but readBand() does
        // not use them. An attribute newly read for bands has to be added here as well, or it
        // would work and still be reported as unknown.
        QList<QLatin1String> known{"Name"_L1, "Top"_L1, "Height"_L1, "Left"_L1, "Width"_L1};
        if (kind != Kind::PageHeader && kind != Kind::PageFooter) {
            known << "Stretched"_L1;
            if (kind != Kind::ReportTitle)
                known << "StartNewPage"_L1;
        }
        switch (kind) {
        case Kind::Header:
            known << "ReprintOnNewPage"_L1;
            break;
        case Kind::GroupHeader:
            known << "Condition"_L1
                  << "KeepTogether"_L1;
            break;
        case Kind::MasterData:
            known << "DataSet"_L1
                  << "DataSetName"_L1
                  << "KeepTogether"_L1;
            break;
        case Kind::DetailData:
            known << "DataSet"_L1
                  << "DataSetName"_L1
                  << "MasterFields"_L1
                  << "ColumnWidth"_L1
                  << "ColumnGap"_L1
                  << "Columns"_L1;
            break;
        // The kinds for detail headers and footers do not reach this switch, as they are assigned
        // only after the whole page is read. A header of the detail rows is thus checked as a
        // Header and may have ReprintOnNewPage.
        default:
            break;
        }
        checkAttributes(known);
    }

    // Decides only what is reported. readObject() reads font, alignment and gaps for every kind,
    // so a wrong HAlign on a picture still throws although the attribute is also listed as unknown
    // there.
    void checkObjectAttributes(ReportObject::Kind kind)
    {
        QList<QLatin1String> known{"Name"_L1,           "Left"_L1,      "Top"_L1,         "Width"_L1,
                                   "Height"_L1,         "Frame.Typ"_L1, "Frame.Width"_L1, "Frame.Color"_L1,
                                   "Fill.BackColor"_L1, "Color"_L1,     "StretchMode"_L1};
        switch (kind) {
        case ReportObject::Kind::Text:
            known << "Text"_L1
                  << "Font.Name"_L1
                  << "Font.Size"_L1
                  << "Font.Height"_L1
                  << "Font.Style"_L1
                  << "Font.Color"_L1
                  << "HAlign"_L1
                  << "VAlign"_L1
                  << "WordWrap"_L1
                  << "GapX"_L1
                  << "GapY"_L1
                  << "DisplayFormat.Kind"_L1
                  << "DisplayFormat.FormatStr"_L1;
            break;
        case ReportObject::Kind::Rectangle:
            known << "Shape"_L1;
            break;
        case ReportObject::Kind::Picture:
            known << "FileLink"_L1;
            break;
        case ReportObject::Kind::Line:
            break;
        }
        checkAttributes(known);
    }

    ReportObject::Stretch stretchMode(ReportObject::Kind kind) const
    {
        const QString mode = text("StretchMode", QStringLiteral("smDontStretch"));
        if (mode == u"smDontStretch")
            return ReportObject::Stretch::None;
        if (mode == u"smMaxHeight")
            return ReportObject::Stretch::ToBandBottom;
        if (mode == u"smActualHeight") {
            // Only a text has a height of its own to grow to; the other kinds can at most follow
            // the band with smMaxHeight.
            if (kind != ReportObject::Kind::Text)
                fail(QStringLiteral("smActualHeight yalnız yazılar içindir"));
            return ReportObject::Stretch::ToText;
        }
        fail(QStringLiteral("StretchMode smDontStretch, smActualHeight ya da smMaxHeight olmalı: \"%1\"")
                 .arg(mode));
    }

    ReportObject readObject()
    {
        ReportObject object;
        const auto element = m_xml.name();
        if (element == u"TfrxMemoView" || element == u"TfrxSysMemoView")
            object.kind = ReportObject::Kind::Text;
        else if (element == u"TfrxLineView")
            object.kind = ReportObject::Kind::Line;
        else if (element == u"TfrxShapeView")
            object.kind = ReportObject::Kind::Rectangle;
        else if (element == u"TfrxPictureView")
            object.kind = ReportObject::Kind::Picture;
        else
            unknownElement();

        // This and all attribute reading below must come before the loop over child elements,
        // since the next token replaces the current attributes.
        checkObjectAttributes(object.kind);
        object.name = text("Name");
        object.rect = rect();
        object.stretch = stretchMode(object.kind);
        // A line is exempt because the sign of its width and height can give its direction; for
        // the other kinds a negative size is an error.
        if (object.kind != ReportObject::Kind::Line && (object.rect.width() < 0 || object.rect.height() < 0))
            fail(QStringLiteral("Nesne boyutu eksi olamaz"));
        ReportObjectStyle& style = object.style;
        readFont(style.font);
        readAlignment(style);
        style.wordWrap = boolean("WordWrap", true);
        style.gapX = number("GapX", 2.0);
        style.gapY = number("GapY", 1.0);
        // The sides are a set of bits from 0 to 15. Without the attribute a text has no frame and
        // the other kinds have all four sides.
        style.frame.sides =
            integer("Frame.Typ", object.kind == ReportObject::Kind::Text ? 0 : ReportFrame::All);
        if (style.frame.sides < 0 || style.frame.sides > ReportFrame::All)
            fail(QStringLiteral("Frame.Typ 0 ile 15 arasında olmalı"));
        style.frame.width = number("Frame.Width", 1.0);
        style.frame.color = colour("Frame.Color", Qt::black);
        // Fill.BackColor goes before Color, and with neither the fill is an invalid colour,
        // meaning none. Fill.BackColor="clNone" also gives no fill even if Color is set. The inner
        // call always runs, so a malformed Color throws in either case.
        style.fill = colour("Fill.BackColor", colour("Color", QColor()));

        switch (object.kind) {
        case ReportObject::Kind::Text:
            readText(object);
            break;
        case ReportObject::Kind::Rectangle: {
            const QString shape = text("Shape", QStringLiteral("skRectangle"));
            if (shape != u"skRectangle")
                fail(QStringLiteral("Yalnız dikdörtgen (skRectangle) çizilir: \"%1\"").arg(shape));
            break;
        }
        case ReportObject::Kind::Picture:
            readPicture(object);
            break;
        case ReportObject::Kind::Line:
            break;
        }
        // Designers put formats and highlights inside objects; the subset has none.
        const QString owner = object.name.isEmpty() ? m_xml.name().toString() : object.name;
        // Children are listed under the object's name, taken before the loop because the reader's
        // current element changes with each child. Skipping the whole child leaves the reader
        // ready for its next sibling.
        while (m_xml.readNextStartElement()) {
            problem(QStringLiteral("Bilinmeyen öğe: %1").arg(m_xml.name()), owner);
            m_xml.skipCurrentElement();
        }
        return object;
    }

    void readFont(ReportFont& font) const
    {
        font.family = text("Font.Name", font.family);
        // Font.Size wins when both are present. Font.Height is in pixels at 96 per inch with its
        // sign ignored: -13 gives 13 * 72 / 96 = 9.75 points. With neither, the size set in
        // ReportFont stays.
        if (m_xml.attributes().hasAttribute(QLatin1String("Font.Size")))
            font.pointSize = number("Font.Size", font.pointSize);
        else if (m_xml.attributes().hasAttribute(QLatin1String("Font.Height")))
            font.pointSize = std::abs(number("Font.Height", -13)) * 72.0 / 96.0;
        if (font.pointSize <= 0)
            fail(QStringLiteral("Yazı boyu sıfırdan büyük olmalı"));
        // One bit for each style, so 3 is bold and italic and 5 is bold and underlined; higher
        // bits are ignored.
        const int style = integer("Font.Style", 0);
        font.bold = style & 1;
        font.italic = style & 2;
        font.underline = style & 4;
        font.strikeOut = style & 8;
        font.color = colour("Font.Color", Qt::black);
        // clNone comes back as an invalid colour, but text has to be drawn in some colour, so it
        // becomes black.
        if (!font.color.isValid())
            font.color = Qt::black;
    }

    void readAlignment(ReportObjectStyle& style) const
    {
        const QString h = text("HAlign", QStringLiteral("haLeft"));
        const QString v = text("VAlign", QStringLiteral("vaTop"));
        Qt::Alignment a;
        if (h == u"haLeft")
            a = Qt::AlignLeft;
        else if (h == u"haCenter")
            a = Qt::AlignHCenter;
        else if (h == u"haRight")
            a = Qt::AlignRight;
        else if (h == u"haBlock") {
            // Block text is left-aligned with a separate flag, so code that looks at the alignment
            // alone sees plain left.
            a = Qt::AlignLeft;
            style.justify = true;
        } else
            fail(QStringLiteral("HAlign haLeft, haCenter, haRight ya da haBlock olmalı: \"%1\"").arg(h));
        if (v == u"vaTop")
            a |= Qt::AlignTop;
        else if (v == u"vaCenter")
            a |= Qt::AlignVCenter;
        else if (v == u"vaBottom")
            a |= Qt::AlignBottom;
        else
            fail(QStringLiteral("VAlign vaTop, vaCenter ya da vaBottom olmalı: \"%1\"").arg(v));
        style.alignment = a;
    }

    void readText(ReportObject& object) const
    {
        QString t = text("Text");
        // Brings Windows line ends to a single newline before parsing, so that no carriage return
        // ends up in a text segment.
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        try {
            object.segments = parseReportText(t);
        } catch (const ReportExpressionError& e) {
            fail(e.message());
        }
        const QString kind = text("DisplayFormat.Kind", QStringLiteral("fkText"));
        if (kind == u"fkText")
            object.displayFormat.kind = DisplayFormat::Kind::Text;
        else if (kind == u"fkNumeric")
            object.displayFormat.kind = DisplayFormat::Kind::Numeric;
        else if (kind == u"fkDateTime")
            object.displayFormat.kind = DisplayFormat::Kind::DateTime;
        else
            fail(QStringLiteral("DisplayFormat.Kind fkText, fkNumeric ya da fkDateTime olmalı: \"%1\"")
                     .arg(kind));
        object.displayFormat.format = text("DisplayFormat.FormatStr");
        // Numeric and date formats have no default pattern, so an empty one is refused; for plain
        // text it means no formatting.
        if (object.displayFormat.kind != DisplayFormat::Kind::Text && object.displayFormat.format.isEmpty())
            fail(QStringLiteral("DisplayFormat.FormatStr boş olamaz"));
        // A duration has no DisplayFormat.Kind of its own: it is written as fkNumeric with exactly
        // this pattern, in any case of letters. Any other pattern stays numeric.
        if (object.displayFormat.kind == DisplayFormat::Kind::Numeric &&
            object.displayFormat.format.compare(u"[hh]:mm", Qt::CaseInsensitive) == 0)
            object.displayFormat.kind = DisplayFormat::Kind::Duration;
    }

    void readPicture(ReportObject& object) const
    {
        object.pictureFile = text("FileLink");
        if (object.pictureFile.isEmpty())
            return;
        QString path = object.pictureFile;
        // Templates may hold Windows paths, so "Logo\a.png" with the folder "Rapor" is loaded from
        // "Rapor/Logo/a.png". pictureFile keeps the name as written.
        path.replace(u'\\', u'/');
        if (!m_folder.isEmpty())
            path = QDir(m_folder).filePath(path);
        object.picture.load(path); // a missing picture is reported when the report is prepared
    }

    // A header between the master and the detail band heads the detail rows. A footer
    // between the detail band and the group footers closes the detail rows, the first such
    // footer that is; the list's footer is the one below, or below every group footer.
    void assignDetailHeaderAndFooter(ReportPage& page, qint64 line) const
    {
        const ReportBand* master = page.band(Kind::MasterData);
        const ReportBand* detail = page.band(Kind::DetailData);
        // The rules below depend on where both data bands stand; without one of them headers and
        // footers keep their kinds.
        if (!master || !detail)
            return;
        const auto misplaced = [&](const ReportBand& b) {
            throw ReportTemplateError(
                m_source, line, 1,
                QStringLiteral("%1 bandının yeri anlaşılmıyor: veri bantlarına göre Top değerine bakın")
                    .arg(b.name));
        };
        // With no group footer on the page the limit stays at the largest double, so it excludes
        // no footer below the detail band.
        double firstGroupFooter = std::numeric_limits<double>::max();
        for (const ReportBand& b : page.bands)
            if (b.kind == Kind::GroupFooter)
                firstGroupFooter = std::min(firstGroupFooter, b.top);
        bool detailFooterTaken = false;
        bool listFooterTaken = false;
        for (ReportBand& b : page.bands) {
            // A header level with or above the master band stays the list's header. Below the
            // master it can only belong to the detail rows, and below the detail band it has no
            // meaning and throws.
            if (b.kind == Kind::Header && b.top > master->top) {
                if (b.top > detail->top)
                    misplaced(b);
                b.kind = Kind::DetailHeader;
            } else if (b.kind == Kind::Footer && b.top > detail->top && b.top < firstGroupFooter) {
                // With the detail band at 120 and no group footer, footers at 140 and 160 become
                // the detail footer and the list's footer, and a third one throws. With a group
                // footer at 150, footers at 130 and 180 are told apart the same way, but a second
                // one above 150 throws. A lone footer below the detail band closes the detail
                // rows, not the list.
                if (!detailFooterTaken) {
                    detailFooterTaken = true;
                    b.kind = Kind::DetailFooter;
                } else if (firstGroupFooter < std::numeric_limits<double>::max() || listFooterTaken) {
                    misplaced(b); // the list's footer comes after the group footers
                } else {
                    listFooterTaken = true;
                }
            }
        }
    }

    void validatePage(const ReportPage& page, const QList<QPair<QString, qint64>>& aggregateBands,
                      qint64 line)
    {
        // Takes the line from the caller, as the reader has already passed the place in question;
        // the column is simply 1.
        auto failAt = [&](qint64 at, const QString& reason) {
            throw ReportTemplateError(m_source, at, 1, reason);
        };
        // Group headers and group footers are missing from this list because groups may be nested.
        for (const Kind single :
             {Kind::ReportTitle, Kind::PageHeader, Kind::Header, Kind::MasterData, Kind::DetailHeader,
              Kind::DetailData, Kind::DetailFooter, Kind::Footer, Kind::PageFooter, Kind::ReportSummary}) {
            if (page.bandsOf(single).size() > 1)
                failAt(line, QStringLiteral("%1 sayfasında aynı türden birden çok bant var: %2")
                                 .arg(page.name, page.bandsOf(single)[1]->name));
        }
        const bool hasMaster = page.band(Kind::MasterData) != nullptr;
        // Detail headers and footers need no entry, as they are assigned only where a master band
        // exists. A group footer without a master is caught below, since no group header can be
        // present to match it.
        for (const Kind needsMaster : {Kind::Header, Kind::Footer, Kind::DetailData, Kind::GroupHeader}) {
            if (!hasMaster && page.band(needsMaster))
                failAt(line, QStringLiteral("%1 bandı bir ana veri bandı (TfrxMasterData) ister")
                                 .arg(page.band(needsMaster)->name));
        }
        const ReportBand* detail = page.band(Kind::DetailData);
        if (detail && detail->columns == 0 && detail->columnWidth == 0 && detail->columnGap > 0)
            failAt(line,
                   QStringLiteral("ColumnGap, ColumnWidth ya da Columns ile verilir: %1").arg(detail->name));
        // Fewer footers than headers are fine, as a group may do without one.
        if (page.bandsOf(Kind::GroupFooter).size() > page.bandsOf(Kind::GroupHeader).size())
            failAt(line, QStringLiteral("%1 sayfasında grup altlığı grup başlığından çok").arg(page.name));
        // The named band must be a data band of this same page. Names match in any case of
        // letters, and the names made up for unnamed bands count too.
        for (const auto& [name, at] : aggregateBands) {
            const auto it = std::find_if(page.bands.cbegin(), page.bands.cend(), [&](const ReportBand& b) {
                return b.name.compare(name, Qt::CaseInsensitive) == 0 &&
                       (b.kind == Kind::MasterData || b.kind == Kind::DetailData);
            });
            if (it == page.bands.cend())
                failAt(at, QStringLiteral("Toplamın andığı veri bandı yok: %1").arg(name));
        }
    }

    QXmlStreamReader m_xml;
    QString m_source;
    QString m_folder;
    // Both counters run through the whole report and do not restart on a new page, so a made-up
    // band name is not given out twice.
    int m_pageCount = 0;
    int m_bandCount = 0;
    QStringList m_problems;
};

} // namespace

ReportTemplate parseReportTemplate(const QByteArray& xml, const QString& source, const QString& folder)
{
    return Parser(xml, source, folder).run();
}

ReportTemplate parseReportTemplate(const QString& text, const QString& source, const QString& folder)
{
    return Parser(text, source, folder).run();
}
