#pragma once

#include <QString>

#include <functional>

class MessageService;
class QPushButton;
class QWidget;

// Small pieces the windows share.

// A push button that Enter never presses by default (Enter moves the focus).
QPushButton* makeButton(const QString& text, QWidget* parent);
// Runs a handler's database work; an error (the action already rolled back) is shown
// with the engine's text. Answers whether the work went through.
bool runReported(MessageService& messages, const std::function<void()>& work);
