#include "platform/translation.h"

#include "base/appdir.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {
QLocale textsLocale(QLocale::Russian, QLocale::Russia);
} // namespace

QString InstallTranslation(const QLocale &locale)
{
    // Made once and kept for the program's life, as the application keeps
    // only a pointer; a second call replaces the first one's.
    static QTranslator *own = nullptr;
    static QTranslator *qt = nullptr;
    for (QTranslator **t : {&own, &qt}) {
        if (*t) {
            QCoreApplication::removeTranslator(*t);
            delete *t;
            *t = nullptr;
        }
    }
    textsLocale = QLocale(QLocale::Russian, QLocale::Russia);
    auto translator = std::make_unique<QTranslator>();
    // The C locale names no language: its LANGUAGE list is not consulted.
    if (locale.language() != QLocale::C
        && translator->load(locale, QStringLiteral("vimbra"), QStringLiteral("_"), AppDir() + QStringLiteral("translations"))) {
        own = translator.release();
        QCoreApplication::installTranslator(own);
        const QString language = own->language();
        textsLocale = language.isEmpty() ? locale : QLocale(language);
    }
    auto base = std::make_unique<QTranslator>();
    if (base->load(textsLocale, QStringLiteral("qtbase"), QStringLiteral("_"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        qt = base.release();
        QCoreApplication::installTranslator(qt);
    }
    return own ? own->filePath() : QString();
}

QLocale TextsLocale() { return textsLocale; }
