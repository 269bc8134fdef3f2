#pragma once

#include <QList>
#include <QQueue>

#include "core/platform/message_service.h"

// The message service of the tests: records every box and answers questions,
// dialogs and program starts from queues. An unscripted question answers No
// (or Cancel), an unscripted dialog is cancelled, so no test waits on a box. An answer or
// a path still queued when it goes fails the test: the box it was meant for never came.
class ScriptedMessageService : public MessageService {
public:
    ScriptedMessageService() = default;
    ~ScriptedMessageService() override;
    ScriptedMessageService(const ScriptedMessageService&) = delete;
    ScriptedMessageService& operator=(const ScriptedMessageService&) = delete;

    struct Shown {
        QString caption;
        QString text;
        Icon icon;
        bool question;
    };

    void message(const QString& caption, const QString& text, Icon icon) override;
    Answer question(const QString& caption, const QString& text, Buttons buttons, Icon icon) override;
    QString openFileName(const QString& caption, const QString& folder, const QString& filter) override;
    QString saveFileName(const QString& caption, const QString& folder, const QString& filter) override;
    QString existingFolder(const QString& caption, const QString& folder) override;
    bool startProgram(const QString& path, const QStringList& arguments) override;
    bool openDocument(const QString& path) override;

    // Script.
    void answerNext(Answer answer) { m_answers.enqueue(answer); }
    // What a Yes/No question gets when no answer is queued (No unless set).
    void answerUnscriptedQuestionsWith(Answer answer) { m_unscripted = answer; }
    void chooseNext(const QString& path) { m_paths.enqueue(path); }
    void setStartResult(bool started) { m_startResult = started; }

    // Record.
    const QList<Shown>& shown() const { return m_shown; }
    QStringList texts() const;
    const Shown* last() const { return m_shown.isEmpty() ? nullptr : &m_shown.last(); }
    const QStringList& started() const { return m_started; }
    const QList<QStringList>& startArguments() const { return m_startArguments; }
    const QStringList& openedDocuments() const { return m_documents; }
    int pendingAnswers() const { return int(m_answers.size()); }
    void clear();

private:
    QString nextPath();

    QList<Shown> m_shown;
    QQueue<Answer> m_answers;
    QQueue<QString> m_paths;
    QStringList m_started;
    QList<QStringList> m_startArguments;
    QStringList m_documents;
    bool m_startResult = true;
    Answer m_unscripted = Answer::No;
};
