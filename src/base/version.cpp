#include "base/version.h"

// Made by CMake from packaging/changelog; only this file includes it, so a
// new version recompiles this file alone.
#include "vimbra_version.h"

QString ProgramVersion() { return QStringLiteral(VIMBRA_VERSION); }
