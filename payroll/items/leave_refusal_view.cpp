/*
 * Turns a refusal from the leave checks into an error message, then moves the focus to the widget
 * the caller supplied for the refused field.
 */
#include "payroll/items/leave_refusal_view.h"

#include <QWidget>

#include "core/platform/message_service.h"

void showLeaveRefusal(MessageService& messages, const LeaveTimes::Refusal& refusal,
                      const LeaveFieldWidgets& fields)
{
    messages.error(refusal.caption, refusal.text);
    // No default: a new Focus value needs its own case to move the focus.
    switch (refusal.focus) {
    case LeaveTimes::Focus::Duration:
        fields.duration->setFocus();
        break;
    case LeaveTimes::Focus::StartTime:
        fields.start->setFocus();
        break;
    case LeaveTimes::Focus::EndTime:
        fields.end->setFocus();
        break;
    case LeaveTimes::Focus::PayrollField:
        fields.payrollField->setFocus();
        break;
    }
}
