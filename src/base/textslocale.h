#pragma once

#include <QLocale>

// The language the program's texts are in: Russian, as they are written,
// or the installed translation's (platform/translation.h sets it). Numbers
// in the texts are written the way it writes them.
QLocale TextsLocale();
void SetTextsLocale(const QLocale &locale);
