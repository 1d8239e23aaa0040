/*
 * Lists the app icon tiers in four groups under a revenue card and switches the icon when an
 * unlocked row is tapped. The constructor builds the widgets once; refresh() writes texts, marks
 * and images from m_revenue and m_current and runs again when either is updated or the scope
 * changes. loadCurrent() and loadRevenue() may finish in any order, or after pick() or
 * pinRevenue() has decided, so flags and a pick counter tell which answer counts. Rows and tiers
 * are matched by index: m_tiles[i] shows AppIconTier::all()[i].
 */
#include "presentation/settings/app_icon_screen.h"

#include "core/design/lark_app_bar.h"
#include "core/design/lark_bar_button.h"
#include "core/design/lark_card.h"
#include "core/design/lark_grouped_section.h"
#include "core/design/lark_icon.h"
#include "core/design/lark_list_tile.h"
#include "core/design/lark_progress_bar.h"
#include "core/design/lark_scaffold.h"
#include "core/design/lark_text.h"
#include "core/design/lark_theme_x.h"
#include "core/design/lark_toast.h"
#include "core/design/theme_data.h"
#include "core/l10n_context.h"
#include "presentation/notifications/format_money.h"
#include "presentation/page/page_scroll_view.h"
#include "toolkit/fire_and_forget.h"
#include "toolkit/navigator.h"
#include "toolkit/overlay_host.h"
#include "toolkit/view_guard.h"

#include <QDebug>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace {
constexpr int kDecodeWidth = 168;
constexpr qreal kImageRadius = 14;
constexpr qreal kLockedOpacity = 0.45;
constexpr int kMarkSize = 24;
const QString kUsd = QStringLiteral("USD");

// The small caps label of the revenue card and the section headers.
TextStyle overlineStyle()
{
    return larkTextStyle(12, 700, 0.8);
}

// Skips the config when text and style are unchanged, so refresh() can call it freely. The colour
// token is not compared, so a view must get the same token on every call, as the callers here do.
// A new view without spans is configured even if its text is empty.
void setText(LarkText *view, const QString &text, const TextStyle &style, QColor LarkColors::*token)
{
    if (view->text() == text && !view->config().spans.isEmpty() && view->config().spans.first().style == style)
        return;
    view->setConfig(LarkTextConfig{.spans = {LarkTextSpan{text, style, token}}});
}

// A tier's image in a rounded square, faded while the tier is locked.
class TierImage : public QWidget {
public:
    TierImage(QImage image, qreal opacity) : m_image(std::move(image)), m_opacity(opacity)
    {
        setFixedSize(AppIconScreen::kImageSize, AppIconScreen::kImageSize);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("appIconImage"));
        setProperty("imageOpacity", opacity);
        setProperty("hasImage", !m_image.isNull());
    }

    QSize sizeHint() const override { return {AppIconScreen::kImageSize, AppIconScreen::kImageSize}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        p.setOpacity(m_opacity);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), kImageRadius, kImageRadius);
        // Opacity and clip are set before either branch, so the plain square for a missing image
        // gets the same corners and fading. drawImage() fills the whole square whatever the
        // image's proportions.
        p.setClipPath(clip);
        if (m_image.isNull())
            p.fillPath(clip, lark(this).fill);
        else
            p.drawImage(QRectF(rect()), m_image);
    }

private:
    QImage m_image;
    qreal m_opacity;
};

QWidget *trailing(const QString &kind)
{
    if (kind == QLatin1String("check")) {
        auto *icon = new LarkIcon(QStringLiteral("check_circle_rounded"), 24, &LarkColors::accent);
        icon->setObjectName(QStringLiteral("appIconCheck"));
        return icon;
    }
    if (kind == QLatin1String("lock")) {
        auto *icon = new LarkIcon(QStringLiteral("lock_rounded"), 20, &LarkColors::inkSubtle);
        icon->setObjectName(QStringLiteral("appIconLock"));
        return icon;
    }
    // Any other kind gets an empty box of the check mark's size, 24, so the texts keep their room
    // when the mark appears or goes.
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("appIconSpace"));
    box->setFixedSize(kMarkSize, kMarkSize);
    return box;
}

// The host that shows the page's messages, taken before any waiting so a message still shows when
// the page has gone by then.
QPointer<QWidget> messageHost(const QWidget *page)
{
    OverlayHost *host = OverlayHost::of(page);
    return host ? host->root() : nullptr;
}
}  // namespace

