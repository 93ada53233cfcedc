/*
 * Works out where the settings file is written and where it is read, and reads and writes values
 * through the profile functions. Every call recomputes the places from the program folder, whether
 * it is writable, the user's config path and whether the system file exists, so a file created
 * meanwhile changes the answer at once.
 */
#include "platform/settingsfile.h"

#include "base/appdir.h"
#include "platform/errors.h"
#include "platform/intconv.h"
#include "platform/profile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
const QString kSection = QStringLiteral("Options");
const QString kSettingsFile = QStringLiteral("Vimbra.INI");
} // namespace

QString UserSettingsPath()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // An empty or relative XDG_CONFIG_HOME is ignored, so XDG_CONFIG_HOME=cfg still gives
    // ~/.config/vimbra/Vimbra.INI.
    if (config.isEmpty() || !QDir::isAbsolutePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/vimbra/") + kSettingsFile;
}

QString SystemSettingsPath()
{
    return QStringLiteral("/etc/vimbra/") + kSettingsFile;
}

SettingsPlaces SettingsPlacesFor(const QString &appDir, bool appDirWritable, const QString &userPath,
                                 bool etcFileExists)
{
    const QString beside = appDir + kSettingsFile;
    // The system's programs are the package manager's: root may write there,
    // but what it wrote would become every new user's settings and outlive
    // the package.
    const bool system = appDir.startsWith(QStringLiteral("/usr/"));
    // For a writable /opt/vimbra/, both places are /opt/vimbra/Vimbra.INI. For /usr/lib/vimbra/,
    // the written place is the user path and the admin file is /etc/vimbra/Vimbra.INI if it
    // exists, else /usr/lib/vimbra/Vimbra.INI.
    if (appDirWritable && !system)
        return {beside, beside};
    return {userPath, system && etcFileExists ? SystemSettingsPath() : beside};
}

namespace {
SettingsPlaces places()
{
    return SettingsPlacesFor(AppDir(), QFileInfo(AppDir()).isWritable(), UserSettingsPath(),
                             QFileInfo::exists(SystemSettingsPath()));
}
} // namespace

QString SettingsPath()
{
    return places().written;
}

QString SettingsReadPath()
{
    const SettingsPlaces where = places();
    return QFileInfo::exists(where.written) ? where.written : where.admin;
}

int ReadIntSetting(const QString &key, int defaultValue)
{
    const QString text = GetPrivateProfileString(kSection, key, QString(), SettingsReadPath());
    // When TextToInt gives no value, because the text is empty or not a number, defaultValue is
    // returned.
    return TextToInt(text).value_or(defaultValue);
}

void WriteIntSetting(const QString &key, int value)
{
    const QString path = SettingsPath();
    if (path == UserSettingsPath())
        QDir().mkpath(QFileInfo(path).absolutePath()); // the user's own folder, made on first use
    // A failed write is raised as AppError, with the path in a message translated in the Errors
    // context, rather than returned.
    if (!WriteProfileNumber(kSection, key, value, path))
        throw AppError(QCoreApplication::translate("Errors", "Unable to write to %1").arg(path));
}

QString ReadSharedSetting(const QString &section, const QString &key)
{
    // A sentinel default that stands apart from real values, so a key that is present but empty in
    // the user's file still counts as set and hides the administrator's value.
    const QString missing = QStringLiteral("\x01");
    const SettingsPlaces where = places();
    const QString &user = where.written;
    const QString &admin = where.admin;
    // When both places are the same file, it is read only once, as the administrator's.
    if (user != admin) {
        const QString own = GetPrivateProfileString(section, key, missing, user);
        if (own != missing)
            return own.trimmed();
    }
    const QString shared = GetPrivateProfileString(section, key, missing, admin);
    return shared == missing ? QString() : shared.trimmed();
}
