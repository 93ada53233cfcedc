#pragma once

#include <QLocale>
#include <QString>

// The locale the desktop asks for the program's texts: QLocale's default, or
// the C locale when the messages' locale (LC_ALL, LC_MESSAGES or LANG, the
// first one set) is C or POSIX, whatever LANGUAGE lists (Qt would take
// LANGUAGE's language; gettext does not). A default the program has set
// (QLocale::setDefault) is taken as it is.
QLocale DesktopLocale();

// The program's texts are written in Russian. A translation for another
// language is a file `translations/vimbra_<language>.qm` beside the program
// (made by lrelease from a copy of translations/vimbra.ts); the one that
// fits the locale best is installed; the C locale keeps the Russian texts.
// Qt's own texts (the buttons and labels of its dialogs) follow the
// program's: Qt's translation of the same language when the system has one,
// its Russian one when the texts stay Russian. Returns the program's
// translation file installed, or an empty text when none fits (the Russian
// texts stay); sets TextsLocale (base/textslocale.h) to the language the
// texts are now in.
QString InstallTranslation(const QLocale &locale = DesktopLocale());
