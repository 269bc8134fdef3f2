#pragma once

#include "payroll/items/leave_times.h"

class MessageService;
class QWidget;

// Shows a refusal of the leave checks and puts the focus into its field.
struct LeaveFieldWidgets {
    QWidget* duration;
    QWidget* start;
    QWidget* end;
    QWidget* payrollField;
};
void showLeaveRefusal(MessageService& messages, const LeaveTimes::Refusal& refusal,
                      const LeaveFieldWidgets& fields);
