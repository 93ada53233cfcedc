#pragma once

#include <QLocale>
#include <QString>

// The program's texts are written in Russian. A translation for another
// language is a file `translations/vimbra_<language>.qm` beside the program
// (made by lrelease from a copy of translations/vimbra.ts); the one that
// fits the locale best is installed. The C and POSIX locales keep the
// Russian texts, whatever LANGUAGE lists, as gettext does. Qt's own texts
// (the buttons and labels of its dialogs) follow the program's: Qt's
// translation of the same language when the system has one, its Russian one
// when the texts stay Russian. Returns the program's translation file
// installed, or an empty text when none fits (the Russian texts stay).
QString InstallTranslation(const QLocale &locale = QLocale());

// The language the program's texts are in: the installed translation's, or
// Russian. Numbers in the texts are written the way it writes them.
QLocale TextsLocale();
