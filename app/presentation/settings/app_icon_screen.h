#pragma once
// The app-icon page: the developer's net revenue, how far it is to the next tier, and the nine icon
// tiers in four sections; tapping an unlocked tier switches the application icon. Each opening asks
// the icon channel and recomputes the revenue; nothing is kept between visits.

#include "data/models/app_icon_tier.h"
#include "data/services/app_icon_service.h"
#include "toolkit/view.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QVariant>
#include <optional>
#include <qcoro/qcorotask.h>

class LarkAppBar;
class LarkListTile;
class LarkProgressBar;
class LarkText;
class PageScrollView;

// What the revenue card shows: still loading, an amount, or that the revenue could not be read.
struct AppIconRevenue {
    enum class Status { loading, loaded, unavailable };
    Status status = Status::loading;
    double usd = 0;

    bool operator==(const AppIconRevenue &) const = default;
    static AppIconRevenue loading() { return {}; }
    static AppIconRevenue loaded(double usd) { return {Status::loaded, usd}; }
    static AppIconRevenue unavailable() { return {Status::unavailable, 0}; }
};

class AppIconScreen : public View {
    Q_OBJECT
public:
    static constexpr qreal kMaxWidth = 760;
    static constexpr int kImageSize = 56;

    // Without a messenger or store, the service uses the engine's and the app-wide ones.
    explicit AppIconScreen(engine::BinaryMessenger *messenger = nullptr, plugins::PreferenceStore *store = nullptr,
                           QWidget *parent = nullptr);

    // Pushes the page on the nearest navigator; completes when it is popped (at once, empty, when
    // the context has no navigator).
    static QCoro::Task<QVariant> open(QWidget *context);

    const AppIconTier &current() const { return m_current; }
    const AppIconRevenue &revenue() const { return m_revenue; }
    // Unlocked by the revenue (0 until it is known), or the primary icon.
    bool unlocked(const AppIconTier &tier) const;
    // The first tier above the revenue (0 until it is known); none from the last tier's threshold on.
    std::optional<AppIconTier> nextTier() const;

    // The gallery's and tests' fixed look: shows this revenue and drops what the load brings.
    void pinRevenue(AppIconRevenue revenue);

    LarkAppBar *appBar() const { return m_bar; }
    PageScrollView *scrollView() const { return m_scroll; }
    LarkText *amountText() const { return m_amount; }
    LarkProgressBar *progressBar() const { return m_progress; }
    // Whether the bar and the next-tier line are part of the card now.
    bool showsNextTier() const;
    LarkText *nextText() const { return m_next; }
    LarkText *unavailableText() const { return m_unavailable; }
    // In table order.
    const QList<LarkListTile *> &tiles() const { return m_tiles; }
    LarkListTile *tile(const QString &id) const;

protected:
    void firstShown() override;
    void scopeChanged(std::type_index scope) override;

private:
    QCoro::Task<void> loadCurrent();
    QCoro::Task<void> loadRevenue();
    QCoro::Task<void> pick(AppIconTier tier);
    void refresh();
    void refreshCard();
    void refreshTiles();
    QImage image(const QString &asset);

    AppIconService m_service;
    AppIconTier m_current = AppIconTier::classic();
    AppIconRevenue m_revenue;
    bool m_revenuePinned = false;
    // Taps are numbered; only the latest one's completion sets the tier in use.
    int m_lastPick = 0;
    bool m_picked = false;

    LarkAppBar *m_bar = nullptr;
    PageScrollView *m_scroll = nullptr;
    LarkText *m_label = nullptr;
    LarkText *m_amount = nullptr;
    LarkProgressBar *m_progress = nullptr;
    LarkText *m_next = nullptr;
    LarkText *m_unavailable = nullptr;
    QWidget *m_nextBox = nullptr;
    QWidget *m_unavailableBox = nullptr;
    LarkText *m_intro = nullptr;
    QList<LarkText *> m_groupHeaders;
    QList<LarkListTile *> m_tiles;
    QHash<LarkListTile *, QString> m_shown;  // what each tile shows now, to skip unchanged rows
    QHash<QString, QImage> m_images;
};
