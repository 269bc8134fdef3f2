#!/usr/bin/env python3
"""Writes the 27 timesheet list templates (T, A, B x nine contents) of "Puantaj Bilgileri".

The three orders share the page, the headings and the totals; they differ in their groups:
T by day, A by person, B by day and department. The nine contents differ in their title and
in the time columns after the fixed ones. Run it after changing this description and commit
the templates it writes:

    python3 reports/generator/timesheet_templates.py [output folder, default reports/]
"""

import os
import sys
from xml.sax.saxutils import quoteattr

PAGE_WIDTH = 1047  # A4 landscape, 10 mm margins, in pixels
ROW = 18
HEAD = 30
BLUE = "#D9E2F3"
GREY = "#F2F2F2"


def field(name):
    return '[frxDBDataset1."%s"]' % name


def total(name):
    return '[SUM(<frxDBDataset1."%s">)]' % name


# The fixed columns: heading, text, width, alignment, date format, whether a long text wraps
# (the row grows to hold it).
FIXED = [
    ("Kart No", field("PKNO"), 75, "haLeft", None, False),
    ("Adı Soyadı", field("AD") + " " + field("SOYAD"), 160, "haLeft", None, True),
    ("Bölüm", field("AD2"), 120, "haLeft", None, True),
    ("Tarih", field("TARIH"), 100, "haLeft", "dd.mm.yyyy ddd", False),
    ("Giriş", field("GIRIS"), 45, "haCenter", None, False),
    ("Çıkış", field("CIKIS"), 45, "haCenter", None, False),
]

# A time column prints the row's duration text and totals its minutes.
def time(heading, stem):
    return (heading, stem + "S", stem + "D")


REQUIRED = ("Gereken", "CALSURSAAT", "CALSURDAK")
PRESENT = ("Bulunma", "TOPSURSAAT", "TOPSURDAK")
ABSENT = time("Devamsız", "DEVAMSIZLIK")
LATE = time("Geç Kalma", "GEC")
EARLY = time("Erken Çıkma", "ERKEN")
MISSING = time("Eksik Süre", "EKSIK")
ABSENT_FINE = ("Dev. Cezası", "DEVCEZAS", "DEVCEZAD")
LATE_FINE = ("Geç Cezası", "GECCEZAS", "GECCEZAD")
EARLY_FINE = ("Erken Cezası", "ERCEZAS", "ERCEZAD")
MISSING_FINE = ("Eksik Cezası", "EKCEZAS", "EKCEZAD")

# The nine contents in the order of the window's "Durum" list: name, title, time columns, the
# day status column, the payroll items' times across below each row (frxDBDataset2: PKNO,
# TARIH, BASLIK, SAAT, MESAIDAKIKA), and whether the totals add up the overtime items' minutes.
CONTENTS = [
    ("PuantajGenel", "GENEL PUANTAJ LİSTESİ",
     [REQUIRED, PRESENT, ABSENT, LATE, EARLY, MISSING], True, True, False),
    ("PuantajDevamsizlik", "DEVAMSIZ OLANLAR LİSTESİ", [REQUIRED, ABSENT, ABSENT_FINE], True, False, False),
    ("PuantajGec", "GEÇ KALANLAR LİSTESİ", [REQUIRED, PRESENT, LATE, LATE_FINE], False, False, False),
    ("PuantajErken", "ERKEN ÇIKANLAR LİSTESİ", [REQUIRED, PRESENT, EARLY, EARLY_FINE], False, False, False),
    ("PuantajEksikSure", "EKSİK SÜRESİ OLANLAR LİSTESİ", [REQUIRED, PRESENT, MISSING, MISSING_FINE], False,
     False, False),
    ("PuantajEksikCalisma", "EKSİK ÇALIŞANLAR LİSTESİ",
     [REQUIRED, PRESENT, LATE, EARLY, MISSING, MISSING_FINE], False, False, False),
    ("PuantajMesaiKalan", "MESAİYE KALANLAR LİSTESİ", [REQUIRED, PRESENT], True, True, True),
    ("PuantajMesaiKalmayan", "MESAİYE GELMEYENLER LİSTESİ", [REQUIRED, PRESENT], True, False, False),
    ("PuantajCalisan", "ÇALIŞAN PERSONEL LİSTESİ", [REQUIRED, PRESENT, LATE, EARLY], False, True, False),
]

# The three orders: prefix, caption, groups (condition field, heading text, heading format,
# footer caption), outermost first.
ORDERS = [
    ("T", "Tarih, Saat, Kart No",
     [("TARIH", "Tarih: " + field("TARIH"), "dd.mm.yyyy dddd", "Gün Toplamı")]),
    ("A", "Ad Soyad, Tarih, Saat",
     [("PKNO", field("PKNO") + " - " + field("AD") + " " + field("SOYAD") + "   Bölüm: " + field("AD2"),
       None, "Personel Toplamı")]),
    ("B", "Bölüm, Tarih, Saat",
     [("TARIH", "Tarih: " + field("TARIH"), "dd.mm.yyyy dddd", "Gün Toplamı"),
      ("AD2", "Bölüm: " + field("AD2"), None, "Bölüm Toplamı")]),
]