AppIconScreen::AppIconScreen(engine::BinaryMessenger *messenger, plugins::PreferenceStore *store, QWidget *parent)
    : View(parent), m_service(messenger, store)
{
    setObjectName(QStringLiteral("appIconScreen"));

    LarkAppBarConfig bar;
    bar.leading = LarkBarButton::back(this);
    m_bar = new LarkAppBar(bar);

    m_scroll = new PageScrollView(false, kMaxWidth);
    QVBoxLayout *column = m_scroll->column();

    auto *card = new QWidget;
    auto *inside = new QVBoxLayout(card);
    inside->setContentsMargins(0, 0, 0, 0);
    inside->setSpacing(0);
    m_label = new LarkText;
    m_amount = new LarkText;
    m_amount->setObjectName(QStringLiteral("appIconAmount"));
    m_progress = new LarkProgressBar(LarkProgressBarConfig{.value = 0, .height = 8, .fill = &LarkColors::accent});
    m_progress->setObjectName(QStringLiteral("appIconProgress"));
    m_next = new LarkText;
    m_next->setObjectName(QStringLiteral("appIconNext"));
    m_unavailable = new LarkText;
    m_unavailable->setObjectName(QStringLiteral("appIconUnavailable"));
    m_intro = new LarkText;
    inside->addWidget(m_label);
    inside->addSpacing(6);
    inside->addWidget(m_amount);
    // The bar and the next-tier line come and go together; so does the line that says why not.
    m_nextBox = new QWidget;
    auto *nextColumn = new QVBoxLayout(m_nextBox);
    nextColumn->setContentsMargins(0, 14, 0, 0);
    nextColumn->setSpacing(8);
    nextColumn->addWidget(m_progress);
    nextColumn->addWidget(m_next);
    inside->addWidget(m_nextBox);
    m_unavailableBox = new QWidget;
    auto *unavailableColumn = new QVBoxLayout(m_unavailableBox);
    unavailableColumn->setContentsMargins(0, 10, 0, 0);
    unavailableColumn->addWidget(m_unavailable);
    inside->addWidget(m_unavailableBox);
    inside->addSpacing(12);
    inside->addWidget(m_intro);
    auto *revenueCard = new LarkCard(LarkCardConfig{.child = card, .insets = QMargins(16, 16, 16, 16)});
    revenueCard->setObjectName(QStringLiteral("appIconRevenueCard"));
    column->addWidget(revenueCard);

    // The number of groups must match the four titles that refresh() indexes by header. A tier
    // whose group lies outside 0 to 3 would get no row.
    for (int group = 0; group < 4; ++group) {
        column->addSpacing(24);
        auto *headerBox = new QWidget;
        auto *headerInsets = new QVBoxLayout(headerBox);
        headerInsets->setContentsMargins(4, 0, 4, 8);
        auto *header = new LarkText;
        header->setObjectName(QStringLiteral("appIconGroup%1").arg(group));
        headerInsets->addWidget(header);
        m_groupHeaders.append(header);
        column->addWidget(headerBox);

        QList<QWidget *> rows;
        // Tiles are appended group by group but looked up by position in all(), so that list must
        // be ordered by group. With groups 0, 1, 0 the tiles would be made for tiers 0, 2, 1, and
        // the second tile, placed under group 0, would be filled with the tier of group 1.
        for (const AppIconTier &tier : AppIconTier::all()) {
            if (tier.group != group)
                continue;
            auto *tile = new LarkListTile;
            tile->setObjectName(QStringLiteral("appIcon-") + tier.id);
            m_tiles.append(tile);
            rows.append(tile);
        }
        column->addWidget(new LarkGroupedSection(LarkGroupedSectionConfig{.rows = rows}));
    }

    LarkScaffoldConfig page;
    page.body = m_scroll;
    page.topBar = m_bar;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new LarkScaffold(page));

    refresh();
    fireAndForget(loadCurrent(), QStringLiteral("App icon in use"));
    fireAndForget(loadRevenue(), QStringLiteral("App-icon revenue"));
}

QCoro::Task<QVariant> AppIconScreen::open(QWidget *context)
{
    Navigator *nav = Navigator::of(context);
    if (!nav)
        co_return QVariant();
    QCoro::Task<QVariant> pushing = nav->push(Route::page([] { return new AppIconScreen; }, QStringLiteral("appIcon")));
    co_return co_await std::move(pushing);
}

LarkListTile *AppIconScreen::tile(const QString &id) const
{
    const QList<AppIconTier> &tiers = AppIconTier::all();
    for (int i = 0; i < tiers.size(); ++i)
        if (tiers[i].id == id)
            return m_tiles[i];
    return nullptr;
}

