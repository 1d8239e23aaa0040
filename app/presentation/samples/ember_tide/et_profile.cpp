/*
 * Builds the tracker's profile page once, from top to bottom, and afterwards only adjusts the
 * parts that can change. Controller and theme changes both lead to refresh(), which compares what
 * is shown with the current state and sets a new config where they differ. Taps go the other way:
 * they change the controller or show a snack, and the page follows through its listeners. The tap
 * callbacks hold guarded pointers, because they can run after the page is gone.
 */
#include "et_profile.h"

#include "ember_tide_controller.h"
#include "ember_tide_gallery.h"
#include "ember_tide_scope.h"
#include "ember_tide_theme.h"
#include "et_achievements.h"
#include "et_icon_button.h"
#include "et_labels.h"
#include "et_settings_tile.h"
#include "et_switch_tile.h"

#include "toolkit/navigator.h"
#include "toolkit/scope.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace EmberTide {

namespace {

// The feature is the start of the sentence and needs a capital: "The help center" becomes "The
// help center isn’t part of this sample."
void notInSample(const QWidget *context, const QString &feature)
{
    snack(context, feature + QStringLiteral(" isn\u2019t part of this sample."));
}

QList<EtProfileStat> stats(const EmberTideController *c)
{
    // A fixed 121 plus this week's count, so 4 workouts show as 125; without a controller it is
    // 121. The other two figures are constant, so only the first can make refresh() update the
    // header.
    return {{QString::number((c ? c->workoutsThisWeek() : 0) + 121), QStringLiteral("Workouts")},
            {QStringLiteral("12k"), QStringLiteral("Kcal burned")},
            {QStringLiteral("32"), QStringLiteral("Badges")}};
}

}  // namespace

