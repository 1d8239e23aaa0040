/*
 * Builds a scrolling page of settings once and from then on only updates its texts and selected
 * values in place. For each section header and each row made by the row helper, build stores a
 * closure in m_relabel that reads the wording again; refreshTexts runs these closures and then
 * brings the theme, style and components controls up to date. Choices travel in a circle: a
 * control writes to its controller or cubit, whose change signal calls the matching refresh
 * method. The accent picker and the version footer look after themselves, the first following its
 * controller, the second loading its data when first shown.
 */
#include "presentation/settings/settings_tab.h"

#include "core/accent_controller.h"
#include "core/debug_logger.h"
#include "core/deep_link.h"
#include "core/design/accessible_control.h"
#include "core/design/keyboard_focus.h"
#include "core/design/lark_icon.h"
#include "core/design/lark_text.h"
#include "core/design/lark_theme_x.h"
#include "core/design/styled_group.h"
#include "core/design/styled_segments.h"
#include "core/design/styled_switch.h"
#include "core/design/styled_tile.h"
#include "core/design/tappable.h"
#include "core/design/theme_data.h"
#include "core/l10n_context.h"
#include "core/locale_controller.h"
#include "core/shell_tabs_controller.h"
#include "core/theme_controller.h"
#include "core/ui_style_cubit.h"
#include "data/models/app_icon_tier.h"
#include "data/services/app_icon_service.h"
#include "plugins/client/package_info_client.h"
#include "plugins/client/url_opener_client.h"
#include "presentation/aso/aso_verify_screen.h"
#include "presentation/catalog/fernkit_catalog.h"
#include "presentation/settings/account_section.h"
#include "presentation/settings/app_icon_screen.h"
#include "presentation/settings/data_mode_section.h"
#include "presentation/settings/language_screen.h"
#include "presentation/settings/pair_scan_screen.h"
#include "presentation/page/page_scroll_view.h"
#include "presentation/skills/skills_screen.h"
#include "presentation/transactions/transactions_settings_tile.h"
#include "presentation/workspace/workspaces_screen.h"
#include "toolkit/fire_and_forget.h"
#include "toolkit/material_icon.h"
#include "toolkit/scope.h"
#include "toolkit/state_provider.h"
#include "toolkit/wrap_layout.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr int kSkillCount = 11;  // the row's fixed count, whatever the skills list holds
// Diameter of an accent circle, used for its fixed size, its size hint and the radius of its focus
// ring.
constexpr qreal kCircle = 36;
constexpr qreal kIconSize = 56;

// Holds an address set from outside, or none while the default built from the web domain applies.
// As a static inside a function it is created on first use, so a setter may run at any point of
// startup.
std::optional<QString> &sourceSetting()
{
    static std::optional<QString> address;
    return address;
}
std::optional<QString> &componentsSetting()
{
    static std::optional<QString> address;
    return address;
}

// The order is a contract: refreshTheme lists its labels in the same order, and a segment's index
// is looked up here both ways. Reordering one without the other would make a label choose the
// wrong mode.
const QList<ThemeMode> kModes{ThemeMode::system, ThemeMode::light, ThemeMode::dark};
// Paired by index with the labels in refreshStyle in the same way.
const QList<UiStyle> kStyles{UiStyle::adaptive, UiStyle::classic};

// One accent preset: a 36-point circle in its colour for the scheme's brightness.
class AccentCircle : public Tappable {
public:
    explicit AccentCircle(AccentPreset preset) : m_preset(std::move(preset))
    {
        // AccentPicker::circle finds a circle by this name, so the prefix has to match there.
        setObjectName(QStringLiteral("accent-") + m_preset.identifier);
        setFixedSize(int(kCircle), int(kCircle));
        AccessibleControl::setRole(this, QAccessible::Button);
        setAccessibleName(m_preset.identifier);
        setCursor(Qt::PointingHandCursor);
        refresh();
    }

