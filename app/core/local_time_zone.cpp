#include "core/local_time_zone.h"

#include <QByteArray>
#include <QFileInfo>
#include <QtGlobal>
#include <ctime>

void LocalTimeZone::pinWhenUnset()
{
    if (qEnvironmentVariableIsSet("TZ"))
        return;
    // glibc reads the zone from this file when TZ is unset; naming it keeps the same zone.
    if (!QFileInfo::exists(QStringLiteral("/etc/localtime")))
        return;
    qputenv("TZ", QByteArrayLiteral(":/etc/localtime"));
    tzset();
}
