#pragma once

#include <QCoreApplication>
#include <QWidget>

#include "core/data/app_context.h"
#include "tests/screenshots/screenshot_folder.h"
#include "tests/support/fixture_database.h"
#include "tests/support/scripted_message_service.h"
#include "tests/support/test_session.h"

// A fresh database and the context a window is given, for a user with every right; a scene
// fails when a window showed a message.
struct ScreenshotScene {
    explicit ScreenshotScene(ScreenshotFolder& folder) : folder(folder) {}
    ~ScreenshotScene()
    {
        if (!messages.shown().isEmpty())
            folder.fail(QStringLiteral("a window showed: ") + messages.texts().join(u'\n'));
    }

    void run(const QString& sql, const QVariantList& params = {}) { db.dmod().RunStatement(sql, params); }
    // Shows the window, lets its layout settle, draws it and hides it again.
    void shoot(QWidget& window, const QString& name)
    {
        window.show();
        QCoreApplication::processEvents();
        folder.save(window, name);
        window.hide();
    }

    ScreenshotFolder& folder;
    FixtureTest db;
    ScriptedMessageService messages;
    TestSession session{messages};
    AppContext context{db.dmod(), messages, session, QString(), {}};
};
