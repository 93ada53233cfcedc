#pragma once

#include <QString>

// Where the settings file lives. Beside the program when its folder may be
// written, as ever: a program folder copied anywhere carries its settings.
// Installed for the whole system (the folder under /usr, as the package puts
// it) or where only the administrator may write, each user's settings go to
// their own config folder, and are read from there once they exist; until
// then the administrator's file gives the settings to start with. Nothing is
// ever written under /usr, whoever runs the program: root's own settings go
// to root's config folder like anyone's.

// The places for one program folder, worked out from plain facts so each
// case can be looked at alone.
struct SettingsPlaces {
    QString written; // where the settings are written (and read once it exists)
    // The administrator's file: read while `written` does not exist yet, and
    // for the values set for every user (ReadSharedSetting).
    QString admin;
};
// appDir ends with '/'. The administrator's file of a system installation
// is /etc/vimbra/Vimbra.INI when it exists, else the one beside the program.
SettingsPlaces SettingsPlacesFor(const QString &appDir, bool appDirWritable, const QString &userPath,
                                 bool etcFileExists);
// /etc/vimbra/Vimbra.INI: the administrator's starting settings (the package
// ships it holding the defaults).
QString SystemSettingsPath();

// The settings file written: beside the executable when its folder may be
// written and is not the system's, else the user's own (UserSettingsPath).
QString SettingsPath();
// The one read: the same, but for a user who has none yet.
QString SettingsReadPath();
// $XDG_CONFIG_HOME/vimbra/Vimbra.INI (~/.config/vimbra/ by default).
QString UserSettingsPath();

// A number of the [Options] section, read by the settings' number rules;
// the default when it is missing or no number.
int ReadIntSetting(const QString &key, int defaultValue);
// Writes a number into the [Options] section; the user's own folder is made
// on first use. Raises AppError "Unable to write to <path>" when it cannot.
void WriteIntSetting(const QString &key, int value);

// A value an administrator sets for every user in their file (above), and a
// user may set for themselves in their own file: the user's when their file
// has the key (even empty), else the administrator's; empty when neither has
// it.
QString ReadSharedSetting(const QString &section, const QString &key);
