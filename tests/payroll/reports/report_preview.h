#pragma once

#include <functional>

class QAbstractButton;
class TfrmReportView;

// Clicks the button and works the report window it opens modally, then closes it; false when
// no report window opened.
bool previewOf(QAbstractButton* button, const std::function<void(TfrmReportView&)>& work);
