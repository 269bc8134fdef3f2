/*
 * Gives tests of definition windows a common base: a database, scripted messages and a session,
 * tied together in one AppContext, with short helpers to query the database and the last message.
 */
#pragma once

#include <gtest/gtest.h>

#include "core/data/app_context.h"
#include "tests/support/fixture_database.h"
#include "tests/support/scripted_message_service.h"
#include "tests/support/test_session.h"

// A fresh suite database with the context a definition window is given.
class DefinitionTest : public ::testing::Test {
protected:
    DefinitionTest() : session(messages), context{db.dmod(), messages, session, QString(), {}} {}

    int count(const QString& sql, const QVariantList& params = {})
    {
        return db.dmod().readValue(sql, params).toInt();
    }
    bool hasColumn(const QString& table, const QString& column)
    {
        return db.dmod().runAction([&](Transaction& t) { return columnExists(t, table, column); });
    }
    // Empty when no message has been shown, so a test can compare without a null check.
    QString lastText() const { return messages.last() ? messages.last()->text : QString(); }
    QString lastCaption() const { return messages.last() ? messages.last()->caption : QString(); }

    // Members are built in this order, and context must stay last because its initialiser uses the
    // three before it.
    FixtureTest db;
    ScriptedMessageService messages;
    TestSession session;
    AppContext context;
};