STATUS_WIDTH = 120
ITEM_WIDTH = 130  # a payroll item's time below its row


def memo(left, width, height, text, top=0, align="haLeft", bold=False, size=8, frame=None, fill=None,
         date=None, minutes=False, count=False, name=None, wrap=False, stretch=None, valign="vaCenter"):
    attrs = []
    if name:
        attrs.append(("Name", name))
    attrs += [("Left", left), ("Top", top), ("Width", width), ("Height", height), ("Font.Size", size)]
    if bold:
        attrs.append(("Font.Style", 1))
    if align != "haLeft":
        attrs.append(("HAlign", align))
    attrs.append(("VAlign", valign))
    if valign == "vaTop":
        attrs.append(("GapY", 2))
    attrs.append(("WordWrap", "True" if wrap else "False"))
    if frame is not None:
        attrs.append(("Frame.Typ", frame))
    if fill:
        attrs.append(("Fill.BackColor", fill))
    if date:
        attrs += [("DisplayFormat.Kind", "fkDateTime"), ("DisplayFormat.FormatStr", date)]
    if minutes:
        attrs += [("DisplayFormat.Kind", "fkNumeric"), ("DisplayFormat.FormatStr", "[hh]:mm")]
    if count:
        attrs += [("DisplayFormat.Kind", "fkNumeric"), ("DisplayFormat.FormatStr", "#,##0")]
    if stretch:
        attrs.append(("StretchMode", stretch))
    attrs.append(("Text", text))
    return "<TfrxMemoView " + " ".join("%s=%s" % (k, quoteattr(str(v))) for k, v in attrs) + "/>"


# A time column holds the grand total of the whole range: 1.8 million rows sum up to eight digits
# of hours ("14506712:00") in bold.
TIME_WIDTH = 80


# The overtime total's caption; with the total's own width, the totals' line below the day status
# holds both.
OVERTIME_CAPTION_WIDTH = 70