// Revenue that is loading or unavailable counts as 0, which leaves open the classic tier and those
// with no minimum. The bound is inclusive: a tier at 100 opens at exactly 100. The classic tier is
// tested by id, so it is open whatever its minUsd.
bool AppIconScreen::unlocked(const AppIconTier &tier) const
{
    const double usd = m_revenue.status == AppIconRevenue::Status::loaded ? m_revenue.usd : 0;
    return tier.id == AppIconTier::classic().id || usd >= tier.minUsd;
}

// Returns the first tier in list order above the revenue, which is the nearest one only if the
// list rises by minUsd. With minimums 0, 100 and 1000, a revenue of 100 gives the tier at 1000.
// Empty when no minimum lies above the revenue.
std::optional<AppIconTier> AppIconScreen::nextTier() const
{
    const double usd = m_revenue.status == AppIconRevenue::Status::loaded ? m_revenue.usd : 0;
    for (const AppIconTier &tier : AppIconTier::all())
        if (tier.minUsd > usd)
            return tier;
    return std::nullopt;
}

bool AppIconScreen::showsNextTier() const
{
    // isHidden() tells what setVisible() last asked for; isVisible() would be false as long as the
    // page itself is not on screen.
    return !m_nextBox->isHidden();
}

void AppIconScreen::pinRevenue(AppIconRevenue revenue)
{
    // Makes a loadRevenue() that is still waiting drop its answer instead of overwriting the
    // pinned value.
    m_revenuePinned = true;
    m_revenue = revenue;
    refresh();
}

QCoro::Task<void> AppIconScreen::loadCurrent()
{
    ViewGuard alive(this);
    QCoro::Task<AppIconTier> asking = m_service.current();
    const AppIconTier tier = co_await std::move(asking);
    // A switch made on this page meanwhile knows better than the first answer.
    if (!alive || m_picked)
        co_return;
    m_current = tier;
    refresh();
}

QCoro::Task<void> AppIconScreen::loadRevenue()
{
    ViewGuard alive(this);
    QCoro::Task<std::optional<double>> computing = m_service.revenueUsd();
    const std::optional<double> usd = co_await std::move(computing);
    if (!alive || m_revenuePinned)
        co_return;
    // No answer becomes unavailable rather than 0: both unlock the same tiers, but the card can
    // then say that the amount is unknown.
    m_revenue = usd ? AppIconRevenue::loaded(*usd) : AppIconRevenue::unavailable();
    refresh();
}

// The tier comes by value because the coroutine must own it across the wait. A locked tier ends in
// a message naming its minimum and does not reach the service.
QCoro::Task<void> AppIconScreen::pick(AppIconTier tier)
{
    const QPointer<QWidget> host = messageHost(this);
    if (!unlocked(tier)) {
        LarkToast::show(host, l10n(this).appIconUnlockAt(formatMoney(tier.minUsd, kUsd)), LarkToastType::info);
        co_return;
    }
    // Looked up before the wait, because the error is shown even if the page has gone and can no
    // longer be asked for its texts.
    const QString unsupported = l10n(this).appIconUnsupported();
    // Two quick taps give tickets 1 and 2. When the first switch ends, m_lastPick is 2, so it
    // leaves m_current alone and the second one marks its row.
    const int ticket = ++m_lastPick;
    ViewGuard alive(this);
    bool switched = true;
    try {
        QCoro::Task<void> selecting = m_service.select(tier);
        co_await std::move(selecting);
    } catch (const std::exception &e) {
        qInfo().noquote() << "App icon switch failed:" << e.what();
        switched = false;
    }
    if (!switched) {
        LarkToast::show(host, unsupported, LarkToastType::error);
        co_return;
    }
    if (!alive || ticket != m_lastPick)
        co_return;
    // Set only after a switch that worked, so after a failed one loadCurrent() may still fill in
    // the icon in use.
    m_picked = true;
    m_current = tier;
    refresh();
}

// Built before it joined the tree: the texts and theme in scope are known now.
void AppIconScreen::firstShown()
{
    refresh();
}

void AppIconScreen::scopeChanged(std::type_index scope)
{
    View::scopeChanged(scope);
    refresh();
}

void AppIconScreen::refresh()
{
    const AppLocalizations &t = l10n(this);
    LarkAppBarConfig bar = m_bar->config();
    if (bar.title != t.settingsAppIcon()) {
        bar.title = t.settingsAppIcon();
        m_bar->setConfig(bar);
    }
    const QList<QString> groups{t.appIconGroup0(), t.appIconGroup1(), t.appIconGroup2(), t.appIconGroup3()};
    for (int i = 0; i < m_groupHeaders.size(); ++i)
        setText(m_groupHeaders[i], groups[i].toUpper(), overlineStyle(), &LarkColors::inkSubtle);
    refreshCard();
    refreshTiles();
}

