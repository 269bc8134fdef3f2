#!/usr/bin/env python3
"""Writes the list templates that share one frame (the title, the column headings and the page
foot): the extra items list, the two leave lists, the six head-count lists and the five personnel
lists. The template format has no way to include one file in another, so the shared parts are
written here once and this script writes the templates:

    python3 reports/generator/list_templates.py     (from the source root, or anywhere)

Edit the description below, run the script and commit the .fr3 files it wrote."""

from pathlib import Path
from xml.sax.saxutils import quoteattr

HERE = Path(__file__).resolve().parent.parent
PROGRAM = "Tulvanex® Personel Kontrol Sistemi"
HEADING = "#D9E2F3"
GROUP = "#F2F2F2"
DARK = "#1F3864"
GREY = "#595959"


def field(name):
    return '[frxDBDataset1."%s"]' % name


def total(name):
    return '[SUM(<frxDBDataset1."%s">)]' % name


MONEY = {"DisplayFormat.Kind": "fkNumeric", "DisplayFormat.FormatStr": "#,##0.00"}
DATE = {"DisplayFormat.Kind": "fkDateTime", "DisplayFormat.FormatStr": "dd.mm.yyyy"}
COUNT = {"DisplayFormat.Kind": "fkNumeric", "DisplayFormat.FormatStr": "#,##0"}

# A line under the title: its object's name and text. The lists of a date range print the days
# (BASTAR, BITTAR), the head counts the employment state counted (CALISMA).
PERIOD = ("TarihAraligi", "Tarih Aralığı: [BASTAR] - [BITTAR]")
EMPLOYMENT = ("CalismaDurumu", "Çalışma Durumu: [CALISMA]")


class Column:
    """A column; one that wraps lets a long value grow its row instead of being cut."""

    def __init__(self, title, text, width, align="haLeft", fmt=None, wrap=False):
        self.title, self.text, self.width, self.align, self.fmt = title, text, width, align, fmt or {}
        self.wrap = wrap


def memo(name, left, top, width, height, text, size=8, style=0, align="haLeft", frame=0, fill=None,
         color=None, extra=None, wrap=False):
    attrs = {"Name": name, "Left": left, "Top": top, "Width": width, "Height": height, "HAlign": align,
             "VAlign": "vaCenter", "Font.Size": size}
    if style:
        attrs["Font.Style"] = style
    if color:
        attrs["Font.Color"] = color
    if frame:
        attrs["Frame.Typ"] = frame
    if fill:
        attrs["Fill.BackColor"] = fill
    if not wrap:
        attrs["WordWrap"] = "False"
    attrs.update(extra or {})
    attrs["Text"] = text
    return "      <TfrxMemoView %s/>" % " ".join("%s=%s" % (k, quoteattr(str(v), {'"': "&quot;"}))
                                                 for k, v in attrs.items())


def band(kind, name, top, height, objects, **attrs):
    extra = "".join(" %s=%s" % (k, quoteattr(str(v), {'"': "&quot;"})) for k, v in attrs.items())
    return ['    <%s Name="%s" Top="%d" Height="%d"%s>' % (kind, name, top, height, extra)] + objects + \
           ["    </%s>" % kind]


def place(columns, width):
    """Lefts of the columns; the last one takes what is left of the width."""
    lefts, left = [], 0
    for c in columns:
        lefts.append(left)
        left += c.width
    columns[-1].width += width - left
    return lefts


