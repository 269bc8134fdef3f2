#include "tests/support/modal_window_guard.h"

#include <QApplication>

ModalWindowGuard::ModalWindowGuard() : ModalWindowGuard(QApplication::activeModalWidget()) {}

ModalWindowGuard::ModalWindowGuard(QWidget* window) : m_window(window) {}

ModalWindowGuard::~ModalWindowGuard()
{
    if (!m_window || !m_window->isVisible())
        return;
    m_window->close();
    // A window that refuses to close (one still working, a box without an escape button) is
    // hidden: that too ends a dialog's modal loop.
    if (m_window && m_window->isVisible())
        m_window->hide();
}
