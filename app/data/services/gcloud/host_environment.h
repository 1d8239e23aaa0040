#pragma once
// The environment of a child process: variable name to value.

#include <QMap>
#include <QString>

using HostEnvironment = QMap<QString, QString>;
