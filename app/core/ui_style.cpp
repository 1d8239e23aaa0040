#include "core/ui_style.h"

QString uiStyleName(UiStyle style)
{
    return style == UiStyle::classic ? QStringLiteral("classic") : QStringLiteral("adaptive");
}

UiStyle parseUiStyle(const std::optional<QString> &name, UiStyle fallback)
{
    if (!name)
        return fallback;
    // Early builds stored the classic style under the design language's name.
    const QString wanted = *name == QLatin1String("velmora") ? QStringLiteral("classic") : *name;
    for (UiStyle style : {UiStyle::adaptive, UiStyle::classic}) {
        if (uiStyleName(style) == wanted)
            return style;
    }
    return fallback;
}
