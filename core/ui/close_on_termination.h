#pragma once

#include <functional>

class QWidget;

// A window whose long work can end early when the program is to end (a run that is rolled
// back anyway when stopped, an export that leaves the earlier file): it refuses to close
// while it works, and stopForTermination() asks the work to end after its current step.
class StopsOnTermination {
public:
    virtual void stopForTermination() = 0;

protected:
    ~StopsOnTermination() = default;
};

// Ends a window program on SIGTERM or SIGINT the way its own close box would: open
// boxes and dialogs are cancelled, then the window is asked to close, again and again
// until it accepts (a window busy with a backup or a download refuses until its work
// has ended). onRequest, when given, runs once as the signal arrives, so that a window
// working in steps can stop after the current one; so does stopForTermination() of every
// open window that is a StopsOnTermination.
//
//   TerminationSignals::block();          // first thing in main()
//   QApplication app(argc, argv);
//   TForm1 window(...);
//   closeOnTermination(&window);
void closeOnTermination(QWidget* window, std::function<void()> onRequest = {});
