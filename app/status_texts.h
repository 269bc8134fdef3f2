#pragma once

#include <QDate>
#include <QString>

// The texts of the main window's status panels.
QString todayPanelText(const QDate& today);       // "Bugün : 15 Aralık 2026 Salı"
QString companyPanelText(const QString& company); // "Firma : ..."
QString userPanelText(const QString& userName);   // "Kullanıcı : ..."