ProfileScreen::ProfileScreen(QWidget *parent) : Page(true, parent)
{
    setObjectName(QStringLiteral("etProfile"));
    EmberTideController *c = EmberTideScope::read(this);
    // Becomes null when the page is destroyed; the callbacks below test it before use.
    QPointer<ProfileScreen> self(this);
    // The close button exists only if the scope offers an exit when the page is built; otherwise a
    // 16 gap takes its place at the top.
    if (const auto onExit = EmberTideScope::exitOf(this)) {
        m_close = new EtIconButton({.icon = QStringLiteral("close_rounded"),
                                    .onTap =
                                        [self] {
                                            // Looked up again: the scope may have been replaced since.
                                            if (self)
                                                if (const auto exit = EmberTideScope::exitOf(self))
                                                    exit();
                                        },
                                    .semanticLabel = QStringLiteral("Close Ember Tide"),
                                    .circle = true,
                                    .filled = true});
        m_close->setObjectName(QStringLiteral("etProfileClose"));
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->addStretch(1);
        row->addWidget(m_close);
        add(row);
    } else {
        addGap(16);
    }

    m_header = new EtProfileHeader({.initial = QStringLiteral("A"),
                                    .name = QStringLiteral("Darevuruv"),
                                    .subtitle = QStringLiteral("Fitness Enthusiast \u2022 Level 12"),
                                    .stats = stats(c),
                                    .onChangePhoto = [self] {
                                        if (self)
                                            notInSample(self, QStringLiteral("The photo picker"));
                                    }});
    add(m_header);

    // Each tile is appended to m_tiles in order of creation, and refresh() finds Notifications by
    // its index there. A tile created before it would shift that index.
    const auto tile = [this](const QString &icon, const QString &title, std::function<void()> onTap,
                             const QString &caption = {}) {
        auto *t = new EtSettingsTile({.icon = icon, .title = title, .caption = caption, .onTap = std::move(onTap)}, column());
        t->setObjectName(QStringLiteral("etTile-") + title);
        m_tiles << t;
        return t;
    };

    addGap(28);
    add(new EtOverline(QStringLiteral("Settings & preferences")));
    addGap(12);
    auto *settings = new QVBoxLayout;
    settings->setContentsMargins(0, 0, 0, 0);
    settings->setSpacing(12);
    settings->addWidget(tile(QStringLiteral("person_outline_rounded"), QStringLiteral("Personal Details"), [self] {
        if (self)
            notInSample(self, QStringLiteral("Editing personal details"));
    }));
    settings->addWidget(tile(QStringLiteral("notifications_none_rounded"), QStringLiteral("Notifications"), [self] {
        if (!self)
            return;
        if (EmberTideController *ctl = EmberTideScope::read(self))
            ctl->markRead();
        // Tested again because markRead() changes shared state, and what reacts to that change
        // could remove this page.
        if (self)
            snack(self, QStringLiteral("You\u2019re all caught up."));
    }));
    settings->addWidget(tile(
        QStringLiteral("link_rounded"), QStringLiteral("Connected Apps"),
        [self] {
            if (self)
                notInSample(self, QStringLiteral("Connecting apps"));
        },
        QStringLiteral("Apple Health")));
    m_dark = new EtSwitchTile({.icon = QStringLiteral("dark_mode_outlined"),
                               .title = QStringLiteral("Dark mode"),
                               .value = et(this).isDark,
                               .onChanged = [self](bool on) {
                                   if (self)
                                       if (EmberTideController *ctl = EmberTideScope::read(self))
                                           ctl->setThemeMode(on ? ThemeMode::dark : ThemeMode::light);
                               }},
                              column());
    m_dark->setObjectName(QStringLiteral("etTile-Dark mode"));
    settings->addWidget(m_dark);
    settings->addWidget(tile(QStringLiteral("palette_outlined"), QStringLiteral("Design System"), [self] {
        if (!self)
            return;
        // The gallery page gets the navigator and the controller rather than this page, so its
        // theme button does not depend on the profile page still being there.
        QPointer<Navigator> nav = trackerNavigator(self);
        QPointer<EmberTideController> ctl = EmberTideScope::read(self);
        push(self, [nav, ctl](QWidget *parent) {
            return new EmberTideGalleryScreen({.onToggleTheme =
                                                   [nav, ctl] {
                                                       // The tracker's theme at this moment, not when the page opened.
                                                       if (nav && ctl)
                                                           ctl->setThemeMode(et(nav.data()).isDark ? ThemeMode::light : ThemeMode::dark);
                                                   },
                                               .showBack = true},
                                              parent);
        });
    }));
    add(settings);

    addGap(28);
    add(new EtOverline(QStringLiteral("Support")));
    addGap(12);
    add(tile(QStringLiteral("help_outline_rounded"), QStringLiteral("Help Center & FAQ"), [self] {
        if (self)
            notInSample(self, QStringLiteral("The help center"));
    }));

    // Subscribed after all the widgets exist, since refresh() uses m_header and m_dark without a
    // null test.
    EmberTideScope::of(this, [this] { refresh(); });
    // The dark switch follows the theme in effect, not the controller's mode, so it needs a
    // listener of its own.
    Scope<EmberTideTheme>::listen(this, [this] { refresh(); });
    // The header and switch were built with current values, but the unread mark was not; this
    // first run fills it in.
    refresh();
}

void ProfileScreen::refresh()
{
    EmberTideController *c = EmberTideScope::read(this);
    // Without a controller nothing is updated, the dark switch included.
    if (!c)
        return;
    const QList<EtProfileStat> s = stats(c);
    if (m_header->config().stats != s) {
        // Copying the current config and changing one field keeps the rest, among them the photo
        // callback. The comparison before it spares the header an update when the figures are the
        // same.
        EtProfileHeaderConfig cfg = m_header->config();
        cfg.stats = s;
        m_header->setConfig(cfg);
    }
    // Index 1 is Notifications, the second tile created. value() gives null instead of failing if
    // the list is shorter.
    EtSettingsTile *notifications = m_tiles.value(1);
    if (notifications && notifications->config().unread != c->unread()) {
        EtSettingsTileConfig cfg = notifications->config();
        cfg.unread = c->unread();
        notifications->setConfig(cfg);
    }
    const bool dark = et(this).isDark;
    // Setting the switch only on a difference means a tap that already moved it causes no second
    // update once the theme arrives.
    if (m_dark->switchConfig().value != dark) {
        EtSwitchTileConfig cfg = m_dark->switchConfig();
        cfg.value = dark;
        m_dark->setSwitchConfig(cfg);
    }
}

}  // namespace EmberTide
