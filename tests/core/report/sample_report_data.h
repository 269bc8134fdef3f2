#pragma once

#include <QString>

#include "core/report/report_dataset.h"
#include "core/report/report_variables.h"
#include "tests/core/report/qt_test_printers.h"

// The personnel rows of the sample list, as the database hands a joined row over: PKNO, AD,
// SOYAD, BOLUM, GOREV, IGTARIH, MAAS, sorted by department and card number. 120 persons in
// three departments of 40, salaries 20.000,00 + 250,50 × (n mod 7) for person n (1-based).
ReportDataset samplePersonnel();
// The salary of person n as above.
double sampleSalary(int n);

// The variables the sample list prints; the company name holds quotes and brackets.
ReportVariables sampleVariables();

// A template file of the test data folder.
QString testTemplatePath(const QString& fileName);
