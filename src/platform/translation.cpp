/*
 * Chooses the locale for the program's texts and installs the matching translators. The program's
 * own translation comes from the translations folder beside it, and Qt's base translation is
 * loaded in whatever language the program's texts ended up in. Last, that language is recorded
 * with SetTextsLocale.
 */
#include "platform/translation.h"

#include "base/appdir.h"
#include "base/textslocale.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

QLocale DesktopLocale()
{
    const QLocale locale;
    // A default set with QLocale::setDefault differs from the system locale and is returned
    // unchanged; only the system's own locale is checked against the environment.
    if (locale != QLocale::system())
        return locale;
    // The first variable that is not empty decides: LC_ALL=C gives the C locale even when LANG is
    // ru_RU.UTF-8.
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(name);
        if (value.isEmpty())
            continue;
        if (value == u"C" || value.startsWith(u"C.") || value == u"POSIX")
            return QLocale::c();
        return locale;
    }
    return QLocale::c(); // none set: the C locale
}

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
    QLocale textsLocale(QLocale::Russian, QLocale::Russia);
    auto translator = std::make_unique<QTranslator>();
    if (locale.language() != QLocale::C
        && translator->load(locale, QStringLiteral("vimbra"), QStringLiteral("_"), AppDir() + QStringLiteral("translations"))) {
        own = translator.release();
        QCoreApplication::installTranslator(own);
        const QString language = own->language();
        // If the loaded file names no language, the requested locale stands for it. If nothing
        // loaded, textsLocale stays Russian, so Qt's Russian texts are the ones sought.
        textsLocale = language.isEmpty() ? locale : QLocale(language);
    }
    auto base = std::make_unique<QTranslator>();
    if (base->load(textsLocale, QStringLiteral("qtbase"), QStringLiteral("_"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        qt = base.release();
        QCoreApplication::installTranslator(qt);
    }
    SetTextsLocale(textsLocale);
    return own ? own->filePath() : QString();
}
