#pragma once

#include <QHash>
#include <QString>

#include <functional>

class QWidget;

// What each menu item does, by its component name. An item without an action is
// shown disabled.
class MenuActionRegistry {
public:
    using Action = std::function<void(QWidget* parent)>;

    // Replaces an earlier action of the same item.
    void add(const QString& component, Action action);
    // nullptr when the item has no action.
    const Action* find(const QString& component) const;
    bool contains(const QString& component) const { return m_actions.contains(component); }

private:
    QHash<QString, Action> m_actions;
};
