#pragma once

#include <QString>
#include <QStringList>

// Message boxes, file and folder dialogs and starting other programs, behind one
// interface so that tests answer them from a script instead of a screen.
class MessageService {
public:
    enum class Icon { None, Information, Warning, Error, Question };
    enum class Buttons { Ok, YesNo, YesNoCancel, OkCancel };
    enum class Answer { Ok, Yes, No, Cancel };

    virtual ~MessageService() = default;

    // A box with one "Tamam" button.
    virtual void message(const QString& caption, const QString& text, Icon icon) = 0;
    // A question; the answer decides what follows.
    virtual Answer question(const QString& caption, const QString& text, Buttons buttons, Icon icon) = 0;

    // Each returns the chosen path, or an empty text when cancelled.
    virtual QString openFileName(const QString& caption, const QString& folder, const QString& filter) = 0;
    // Asks before overwriting an existing file.
    virtual QString saveFileName(const QString& caption, const QString& folder, const QString& filter) = 0;
    virtual QString existingFolder(const QString& caption, const QString& folder) = 0;

    // Starts a program by its absolute path without waiting; false when it could not start.
    virtual bool startProgram(const QString& path, const QStringList& arguments = {}) = 0;
    // Opens a document with the desktop's program for it (text editor, browser).
    virtual bool openDocument(const QString& path) = 0;

    // Shorthands.
    void error(const QString& caption, const QString& text) { message(caption, text, Icon::Error); }
    void information(const QString& caption, const QString& text)
    {
        message(caption, text, Icon::Information);
    }
    bool askYesNo(const QString& caption, const QString& text)
    {
        return question(caption, text, Buttons::YesNo, Icon::Question) == Answer::Yes;
    }
};
