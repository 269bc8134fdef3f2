#pragma once

class QApplication;

// Every program of the suite speaks Turkish whatever the desktop's language: Qt's own texts
// (its Turkish translation), what Qt formats for the user (the default locale) and the dates
// and sizes in every file dialog, Qt's own dialogs being used rather than the desktop's.
// Called once, before the first window.
void speakTurkish(QApplication& app);
