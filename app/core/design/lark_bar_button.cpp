/*
 * Shows one icon in a fixed square, with its accessible name and tappable state derived again from
 * the config on each change.
 */
#include "core/design/lark_bar_button.h"

#include "toolkit/navigator.h"

#include <QPointer>

LarkBarButton::LarkBarButton(LarkBarButtonConfig config, QWidget *parent)
    : LarkRoundButton(parent), Configurable(std::move(config))
{
    setFixedSize(kSize, kSize);
    apply();
}

void LarkBarButton::configUpdated(const LarkBarButtonConfig &)
{
    apply();
}

void LarkBarButton::apply()
{
    QString name = config().label;
    if (name.isEmpty()) {
        name = config().icon;
        // One pass in list order: "chevron_left_rounded" loses "_rounded" and is then read as
        // "chevron left".
        for (const char *suffix : {"_rounded", "_outlined", "_sharp", "_ios", "_new"})
            if (name.endsWith(QLatin1String(suffix)))
                name.chop(int(qstrlen(suffix)));
        name.replace(u'_', u' ');
    }
    setAccessibleName(name);
    setTappable(bool(config().onTap));
    update();
}

LarkBarButton *LarkBarButton::back(QWidget *page)
{
    LarkBarButtonConfig config;
    config.icon = QStringLiteral("arrow_back_ios_new_rounded");
    config.iconSize = 18;
    // The page may be gone by the time of the tap; the guarded pointer is then null and nothing
    // happens.
    QPointer<QWidget> target(page);
    config.onTap = [target] {
        Navigator *nav = target ? Navigator::of(target) : nullptr;
        if (nav && nav->canPop())
            nav->maybePop();
    };
    return new LarkBarButton(config);
}
