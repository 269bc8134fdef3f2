#pragma once

#include <QList>
#include <QString>

// The main menu as one table: every item's menu, caption, component name, shortcut,
// the right checked before anything opens, and what it opens. The item's action is
// found by its component name in the MenuActionRegistry.
struct MainMenuItem {
    QString menu;      // caption of its menu
    QString caption;   // "-" for a separator
    QString component; // object name; the action's key
    QString shortcut;  // "F2".."F5" or empty
    QString right;     // KULLANICI right column, or empty
    bool administratorOnly = false;
    QString opens; // the window or program it opens

    bool isSeparator() const { return caption == QLatin1String("-"); }
};

struct MainMenu {
    QString caption;
    QString component;
};

const QList<MainMenu>& mainMenus();
const QList<MainMenuItem>& mainMenuItems();
// nullptr for an unknown component.
const MainMenuItem* findMainMenuItem(const QString& component);

// The buttons bar: sections of buttons that run menu items.
struct ButtonBarButton {
    QString caption;
    QString component; // the menu item it runs
};
struct ButtonBarSection {
    QString caption;
    QList<ButtonBarButton> buttons;
};
const QList<ButtonBarSection>& buttonBarSections();
