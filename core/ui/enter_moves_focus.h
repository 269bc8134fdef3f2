#pragma once

class QWidget;

// Enter in any control of the window is consumed and moves the focus to the next
// control, as Tab would. Call after the window's controls are made.
void installEnterMovesFocus(QWidget* window);