def template(name, comment, title, columns, landscape=False, group=None, group_footer=None, summary=None,
             row_height=18, subtitle=None):
    """A list: the shared title (with a line under it when `subtitle`), column
    headings repeated on every page, an optional group on a field (its heading text and its footer
    texts by column), one line per row, a summary line (texts by column) and the shared page foot."""
    width = 1047 if landscape else 718
    columns = [Column(c.title, c.text, c.width, c.align, c.fmt, c.wrap) for c in columns]
    lefts = place(columns, width)
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             "<!-- %s Written by generator/list_templates.py. -->" % comment,
             '<TfrxReport Version="4.0">',
             "  <Datasets>",
             '    <item DataSet="frxDBDataset1" DataSetName="frxDBDataset1"/>',
             "  </Datasets>",
             '  <TfrxReportPage Name="Page1" PaperWidth="210" PaperHeight="297" Orientation="%s"'
             % ("poLandscape" if landscape else "poPortrait"),
             '                  LeftMargin="10" RightMargin="10" TopMargin="10" BottomMargin="10">']
    title_objects = [
        memo("Program", 0, 0, 400, 16, PROGRAM, color=GREY),
        memo("Tarih", width - 300, 0, 300, 16, "Baskı Tarihi: [Date]", align="haRight", color=GREY),
        memo("Baslik", 0, 20, width, 26, title, size=14, style=1, align="haCenter", color=DARK)]
    rule = 50
    if subtitle:
        title_objects.append(memo(subtitle[0], 0, 48, width, 18, subtitle[1], size=9, align="haCenter"))
        rule = 70
    title_objects.append('      <TfrxLineView Name="BaslikCizgi" Left="0" Top="%d" Width="%d" Height="0" '
                         'Frame.Width="1.5" Frame.Color="%s"/>' % (rule, width, DARK))
    lines += band("TfrxReportTitle", "ReportTitle1", 0, rule + 6, title_objects)
    lines += band("TfrxHeader", "Header1", 70, 22, [
        memo("H%d" % i, lefts[i], 0, c.width, 22, c.title, style=1, align=c.align, frame=15, fill=HEADING,
             wrap=True) for i, c in enumerate(columns)], ReprintOnNewPage="True")
    if group:
        condition, text, fmt = group
        lines += band("TfrxGroupHeader", "GroupHeader1", 100, 20, [
            memo("Grup", 0, 0, width, 20, text, style=1, frame=8, fill=GROUP, extra=fmt)],
            Condition='frxDBDataset1."%s"' % condition, KeepTogether="True")
    # A long value wraps in its column and the row grows; the other cells grow with it, and every
    # cell stands at the row's top.
    stretched = any(c.wrap for c in columns)
    lines += band("TfrxMasterData", "MasterData1", 130, row_height, [
        memo("V%d" % i, lefts[i], 0, c.width, row_height, c.text, align=c.align, frame=15,
             extra=dict(c.fmt, StretchMode="smActualHeight" if c.wrap else "smMaxHeight", VAlign="vaTop", GapY=2)
             if stretched else c.fmt,
             wrap=c.wrap)
        for i, c in enumerate(columns)], DataSet="frxDBDataset1", **({"Stretched": "True"} if stretched else {}))

    def totals(prefix, texts, frame):
        out = []
        for i, c in enumerate(columns):
            if i in texts:
                text, fmt = texts[i]
                caption = fmt is None  # a caption, counts in it grouped by thousands
                if caption and "[COUNT(" in text:
                    fmt = COUNT
                # A total stands in its own column; a caption reaches over the columns up to
                # the next text.
                w = c.width if not caption or i + 1 in texts or i == len(columns) - 1 else \
                    sum(x.width for x in columns[i:min([j for j in texts if j > i] + [len(columns)])])
                out.append(memo("%s%d" % (prefix, i), lefts[i], 2, w, 20, text, style=1,
                                align="haLeft" if caption else c.align, frame=frame, extra=fmt))
        return out

    if group_footer:
        lines += band("TfrxGroupFooter", "GroupFooter1", 160, 26, totals("G", group_footer, 4))
    if summary:
        lines += band("TfrxReportSummary", "ReportSummary1", 200, 30, totals("T", summary, 12))
    lines += band("TfrxPageFooter", "PageFooter1", 240, 26, [
        '      <TfrxLineView Name="AltCizgi" Left="0" Top="2" Width="%d" Height="0" Frame.Width="0.5" '
        'Frame.Color="#808080"/>' % width,
        memo("AltProgram", 0, 6, 400, 16, PROGRAM, size=7, color=GREY),
        memo("Sayfa", width - 200, 6, 200, 16, "Sayfa [Page#] / [TotalPages#]", size=7, align="haRight",
             color=GREY)])
    lines += ["  </TfrxReportPage>", "</TfrxReport>", ""]
    (HERE / (name + ".fr3")).write_text("\n".join(lines), encoding="utf-8")


# The extra earnings and deductions of a date range, by entry date.
template("Avans", "The extra earnings and deductions of a date range by entry date and kind.",
         "EK KAZANÇ VE KESİNTİ RAPORU", [
             Column("Kart No", field("PKNO"), 75),
             Column("Adı Soyadı", field("AD") + " " + field("SOYAD"), 190, wrap=True),
             Column("Bölümü", field("AD1"), 150, wrap=True),
             Column("Türü", field("AD2"), 150, wrap=True),
             Column("İşlem Tarihi", field("ISTAR"), 85, "haCenter", DATE),
             Column("Veriliş Tarihi", field("VERTAR"), 85, "haCenter", DATE),
             Column("Miktar", field("MIKTAR"), 110, "haRight", MONEY),
             Column("Açıklama", field("ACIKLAMA"), 0, wrap=True)],
         landscape=True, subtitle=PERIOD,
         group=("ISTAR", "İşlem Tarihi: " + field("ISTAR"), {"DisplayFormat.Kind": "fkDateTime",
                                                             "DisplayFormat.FormatStr": "dd.mm.yyyy dddd"}),
         group_footer={0: ("Gün toplamı ([COUNT(MasterData1)] kayıt)", None), 6: (total("MIKTAR"), MONEY)},
         summary={0: ("GENEL TOPLAM ([COUNT(MasterData1)] kayıt)", None), 6: (total("MIKTAR"), MONEY)})