def layout(times, status, overtime=False):
    """The columns with their left edges: fixed, then the time columns, then the day status (as wide
    as the overtime total and its caption below it, where the totals print one). Where the time
    columns do not fit at their width, the columns whose texts wrap give up the room."""
    fixed = [list(f) for f in FIXED]
    status_width = STATUS_WIDTH if status else 0
    if overtime:
        status_width = max(status_width, OVERTIME_CAPTION_WIDTH + TIME_WIDTH)
    short = TIME_WIDTH * len(times) - (PAGE_WIDTH - sum(f[2] for f in fixed) - status_width)
    if short > 0:
        wrapping = [f for f in fixed if f[5]]
        room = sum(f[2] for f in wrapping) + status_width
        for f in wrapping:
            f[2] -= -(-short * f[2] // room)
        if status:
            status_width -= -(-short * STATUS_WIDTH // room)
    columns = []
    left = 0
    for heading, text, width, align, date, wrap in fixed:
        columns.append(dict(heading=heading, text=text, width=width, align=align, date=date, left=left,
                            wrap=wrap))
        left += width
    rest = PAGE_WIDTH - left - status_width
    width = min(TIME_WIDTH, rest // len(times))
    for heading, text_column, minutes_column in times:
        columns.append(dict(heading=heading, text=field(text_column), width=width, align="haCenter",
                            date=None, left=left, total=minutes_column, wrap=False))
        left += width
    if status:
        columns.append(dict(heading="Gün Durumu", text=field("STATUS"), width=status_width, align="haLeft",
                            date=None, left=left, wrap=True))
    return columns


def totals_band(columns, caption, indent=0, overtime=False):
    """Below a rule closing the last row: a caption with the row count over the fixed columns, the
    minutes' sums below their columns; with `overtime`, after them the sum of the overtime items'
    minutes (the items' times printed below the rows) under its own caption."""
    fixed_width = sum(c["width"] for c in columns if "total" not in c and c["heading"] != "Gün Durumu")
    lines = ['<TfrxLineView Left="0" Top="0" Width="%d" Height="0"/>' % PAGE_WIDTH,
             memo(indent, fixed_width - indent, ROW, caption + " ([COUNT(MasterData1)] kayıt)", bold=True,
                  count=True)]
    for c in columns:
        if "total" in c:
            lines.append(memo(c["left"], c["width"], ROW, total(c["total"]), align="haCenter", bold=True,
                              size=7, minutes=True))
    if overtime:
        left = max(c["left"] + c["width"] for c in columns if "total" in c)
        lines.append(memo(left, OVERTIME_CAPTION_WIDTH, ROW, "Fazla Mesai", align="haRight", bold=True,
                          size=7))
        lines.append(memo(left + OVERTIME_CAPTION_WIDTH, TIME_WIDTH, ROW,
                          '[SUM(<frxDBDataset2."MESAIDAKIKA">)]', align="haCenter", bold=True, size=7,
                          minutes=True))
    return lines


def template(prefix, order_caption, groups, name, title, times, status, items, overtime):
    columns = layout(times, status, overtime)
    out = ['<?xml version="1.0" encoding="utf-8"?>',
           "<!-- Written by reports/generator/timesheet_templates.py: change the description there. -->",
           "<TfrxReport>",
           '  <TfrxReportPage Name="Page1" PaperWidth="297" PaperHeight="210" Orientation="poLandscape" '
           'LeftMargin="10" RightMargin="10" TopMargin="10" BottomMargin="10">']

    def band(kind, band_name, top, height, objects, extra=""):
        out.append('    <%s Name="%s" Top="%d" Height="%d"%s>' % (kind, band_name, top, height, extra))
        for o in objects:
            out.append("      " + o)
        out.append("    </%s>" % kind)

    band("TfrxPageHeader", "PageHeader1", 0, 46, [
        memo(0, 700, 22, "PUANTAJ BİLGİLERİ - " + title, size=12, bold=True, name="Baslik"),
        memo(847, 200, 16, "Tarih: [Date]", align="haRight", name="RaporTarihi"),
        memo(0, 500, 16, "Tarih Aralığı: [BASTAR] - [BITTAR]", top=24, name="TarihAraligi"),
        memo(547, 500, 16, "Sıralama: " + order_caption, top=24, align="haRight", name="Siralama"),
    ])
    band("TfrxHeader", "Header1", 60, HEAD,
         [memo(c["left"], c["width"], HEAD, c["heading"], align=c["align"], bold=True, frame=15, fill=BLUE,
               wrap=True) for c in columns], ' ReprintOnNewPage="True"')
    top = 100
    for i, (condition, text, date, _) in enumerate(groups):
        band("TfrxGroupHeader", "GroupHeader%d" % (i + 1), top, 20,
             [memo(i * 12, PAGE_WIDTH - i * 12, 20, text, bold=True, size=9, fill=GREY, date=date)],
             ' Condition=%s' % quoteattr('frxDBDataset1."%s"' % condition))
        top += 20
    # A rule above each row, none below it: the row's item times print below the row and above
    # the next rule, inside the row's frame, and stay on the row's page. A long name, department
    # or status wraps and the row grows with it; every cell stands at the row's top.
    band("TfrxMasterData", "MasterData1", 200, ROW,
         [memo(c["left"], c["width"], ROW, c["text"], align=c["align"], frame=4, date=c["date"], wrap=c["wrap"],
               stretch="smActualHeight" if c["wrap"] else "smMaxHeight", valign="vaTop")
          for c in columns], ' DataSet="frxDBDataset1" Stretched="True"' + (' KeepTogether="True"' if items else ""))
    if items:
        band("TfrxDetailData", "DetailData1", 220, 14,
             [memo(2, ITEM_WIDTH - 4, 14, '[frxDBDataset2."BASLIK"]: [frxDBDataset2."SAAT"]', size=7, name="Kalem",
                   wrap=True, stretch="smActualHeight")],
             ' DataSet="frxDBDataset2" MasterFields="PKNO=PKNO;TARIH=TARIH" ColumnWidth="%d" ColumnGap="2"'
             ' Stretched="True"' % ITEM_WIDTH)
    top = 240
    for i in reversed(range(len(groups))):
        band("TfrxGroupFooter", "GroupFooter%d" % (i + 1), top, 24,
             totals_band(columns, groups[i][3], i * 12, overtime))
        top += 30
    band("TfrxReportSummary", "ReportSummary1", 400, 28, totals_band(columns, "GENEL TOPLAM", 0, overtime))
    band("TfrxPageFooter", "PageFooter1", 500, 22, [
        '<TfrxLineView Left="0" Top="2" Width="%d" Height="0"/>' % PAGE_WIDTH,
        memo(0, 500, 16, "Tulvanex® Personel Kontrol Sistemi", top=4, size=7),
        memo(847, 200, 16, "Sayfa [Page#] / [TotalPages#]", top=4, align="haRight"),
    ])
    out += ["  </TfrxReportPage>", "</TfrxReport>", ""]
    return "\n".join(out)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    for prefix, order_caption, groups in ORDERS:
        for name, title, times, status, items, overtime in CONTENTS:
            path = os.path.join(folder, prefix + name + ".fr3")
            with open(path, "w", encoding="utf-8", newline="\n") as f:
                f.write(template(prefix, order_caption, groups, name, title, times, status, items, overtime))


if __name__ == "__main__":
    main()