    const AccentPreset &preset() const { return m_preset; }
    // Asks the controller each time instead of keeping a flag, so a circle cannot hold an outdated
    // selection; after a change it just needs a repaint.
    bool isCurrent() const { return AccentController::preset().value() == m_preset; }
    QColor fill() const
    {
        return themeOf(this).colorScheme.brightness == Brightness::dark ? m_preset.darkColor() : m_preset.lightColor();
    }
    // Updates the state told to assistive technology as well as the picture, since the ring and
    // tick are merely painted.
    void refresh()
    {
        AccessibleControl::setSelected(this, isCurrent());
        update();
    }
    QSize sizeHint() const override { return QSize(int(kCircle), int(kCircle)); }

protected:
    // Only writes the choice. The ring moves when the controller signals the change and
    // AccentPicker::refresh goes through the circles.
    void activate() override { fireAndForget(AccentController::set(m_preset), QStringLiteral("Accent choice")); }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect());
        p.setPen(Qt::NoPen);
        p.setBrush(fill());
        p.drawEllipse(r);
        const bool current = isCurrent();
        if (current) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(lark(this).ink, 2.5));
            // Half the 2.5 wide pen is taken off each side, so the ring's outer edge meets the
            // circle's edge and is not clipped by the widget.
            p.drawEllipse(r.adjusted(1.25, 1.25, -1.25, -1.25));
            MaterialIcons::paint(p, r, QStringLiteral("check_rounded"), 18, Qt::white);
        }
        // Inside the circle, apart from the selection ring at its edge, in a colour that stands out on
        // the circle's own fill.
        if (showsFocusRing())
            KeyboardFocus::paintRing(p, r.adjusted(4.5, 4.5, -4.5, -4.5), kCircle / 2 - 4.5, focusColor());
    }

public:
    // The lightness is Qt's HSL value from 0 to 255, half the sum of the largest and smallest
    // channel. A fill of (200, 40, 40) has (200 + 40) / 2 = 120 and gets a white ring; from 150
    // upwards the ring is black.
    QColor focusColor() const { return fill().lightness() < 150 ? QColor(Qt::white) : QColor(Qt::black); }

private:
    AccentPreset m_preset;
};

// The tier's image at 56 points with corners of 14, decoded at 168 pixels wide.
class TierIcon : public View {
public:
    explicit TierIcon(const AppIconTier &tier)
    {
        setObjectName(QStringLiteral("footerIcon"));
        setFixedSize(int(kIconSize), int(kIconSize));
        QImage image(QStringLiteral(":/") + tier.asset());
        // Only shrinks: an image 1024 wide becomes 168, three pixels to each of the 56 points,
        // while one of 100 stays as it is.
        if (!image.isNull() && image.width() > 168)
            image = image.scaledToWidth(168, Qt::SmoothTransformation);
        m_image = image;
    }
    QSize sizeHint() const override { return QSize(int(kIconSize), int(kIconSize)); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 14, 14);
        // Without an image, the same rounded shape is filled with the track colour, so the footer
        // keeps its layout.
        if (m_image.isNull()) {
            p.fillPath(clip, lark(this).track);
            return;
        }
        p.setClipPath(clip);
        p.drawImage(QRectF(rect()), m_image);
    }

private:
    QImage m_image;
};

// The section title in upper case, label-medium with spacing 1, inset 4 / 20 / 4 / 8.
QWidget *sectionHeader(LarkText *&text)
{
    // The label goes back through the reference parameter and is still empty; setHeader fills it
    // once a language is in scope.
    auto *box = new QWidget;
    auto *insets = new QVBoxLayout(box);
    insets->setContentsMargins(4, 20, 4, 8);
    text = new LarkText;
    insets->addWidget(text);
    return box;
}

void setHeader(LarkText *text, const QString &title)
{
    TextStyle style = themeOf(text).textTheme.labelMedium;
    style.letterSpacing = 1;
    // The theme's own colour is dropped because the span names inkMuted as its colour.
    style.color.reset();
    const QString upper = title.toUpper();
    // Also when only the theme changed (another UI style): the headers keep one look.
    const QList<LarkTextSpan> &now = text->config().spans;
    // An unchanged header is left alone. The style is compared as well as the text, and the check
    // for no spans comes first because first() needs at least one.
    if (text->text() != upper || now.isEmpty() || !(now.first().style == style))
        text->setConfig(LarkTextConfig{.spans = {LarkTextSpan{upper, style, &LarkColors::inkMuted}}});
    // Small, but each one heads its group.
    AccessibleControl::setRole(text, QAccessible::Heading);
}

