#pragma once

#include <QIcon>

// The pictures of the report window's toolbar buttons, drawn here so that the window
// needs no icon theme.
enum class ReportToolbarIcon { ZoomIn, ZoomOut, First, Previous, Next, Last, Print, Pdf, Spreadsheet, Close };

QIcon reportToolbarIcon(ReportToolbarIcon icon);
