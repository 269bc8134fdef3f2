#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM and SIGINT (a logout, a system shut-down, Ctrl+C) as a Qt signal of the
// main thread. The engine's client library catches both for itself and shuts every
// connection down while the process lives on; so every program blocks them first
// thing in main(), before any thread exists, and every later thread (the engine's
// included) inherits the mask. Here they are read from a signalfd instead.
//
//   int main(int argc, char** argv)
//   {
//       TerminationSignals::block();
//       QApplication app(argc, argv);
//       ...
//       TerminationSignals signals;
//       QObject::connect(&signals, &TerminationSignals::received, ...);
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    // Blocks both signals in the calling thread and all it starts later.
    static void block();
    // Gives a started program both signals back; runs in the child before exec.
    static void unblockInChild();

    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

signals:
    void received(int signalNumber);

private:
    void readPending();

    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
};
