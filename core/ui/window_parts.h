#pragma once

#include <QString>

#include <functional>

class DbError;
class MessageService;
class QButtonGroup;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QWidget;

// Small pieces the windows share.

inline const QString kErrorCaption = QStringLiteral("Hata");

// A push button that Enter never presses by default (Enter moves the focus).
QPushButton* makeButton(const QString& text, QWidget* parent);

// The layout keeps the widget's place while it is hidden, so that showing it (a progress bar
// during a run) neither moves the other controls nor grows the window.
void keepPlaceWhenHidden(QWidget* widget);

// A radio button added to a group box's layout and to its button group.
QRadioButton* radioIn(QGroupBox* group, QButtonGroup* buttons, const QString& text);

// Shows an engine error of a handler (its action already rolled back) as dbErrorMessage
// reads it, under the window's caption.
void showDbError(MessageService& messages, const DbError& error, const QString& caption = kErrorCaption);
// Runs a handler's database work; an engine error is shown by showDbError, anything else
// thrown with its own text. Answers whether the work went through.
bool runReported(MessageService& messages, const std::function<void()>& work,
                 const QString& caption = kErrorCaption);
