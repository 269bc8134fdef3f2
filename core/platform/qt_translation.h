#pragma once

class QCoreApplication;

// Loads Qt's own Turkish texts (qtbase_tr from Qt's translations folder, Debian package
// qt6-translations-l10n) into the application, so that Qt's dialogs (file choice,
// printing, standard buttons) speak Turkish. False when the translation is not
// installed; Qt's English texts stay then.
bool loadQtTranslation(QCoreApplication& app);
