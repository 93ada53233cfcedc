/*
 * Keeps one process-wide text locale that starts as Russian (Russia) and is read and replaced by
 * value.
 */
#include "base/textslocale.h"

namespace {
QLocale &texts()
{
    static QLocale locale(QLocale::Russian, QLocale::Russia);
    return locale;
}
} // namespace

QLocale TextsLocale() { return texts(); }

void SetTextsLocale(const QLocale &locale) { texts() = locale; }