void AppIconScreen::refreshCard()
{
    const AppLocalizations &t = l10n(this);
    setText(m_label, t.appIconRevenue().toUpper(), overlineStyle(), &LarkColors::inkSubtle);

    TextStyle headline = themeOf(this).textTheme.headlineMedium;
    // Clears the colour the theme's style may carry, so that the ink token passed below decides.
    headline.color.reset();
    QString amount;
    switch (m_revenue.status) {
    case AppIconRevenue::Status::loading:
        amount = QStringLiteral("…");
        break;
    case AppIconRevenue::Status::loaded:
        amount = formatMoney(m_revenue.usd, kUsd);
        break;
    case AppIconRevenue::Status::unavailable:
        amount = QStringLiteral("—");
        break;
    }
    setText(m_amount, amount, headline, &LarkColors::ink);

    const TextStyle muted = larkTextStyle(13);
    const std::optional<AppIconTier> next = nextTier();
    const bool showNext = m_revenue.status == AppIconRevenue::Status::loaded && next;
    m_nextBox->setVisible(showNext);
    if (showNext) {
        // With 250 earned and the next tier at 1000 the bar stands at 0.25 and the line names the
        // missing 750. nextTier() gives a minimum above the revenue, so for a revenue of 0 or more
        // the divisor is above 0.
        m_progress->setConfig(LarkProgressBarConfig{
            .value = std::clamp(m_revenue.usd / next->minUsd, 0.0, 1.0), .height = 8, .fill = &LarkColors::accent});
        setText(m_next, t.appIconNext(next->name(t), formatMoney(next->minUsd - m_revenue.usd, kUsd)), muted,
                &LarkColors::inkMuted);
    }
    const bool unavailable = m_revenue.status == AppIconRevenue::Status::unavailable;
    m_unavailableBox->setVisible(unavailable);
    if (unavailable)
        setText(m_unavailable, t.appIconRevenueUnavailable(), larkTextStyle(13, 400, {}, 1.4), &LarkColors::inkMuted);
    setText(m_intro, t.appIconIntro(), larkTextStyle(13, 400, {}, 1.4), &LarkColors::inkMuted);
}

// Caches by asset path. A failed load is kept too, as a null image, so later redraws do not try it
// again and TierImage draws its plain square. The height follows the image's proportions.
QImage AppIconScreen::image(const QString &asset)
{
    auto it = m_images.constFind(asset);
    if (it != m_images.constEnd())
        return *it;
    QImage decoded(QStringLiteral(":/") + asset);
    if (!decoded.isNull())
        decoded = decoded.scaledToWidth(kDecodeWidth, Qt::SmoothTransformation);
    m_images.insert(asset, decoded);
    return decoded;
}

void AppIconScreen::refreshTiles()
{
    const AppLocalizations &t = l10n(this);
    const QList<AppIconTier> &tiers = AppIconTier::all();
    for (int i = 0; i < tiers.size(); ++i) {
        const AppIconTier tier = tiers[i];
        const bool open = unlocked(tier);
        QString subtitle;
        if (tier.id == AppIconTier::classic().id)
            subtitle = t.appIconAlways();
        else if (tier.minUsd != 0)
            subtitle = t.appIconUnlockAt(formatMoney(tier.minUsd, kUsd));
        else
            subtitle = t.appIconFromStart();
        // The icon in use gets the check even while its tier counts as locked, for example a tier
        // at 100 before the revenue has loaded; its picture is faded all the same.
        const QString mark = tier.id == m_current.id ? QStringLiteral("check")
                             : open                  ? QStringLiteral("space")
                                                     : QStringLiteral("lock");
        const QString title = tier.name(t);
        // A row is reconfigured only when what it shows changed, so a redraw keeps the focused row.
        const QString shown = title + u'\n' + subtitle + u'\n' + mark + (open ? u'1' : u'0');
        // The open flag is part of the compared text because the mark can hide it: for the icon in
        // use the mark stays "check" when the revenue arrives, and only the last character, going
        // from 0 to 1, gets the row its unfaded picture.
        LarkListTile *row = m_tiles[i];
        if (m_shown.value(row) == shown)
            continue;
        m_shown.insert(row, shown);
        LarkListTileConfig c;
        c.title = title;
        c.subtitle = subtitle;
        c.leading = new TierImage(image(tier.asset()), open ? 1.0 : kLockedOpacity);
        c.trailing = trailing(mark);
        // Locked rows get the handler too, so a tap can say what unlocks them. pick() tests the
        // lock at tap time, so the handler need not change with the revenue.
        c.onTap = [this, tier] { fireAndForget(pick(tier), QStringLiteral("App icon choice")); };
        row->setConfig(c);
    }
}
