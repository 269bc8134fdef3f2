/*
 * Keeps the actions in a hash by component name; find() points into that hash, so use its result
 * before the next add().
 */
#include "app/menu_action_registry.h"

void MenuActionRegistry::add(const QString& component, Action action)
{
    m_actions.insert(component, std::move(action));
}

const MenuActionRegistry::Action* MenuActionRegistry::find(const QString& component) const
{
    const auto it = m_actions.constFind(component);
    return it == m_actions.constEnd() ? nullptr : &it.value();
}
