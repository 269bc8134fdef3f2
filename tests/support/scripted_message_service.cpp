/*
 * Plays the user in tests. A test queues answers and paths first; the code under test then takes
 * them in order, while boxes, program starts and documents are recorded for later checks. The
 * three file dialogs share one queue, so paths must be queued in the order the dialogs come.
 */
#include "tests/support/scripted_message_service.h"

#include <gtest/gtest.h>

ScriptedMessageService::~ScriptedMessageService()
{
    if (!m_answers.isEmpty() || !m_paths.isEmpty())
        ADD_FAILURE() << "scripted answers left unasked: " << m_answers.size() << " answers, "
                      << m_paths.size() << " paths";
}

void ScriptedMessageService::message(const QString& caption, const QString& text, Icon icon)
{
    m_shown.append({caption, text, icon, false});
}

MessageService::Answer ScriptedMessageService::question(const QString& caption, const QString& text,
                                                        Buttons buttons, Icon icon)
{
    m_shown.append({caption, text, icon, true});
    // A queued answer is returned as it is, without a check that the buttons offer it.
    if (!m_answers.isEmpty())
        return m_answers.dequeue();
    switch (buttons) {
    case Buttons::YesNo:
        // Only Yes changes the default here: an unscripted answer set to Ok or Cancel still gives
        // No.
        return m_unscripted == Answer::Yes ? Answer::Yes : Answer::No;
    case Buttons::Ok:
        return Answer::Ok;
    default:
        return Answer::Cancel;
    }
}

QString ScriptedMessageService::nextPath()
{
    return m_paths.isEmpty() ? QString() : m_paths.dequeue();
}

QString ScriptedMessageService::openFileName(const QString&, const QString&, const QString&)
{
    return nextPath();
}

QString ScriptedMessageService::saveFileName(const QString&, const QString&, const QString&)
{
    return nextPath();
}

QString ScriptedMessageService::existingFolder(const QString&, const QString&)
{
    return nextPath();
}

bool ScriptedMessageService::startProgram(const QString& path, const QStringList& arguments)
{
    // Recorded even when the start is set to fail; both lists grow together, so equal indexes
    // belong to the same start.
    m_started.append(path);
    m_startArguments.append(arguments);
    return m_startResult;
}

bool ScriptedMessageService::openDocument(const QString& path)
{
    m_documents.append(path);
    return m_startResult;
}

QStringList ScriptedMessageService::texts() const
{
    QStringList out;
    for (const Shown& s : m_shown)
        out << s.text;
    return out;
}

void ScriptedMessageService::clear()
{
    // The queues are emptied too, so answers left over before this call no longer fail the test in
    // the destructor.
    m_shown.clear();
    m_answers.clear();
    m_paths.clear();
    m_started.clear();
    m_startArguments.clear();
    m_documents.clear();
    m_startResult = true;
    m_unscripted = Answer::No;
}