# A whole-day leave has no hours.
LEAVE_TIME = [Column("Başlangıç", "[IIF(<frxDBDataset1.\"BASSAAT\"> = '', 'Tam Gün', <frxDBDataset1.\"BASSAAT\">)]",
                     70, "haCenter"),
              Column("Bitiş", field("BITSAAT"), 70, "haCenter"),
              Column("Türü", field("TIP"), 90, "haCenter"),
              Column("Mazeret", field("MAZERET"), 0)]

template("Kisisel_Izin", "The leave records of a date range per person.", "KİŞİ BAZINDA İZİN RAPORU",
         [Column("İzin Tarihi", field("TARIH"), 110, "haCenter", DATE),
          Column("Bölümü", field("AD1"), 190, wrap=True)] + LEAVE_TIME, subtitle=PERIOD,
         group=("PKNO", "Kart No: %s   %s %s   İşe Giriş: %s" % (field("PKNO"), field("AD"), field("SOYAD"),
                                                              field("IGTARIH")), DATE),
         group_footer={0: ("İzin kaydı: [COUNT(MasterData1)]", None)},
         summary={0: ("TOPLAM İZİN KAYDI: [COUNT(MasterData1)]", None)})

template("Izin_Genel", "The leave records of a date range per day.", "GÜN BAZINDA İZİN RAPORU",
         [Column("Kart No", field("PKNO"), 75),
          Column("Adı Soyadı", field("AD") + " " + field("SOYAD"), 170, wrap=True),
          Column("Bölümü", field("AD1"), 130, wrap=True)] + LEAVE_TIME, subtitle=PERIOD,
         group=("TARIH", "İzin Tarihi: " + field("TARIH"), {"DisplayFormat.Kind": "fkDateTime",
                                                            "DisplayFormat.FormatStr": "dd.mm.yyyy dddd"}),
         group_footer={0: ("İzinli personel: [COUNT(MasterData1)]", None)},
         summary={0: ("TOPLAM İZİN KAYDI: [COUNT(MasterData1)]", None)})

# How many persons each unit has.
for table, unit, title in [("BOLUM", "Bölüm", "BÖLÜMLERE GÖRE PERSONEL SAYISI"),
                           ("GRUP", "Çalışma Grubu", "GRUPLARA GÖRE PERSONEL SAYISI"),
                           ("GOREV", "Görev", "GÖREVLERE GÖRE PERSONEL SAYISI"),
                           ("SERVIS", "Servis", "SERVİSLERE GÖRE PERSONEL SAYISI"),
                           ("DURUM", "Durum", "DURUMA GÖRE PERSONEL SAYISI"),
                           ("FIRMA", "Firma", "FİRMALARA GÖRE PERSONEL SAYISI")]:
    template(table + "S", "How many persons each %s has." % unit.lower(), title,
             [Column(unit + " Adı", field("AD"), 518), Column("Personel Sayısı", field("COUNT"), 0, "haRight",
                                                              COUNT)],
             summary={0: ("TOPLAM ([COUNT(MasterData1)] %s)" % unit.lower(), None), 1: (total("COUNT"), COUNT)},
             subtitle=EMPLOYMENT)

# The personnel list in the five forms of the report chooser.
CARD = Column("Kart No", field("PKNO"), 90)
NAME = Column("Adı", field("AD"), 190)
SURNAME = Column("Soyadı", field("SOYAD"), 220)
PERSONS = ("TOPLAM: [COUNT(MasterData1)] kişi", None)
for name, columns, summary in [
        ("PLAS", [NAME, SURNAME], {0: PERSONS}),
        ("PLKAS", [CARD, NAME, SURNAME], {0: PERSONS}),
        ("PLKASM", [CARD, NAME, SURNAME, Column("Maaşı", field("MAAS"), 0, "haRight", MONEY)],
         {0: PERSONS, 3: (total("MAAS"), MONEY)}),
        ("PLKASMIGT", [CARD, NAME, SURNAME, Column("Maaşı", field("MAAS"), 110, "haRight", MONEY),
                       Column("İşe Giriş Tarihi", field("IGTARIH"), 0, "haCenter", DATE)],
         {0: PERSONS, 3: (total("MAAS"), MONEY)}),
        ("PLKASB", [CARD, NAME, SURNAME, Column("Bölümü", field("AD2"), 0)], {0: PERSONS})]:
    template(name, "The personnel list: %s." % " - ".join(c.title for c in columns), "PERSONEL LİSTESİ",
             columns, summary=summary)
