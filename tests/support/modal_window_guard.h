#pragma once

#include <QPointer>
#include <QWidget>

// Closes a modal window when the scope ends, however it ends. A test works the modal window a
// handler opened from a timer's lambda; an ASSERT that fails there returns from the lambda, and
// a window left open would keep the handler in its modal loop: the test would hang instead of
// failing.
//
//   QTimer::singleShot(0, [&] {
//       const ModalWindowGuard modal;
//       auto* report = modal.as<TfrmReportView>();
//       ASSERT_NE(report, nullptr);
//       ...
//   });
class ModalWindowGuard {
public:
    // The modal window active now (none: nothing to close).
    ModalWindowGuard();
    explicit ModalWindowGuard(QWidget* window);
    ~ModalWindowGuard();
    ModalWindowGuard(const ModalWindowGuard&) = delete;
    ModalWindowGuard& operator=(const ModalWindowGuard&) = delete;

    QWidget* window() const { return m_window; }
    template <typename Window> Window* as() const { return qobject_cast<Window*>(m_window.data()); }

private:
    QPointer<QWidget> m_window;
};
