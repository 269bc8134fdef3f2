#pragma once

struct AppContext;
class MenuActionRegistry;
class QWidget;

// The one place where every menu item gets its action. Runs once at start, after the
// main window exists; windows that live for the whole run are created here with the
// main window as their parent.
void registerMenuActions(MenuActionRegistry& registry, AppContext& context, QWidget* mainWindow);