// A group of one control, inset 12.
QWidget *insetGroup(QWidget *control)
{
    auto *box = new QWidget;
    auto *insets = new QVBoxLayout(box);
    insets->setContentsMargins(12, 12, 12, 12);
    insets->addWidget(control);
    return new StyledGroup(StyledGroupConfig{{box}});
}

QWidget *chevron()
{
    return new LarkIcon(QStringLiteral("chevron_right_rounded"), 24,
                        &LarkColors::inkSubtle);
}

void openLink(const QString &address)
{
    // An address that does not parse is dropped without a message.
    const QUrl url(address);
    if (!url.isValid())
        return;
    // Not awaited: the opener's answer changes nothing on the page.
    fireAndForget([](QUrl u) -> QCoro::Task<void> {
        // The opener is a local of the coroutine, so it lives until the launch has been answered.
        plugins::UrlOpenerClient opener;
        QCoro::Task<bool> launching = opener.launch(u);
        co_await std::move(launching);
    }(url), QStringLiteral("Open link"));
}

}  // namespace

// ---- accent picker

AccentPicker::AccentPicker(QWidget *parent) : View(parent)
{
    setObjectName(QStringLiteral("accentPicker"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_title = new LarkText;
    column->addWidget(m_title);
    column->addSpacing(12);
    auto *circles = new QWidget;
    auto *wrap = new WrapLayout(circles, 14, 12);
    wrap->setContentsMargins(0, 0, 0, 0);
    // One circle per preset, in the order of the preset list. The member list holds plain widgets,
    // and refresh casts them back to AccentCircle, so nothing else may be appended to it.
    for (const AccentPreset &preset : AccentPreset::all()) {
        auto *circle = new AccentCircle(preset);
        wrap->addWidget(circle);
        m_circles.append(circle);
    }
    column->addWidget(circles);
    connect(&AccentController::preset(), &ChangeNotifier::changed, this, &AccentPicker::refresh);
    refresh();
}

// Compares object names and gives null for an identifier that no preset has.
QWidget *AccentPicker::circle(const QString &id) const
{
    for (QWidget *c : m_circles)
        if (c->objectName() == QStringLiteral("accent-") + id)
            return c;
    return nullptr;
}

// The constructor's refresh may have run outside the tree, where the page's language and theme are
// not yet in scope.
void AccentPicker::firstShown() { refresh(); }

void AccentPicker::scopeChanged(std::type_index scope)
{
    View::scopeChanged(scope);
    refresh();
}

void AccentPicker::refresh()
{
    const QString title = l10n(this).settingsAccentColor();
    if (m_title->text() != title) {
        TextStyle style = themeOf(this).textTheme.titleSmall;
        style.color.reset();
        m_title->setConfig(LarkTextConfig{.spans = {LarkTextSpan{title, style, &LarkColors::ink}}});
    }
    // All circles are refreshed, because one choice changes two of them: the old one loses its
    // ring and the new one gains it.
    for (QWidget *c : m_circles)
        static_cast<AccentCircle *>(c)->refresh();
}

// ---- version footer

VersionFooter::VersionFooter(QWidget *parent) : View(parent)
{
    setObjectName(QStringLiteral("versionFooter"));
    // Reserves a fixed height while there is nothing to show; show() lifts it again.
    setFixedHeight(kEmptyHeight);
}

// Starts loading once at most. The flag is raised before the coroutine runs, and showFixture
// raises it too, so fixed values are not followed by a load.
void VersionFooter::firstShown()
{
    if (m_started)
        return;
    m_started = true;
    fireAndForget(load(), QStringLiteral("Version footer"));
}

QCoro::Task<void> VersionFooter::load()
{
    // The footer may be destroyed during either of the two waits, so it is reached through a
    // guarded pointer once they are over.
    QPointer<VersionFooter> self(this);
    try {
        AppIconService icons;
        QCoro::Task<AppIconTier> asking = icons.current();
        const AppIconTier tier = co_await std::move(asking);
        plugins::PackageInfoClient package;
        QCoro::Task<plugins::PackageInfo> reading = package.fromPlatform();
        const plugins::PackageInfo info = co_await std::move(reading);
        // A fixture may have been shown while the answers were on their way. Its content stays,
        // since show() creates the layout and must not run a second time.
        if (self && !self->m_loaded)
            self->show(tier.id, info.version, info.buildNumber);
    } catch (const std::exception &e) {
        // The footer stays the empty box.
        DebugLogger::appError(QStringLiteral("Version footer unavailable"), QString::fromUtf8(e.what()));
    }
}

// For a footer that is still empty, because show() builds its content from scratch. Given before
// the first show, it keeps the platform from being asked at all.
void VersionFooter::showFixture(const QString &tierId, const QString &version, const QString &build)
{
    m_started = true;
    show(tierId, version, build);
}

void VersionFooter::show(const QString &tierId, const QString &version, const QString &build)
{
    m_loaded = true;
    m_tier = tierId;
    // Version "2.4.0" with build "57" reads "v2.4.0 (57)".
    m_version = QStringLiteral("v") + version + QStringLiteral(" (") + build + QStringLiteral(")");
    // The constructor's fixed height set both the minimum and the maximum, so both have to be
    // released before the content can decide the height.
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // A tier identifier that is not known falls back to the classic icon.
    column->addWidget(new TierIcon(AppIconTier::byId(tierId).value_or(AppIconTier::classic())), 0, Qt::AlignHCenter);
    column->addSpacing(10);
    TextStyle title = themeOf(this).textTheme.titleSmall;
    title.color.reset();
    auto *name = new LarkText(LarkTextConfig{.spans = {LarkTextSpan{QStringLiteral("Larkspan"), title, &LarkColors::ink}},
                                             .alignment = Qt::AlignHCenter});
    name->setObjectName(QStringLiteral("footerName"));
    column->addWidget(name);
    column->addSpacing(2);
    TextStyle small = themeOf(this).textTheme.bodySmall;
    small.color.reset();
    auto *versionText = new LarkText(
        LarkTextConfig{.spans = {LarkTextSpan{m_version, small, &LarkColors::inkMuted}}, .alignment = Qt::AlignHCenter});
    versionText->setObjectName(QStringLiteral("footerVersion"));
    column->addWidget(versionText);
    updateGeometry();
}

// ---- the tab

QString SettingsTab::appSourceAddress()
{
    // The row calls this at the moment of the tap, so an address set after the page was built
    // still takes effect.
    return sourceSetting().value_or(QStringLiteral("https://") + DeepLink::webDomain() + QStringLiteral("/source"));
}

QString SettingsTab::componentsAddress()
{
    return componentsSetting().value_or(QStringLiteral("https://") + DeepLink::webDomain() + QStringLiteral("/fernkit"));
}

// Replaces the default until the process ends: the setters store a value and nothing here removes
// it.
void SettingsTab::setAppSourceAddress(const QString &address) { sourceSetting() = address; }
void SettingsTab::setComponentsAddress(const QString &address) { componentsSetting() = address; }

SettingsTab::SettingsTab(QWidget *parent) : View(parent)
{
    setObjectName(QStringLiteral("settingsTab"));
    // Comes before the connections, because the slots work on the widgets that build creates. The
    // style cubit is not connected here; it depends on the scope, so refreshStyle follows it.
    build();
    connect(&ThemeController::mode(), &ChangeNotifier::changed, this, &SettingsTab::refreshTheme);
    connect(&LocaleController::locale(), &ChangeNotifier::changed, this, &SettingsTab::refreshLanguage);
    connect(&ShellTabsController::showComponents(), &ChangeNotifier::changed, this, &SettingsTab::refreshComponents);
}

// May be null, for instance before the tab has joined the tree; refreshStyle copes with that.
UiStyleCubit *SettingsTab::styleHolder() const { return StateProvider::of<UiStyleCubit>(this); }

void SettingsTab::build()
{
    m_scroll = new PageScrollView(true, kMaxWidth);
    QVBoxLayout *column = m_scroll->column();
    const auto header = [this, column](QString (AppLocalizations::*title)() const) {
        LarkText *text = nullptr;
        column->addWidget(sectionHeader(text));
        // Keeps a pointer to the member function instead of the text, so each run asks the
        // localisations now in scope. The label pointer is captured by value and stays valid after
        // build returns.
        m_relabel.append([this, text, title] { setHeader(text, (l10n(this).*title)()); });
    };
    // A navigation row whose texts follow the language.
    const auto row = [this](const QString &name, const QString &icon, std::function<QString(const AppLocalizations &)> title,
                            std::function<QString(const AppLocalizations &)> subtitle, std::function<void()> onTap,
                            bool link = false) {
        auto *tile = new StyledTile;
        tile->setObjectName(name);
        // The closure owns copies of the row's icon, callbacks and text functions, as the helper's
        // parameters are gone by the time it runs. A row without a subtitle function gets an empty
        // subtitle.
        m_relabel.append([this, tile, icon, title, subtitle, onTap, link] {
            const AppLocalizations &t = l10n(this);
            const QString nextTitle = title(t);
            const QString nextSubtitle = subtitle ? subtitle(t) : QString();
            // Skips rows whose texts are unchanged, which avoids making a new trailing icon on
            // each refresh. The test for a trailing widget makes sure a fresh tile is configured
            // the first time.
            if (tile->config().title == nextTitle && tile->config().subtitle == nextSubtitle && tile->config().trailing)
                return;
            StyledTileConfig c;
            c.icon = icon;
            c.title = nextTitle;
            c.subtitle = nextSubtitle;
            c.trailing = link ? new LarkIcon(QStringLiteral("open_in_new_rounded"), 18, &LarkColors::inkSubtle)
                              : chevron();
            c.onTap = onTap;
            tile->setConfig(c);
        });
        return tile;
    };
    QPointer<SettingsTab> self(this);
    // Wraps a page opener for use as a tap callback. The guarded pointer turns a call after the
    // tab's destruction into nothing, and otherwise the tab is passed on as the context widget.
    const auto opening = [self](auto open) {
        return [self, open] {
            if (self)
                open(self.data());
        };
    };

    // 1. Account.
    header(&AppLocalizations::settingsAccount);
    column->addWidget(new AccountSection);

    // 2-8. Appearance.
    header(&AppLocalizations::settingsAppearance);
    // Created bare: refreshTheme supplies labels, selection and callback. The style segments below
    // are filled by refreshStyle in the same way.
    m_theme = new StyledSegments;
    m_theme->setObjectName(QStringLiteral("themeSegments"));
    column->addWidget(insetGroup(m_theme));
    column->addSpacing(10);
    m_accent = new AccentPicker;
    column->addWidget(insetGroup(m_accent));
    column->addSpacing(10);
    m_style = new StyledSegments;
    m_style->setObjectName(QStringLiteral("styleSegments"));
    column->addWidget(insetGroup(m_style));
    column->addSpacing(10);

    m_language = row(QStringLiteral("languageRow"), QStringLiteral("translate_rounded"),
                     [](const AppLocalizations &t) { return t.settingsLanguage(); },
                     [this](const AppLocalizations &) { return LanguageScreen::currentLabel(this); },
                     opening([](QWidget *w) { fireAndForget([](QWidget *c) -> QCoro::Task<void> {
                         // The page's result is awaited and dropped. The context comes in as a
                         // parameter because the coroutine keeps its parameters, while captures
                         // would be lost with the temporary lambda.
                         QCoro::Task<QVariant> o = LanguageScreen::open(c);
                         co_await std::move(o);
                     }(w), QStringLiteral("Language page")); }));
    StyledTile *appIcon = row(QStringLiteral("appIconRow"), QStringLiteral("apps_rounded"),
                              [](const AppLocalizations &t) { return t.settingsAppIcon(); }, {},
                              opening([](QWidget *w) { fireAndForget([](QWidget *c) -> QCoro::Task<void> {
                                  QCoro::Task<QVariant> o = AppIconScreen::open(c);
                                  co_await std::move(o);
                              }(w), QStringLiteral("App icon page")); }));
    // Not made by the row helper, since it carries a live switch in place of an icon;
    // refreshComponents configures it.
    m_components = new StyledTile;
    m_components->setObjectName(QStringLiteral("componentsRow"));
    column->addWidget(new StyledGroup(StyledGroupConfig{{m_language, appIcon, m_components}}));
    column->addWidget(new DataModeSection);

    // 9. Tools.
    header(&AppLocalizations::settingsTools);
    column->addWidget(new StyledGroup(StyledGroupConfig{{row(
        QStringLiteral("asoRow"), QStringLiteral("fact_check_rounded"), [](const AppLocalizations &t) { return t.asoTitle(); },
        [](const AppLocalizations &t) { return t.asoSubtitle(); },
        opening([](QWidget *w) { fireAndForget([](QWidget *c) -> QCoro::Task<void> {
            QCoro::Task<QVariant> o = AsoVerifyScreen::open(c);
            co_await std::move(o);
        }(w), QStringLiteral("Listing checks")); }))}}));

    // 10-12. Notifications.
    header(&AppLocalizations::settingsNotifications);
    StyledTile *workspaces = row(QStringLiteral("workspacesRow"), QStringLiteral("notifications_active_outlined"),
                                 [](const AppLocalizations &t) { return t.workspacesTitle(); },
                                 [](const AppLocalizations &t) { return t.workspacesSubtitle(); },
                                 opening([](QWidget *w) { fireAndForget(WorkspacesScreen::open(w), QStringLiteral("Workspaces")); }));
    StyledTile *scan = row(QStringLiteral("scanQrRow"), QStringLiteral("qr_code_scanner_rounded"),
                           [](const AppLocalizations &t) { return t.scanQrTitle(); },
                           [](const AppLocalizations &t) { return t.scanQrSubtitle(); },
                           opening([](QWidget *w) { fireAndForget([](QWidget *c) -> QCoro::Task<void> {
                               // The value the scanner page is popped with is not read here, so
                               // pairing changes nothing on this page directly.
                               QCoro::Task<QVariant> o = PairScanScreen::open(c);
                               co_await std::move(o);
                           }(w), QStringLiteral("Scan QR")); }));
    column->addWidget(new StyledGroup(StyledGroupConfig{{workspaces, new TransactionsSettingsTile, scan}}));

    // 13-15. Open source.
    header(&AppLocalizations::settingsOpenSource);
    StyledTile *skills = row(QStringLiteral("skillsRow"), QStringLiteral("auto_awesome_rounded"),
                             [](const AppLocalizations &t) { return t.skillsTitle(); },
                             [](const AppLocalizations &t) { return t.skillsSubtitle(kSkillCount); },
                             opening([](QWidget *w) { fireAndForget(SkillsScreen::open(w), QStringLiteral("Skills")); }));
    // The final true selects the icon for leaving the app instead of the chevron. The callback
    // needs nothing from the tab, so it captures nothing and goes without the opening wrapper.
    StyledTile *source = row(QStringLiteral("appSourceRow"), QStringLiteral("code_rounded"),
                             [](const AppLocalizations &t) { return t.linkAppSource(); }, {},
                             [] { openLink(appSourceAddress()); }, true);
    StyledTile *library = row(QStringLiteral("componentsLinkRow"), QStringLiteral("hub_rounded"),
                              [](const AppLocalizations &t) { return t.linkComponents(); }, {},
                              [] { openLink(componentsAddress()); }, true);
    column->addWidget(new StyledGroup(StyledGroupConfig{{skills, source, library}}));

    // 16. Version.
    column->addSpacing(28);
    m_footer = new VersionFooter;
    column->addWidget(m_footer);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);
    // Runs last, when the closures are all registered and the segments and the components row
    // exist, because it touches each of them.
    refreshTexts();
}

// Built before it joined the tree: the texts, theme and style holder in scope are known now.
void SettingsTab::firstShown()
{
    refreshTexts();
}

void SettingsTab::scopeChanged(std::type_index scope)
{
    View::scopeChanged(scope);
    refreshTexts();
}

// Also covers the controls whose labels are translated but which are not in m_relabel. Each step
// compares before it configures, so repeated calls cost little.
void SettingsTab::refreshTexts()
{
    for (const auto &relabel : m_relabel)
        relabel();
    refreshTheme();
    refreshStyle();
    refreshComponents();
}

void SettingsTab::refreshTheme()
{
    const AppLocalizations &t = l10n(this);
    const QStringList labels{t.themeSystem(), t.themeLight(), t.themeDark()};
    // The index in kModes is the selected segment: system is 0, light 1 and dark 2.
    const int selected = int(kModes.indexOf(ThemeController::mode().value()));
    // Reconfigured only on a change, so a redraw keeps the focus and the thumb where they are.
    if (m_theme->config().labels == labels && m_theme->config().selected == selected)
        return;
    // The index is checked before it is used on the list. The callback stores the mode and leaves
    // the display to the controller's signal, which leads back to this method.
    m_theme->setConfig(StyledSegmentsConfig{labels, selected, [](int i) {
                                                if (i >= 0 && i < kModes.size())
                                                    fireAndForget(ThemeController::set(kModes[i]),
                                                                  QStringLiteral("Theme choice"));
                                            }});
}

// Keeps two links to the cubit in step: m_followed is the one whose signal is connected,
// m_styleTarget the one the segments' callback writes to. Both can change when the tab joins a
// tree or its scope changes.
void SettingsTab::refreshStyle()
{
    UiStyleCubit *holder = styleHolder();
    if (holder != m_followed) {
        // The old cubit is let go first, so its later changes no longer redraw this tab.
        if (m_followed)
            disconnect(m_followed, nullptr, this, nullptr);
        m_followed = holder;
        if (holder)
            connect(holder, &UiStyleCubit::stateChanged, this, &SettingsTab::refreshStyle);
    }
    const AppLocalizations &t = l10n(this);
    // Without a cubit the control shows adaptive, the first segment.
    const UiStyle current = holder ? holder->state() : UiStyle::adaptive;
    const QStringList labels{t.uiStyleAdaptive(), t.uiStyleClassic()};
    const int selected = int(kStyles.indexOf(current));
    // Labels and selection alone would not do. If the page was built without a cubit and then
    // finds one that is also on adaptive, both look unchanged, yet the old callback holds a null
    // pointer and taps would do nothing. Comparing the target forces a new callback.
    if (m_style->config().labels == labels && m_style->config().selected == selected && m_style->config().onChanged
        && m_styleTarget == holder)
        return;
    m_styleTarget = holder;
    // The callback outlives this call, so it holds the cubit through a guarded pointer and ignores
    // taps once the cubit is gone.
    QPointer<UiStyleCubit> cubit(holder);
    m_style->setConfig(StyledSegmentsConfig{labels, selected,
                                            [cubit](int i) {
                                                if (!cubit || i < 0 || i >= kStyles.size())
                                                    return;
                                                // The style is in effect already; a failed write is only logged.
                                                fireAndForget([](QPointer<UiStyleCubit> c, UiStyle s) -> QCoro::Task<void> {
                                                    try {
                                                        if (c)
                                                            co_await c->select(s);
                                                    } catch (const std::exception &e) {
                                                        DebugLogger::appError(QStringLiteral("UI style not stored"),
                                                                              QString::fromUtf8(e.what()));
                                                    }
                                                }(cubit, kStyles[i]), QStringLiteral("UI style choice"));
                                            }});
}

// Follows the locale notifier, which matters most for the language row, as its subtitle names the
// current choice. Rows whose texts stay the same return early.
void SettingsTab::refreshLanguage()
{
    for (const auto &relabel : m_relabel)
        relabel();
}

// Has two paths. While title and subtitle are unchanged, the existing switch is kept and at most
// gets a new value; when the wording changes, the tile is configured anew with a new switch. On
// the first run there is no switch yet, so the second path is taken.
void SettingsTab::refreshComponents()
{
    const AppLocalizations &t = l10n(this);
    const bool on = ShellTabsController::showComponents().value();
    const QString subtitle = t.componentsTabSubtitle(int(FernkitCatalog::items().size()));
    if (m_componentsSwitch && m_components->config().title == t.componentsTabTitle()
        && m_components->config().subtitle == subtitle) {
        // Passes the existing callback on, because a new config replaces the whole of the old one
        // and the switch would otherwise stop storing its value.
        if (m_componentsSwitch->config().value != on)
            m_componentsSwitch->setConfig(StyledSwitchConfig{on, m_componentsSwitch->config().onChanged});
        return;
    }
    // The tap stores the value through the controller, whose change signal calls this method again
    // to bring the switch in line.
    m_componentsSwitch = new StyledSwitch(StyledSwitchConfig{on, [](bool value) {
        fireAndForget(ShellTabsController::setShowComponents(value), QStringLiteral("Components tab"));
    }});
    m_componentsSwitch->setObjectName(QStringLiteral("componentsSwitch"));
    StyledTileConfig c;
    c.icon = QStringLiteral("now_widgets_rounded");
    c.title = t.componentsTabTitle();
    c.subtitle = subtitle;
    c.trailing = m_componentsSwitch;
    m_components->setConfig(c);
}
