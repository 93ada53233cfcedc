#pragma once

#include <QString>

// The program's version, "1.1.0.2": the upstream version of the changelog's
// top entry (packaging/changelog).
QString ProgramVersion();
