#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include "core/report/prepared_report.h"
#include "core/report/report_dataset.h"
#include "core/report/report_variables.h"
#include "tests/core/report/qt_test_printers.h"

// Small templates written in tests, prepared on a fixed day.
namespace ReportTestTemplates {

inline const QDate Today(2026, 4, 15);

// A page two inches high (192 template pixels) and 100 mm wide without margins, so that bands
// of 20 pixels make page breaks plain arithmetic; `heightMm` makes it taller.
QByteArray smallPage(const QByteArray& bands, double heightMm = 50.8);
// An A4 page with margins of 10 mm: 718 pixels of width from 37.8 on.
QByteArray a4Page(const QByteArray& bands);
// A band 20 pixels high holding one text object named after the band ("<name>Text").
QByteArray band(const char* element, const char* name, const QByteArray& text,
                const QByteArray& attributes = {});
// [frxDBDataset1."NAME"] and [frxDBDataset2."NAME"], written for XML.
QByteArray field(const char* name);
QByteArray detailField(const char* name);

PreparedReport prepare(const QByteArray& xml, const ReportDataset* master,
                       const ReportDataset* detail = nullptr, const ReportVariables& variables = {});

// The text of a PDF file, its pages ended by form feeds; empty when pdftotext fails.
QString pdfText(const QString& path);
// The prepared report written as a PDF and read back.
QString pdfTextOf(const PreparedReport& report);

} // namespace ReportTestTemplates
