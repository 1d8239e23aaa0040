/*
 * Turns a status into fixed text by a switch without a default; a value outside the enumerators
 * gives a null string.
 */
#include "presentation/sales_common/load_status.h"

QString loadStatusText(LoadStatus status)
{
    switch (status) {
    case LoadStatus::loading:
        return QStringLiteral("LoadStatus.loading");
    case LoadStatus::signedOut:
        return QStringLiteral("LoadStatus.signedOut");
    case LoadStatus::error:
        return QStringLiteral("LoadStatus.error");
    case LoadStatus::ready:
        return QStringLiteral("LoadStatus.ready");
    }
    return {};
}
