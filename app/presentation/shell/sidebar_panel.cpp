/*
 * Builds the sidebar as one column: a strip with the drag area and hide button, the brand, the
 * search field and a scrolling navigation list. The list is rebuilt only when something that
 * decides its rows changes; a mere change of tab updates the existing rows. Insets and texts come
 * from the surrounding scopes, so they are applied at construction, again on a new parent or a
 * show, and whenever their scope changes.
 */
#include "presentation/shell/sidebar_panel.h"

#include "core/design/lark_theme_x.h"
#include "core/design/thin_scroll_bar.h"
#include "core/l10n_context.h"
#include "data/services/gcloud/process_host.h"
#include "core/design/desktop_chrome.h"
#include "presentation/shell/sidebar_brand.h"
#include "presentation/shell/sidebar_glyph.h"
#include "presentation/shell/sidebar_nav_item.h"
#include "presentation/shell/sidebar_search.h"
#include "presentation/page/toolbar_button.h"
#include "presentation/page/window_drag_area.h"
#include "toolkit/scope.h"
#include "toolkit/screen_metrics.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// An upper-case section heading of the navigation list.
class SectionLabel : public QWidget {
public:
    explicit SectionLabel(QString text) : m_text(std::move(text))
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // 20 above the text, 13 for the line (10 times 1.3, rounded up) and 6 below give 39. The
        // paint code relies on the same 20 and line height.
        setFixedHeight(20 + lineHeight() + 6);
        setAccessibleName(m_text);
    }

    QString text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setFont(labelFont());
        p.setPen(lark(this).inkSubtle);
        const QRectF r(12, 20, width() - 24, lineHeight());
        p.drawText(r, Qt::AlignVCenter | (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft),
                   QFontMetricsF(labelFont()).elidedText(m_text.toUpper(), Qt::ElideRight, r.width()));
    }

private:
    // Used for both drawing and eliding, so the measured width includes the letter spacing.
    QFont labelFont() const
    {
        QFont f = font();
        f.setPixelSize(10);
        f.setWeight(QFont::Bold);
        f.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
        return f;
    }
    int lineHeight() const { return int(std::ceil(10 * 1.3)); }

    QString m_text;
};

}  // namespace

Sidebar::Sidebar(SidebarConfig config, QWidget *parent) : View(parent), m_config(std::move(config))
{
    m_column = new QVBoxLayout(this);
    m_column->setSpacing(0);

    auto *strip = new QWidget;
    strip->setFixedHeight(kStripHeight);
    auto *stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(0, 0, 0, 0);
    stripRow->setSpacing(0);
    m_drag = new WindowDragArea;
    m_hide = new ToolbarButton(QString(), [this] {
        // Called through a copy, because toggling may lead to setConfig, which would replace the
        // stored function while it is running.
        const std::function<void()> toggle = m_config.toggleSidebar;
        if (toggle)
            toggle();
    }, QString(), new SidebarGlyph(true));
    stripRow->addWidget(m_drag, 1);
    stripRow->addWidget(m_hide, 0, Qt::AlignVCenter);
    m_column->addWidget(strip);

    m_brand = new Brand;
    m_column->addWidget(m_brand);
    m_column->addSpacing(16);

    // The two callbacks look into the current configuration when called, so functions replaced by
    // setConfig take effect without a new search field.
    m_search = new SidebarSearch(SidebarSearchConfig{m_config.controller, m_config.searching,
                                                     [this] {
                                                         if (m_config.startSearch)
                                                             m_config.startSearch();
                                                     },
                                                     [this] {
                                                         if (m_config.leaveSearch)
                                                             m_config.leaveSearch();
                                                     }});
    m_column->addWidget(m_search);

    m_scroll = new QScrollArea;
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ThinScrollBar::install(m_scroll);
    // The sidebar's own fill shows through the list.
    QPalette clear = m_scroll->palette();
    clear.setColor(QPalette::Window, Qt::transparent);
    clear.setColor(QPalette::Base, Qt::transparent);
    m_scroll->setPalette(clear);
    m_scroll->viewport()->setPalette(clear);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setAutoFillBackground(false);
    m_column->addWidget(m_scroll, 1);

    applyInsets();
    applyTexts();
    rebuildList();
}

void Sidebar::setConfig(SidebarConfig config)
{
    // Stored first, because the steps below read it. When the list is rebuilt its rows already
    // carry the new selection, and applySelection finds nothing left to change.
    m_config = std::move(config);
    m_search->setSearching(m_config.searching);
    rebuildList();
    applySelection();
}

QString Sidebar::listSignature() const
{
    // Joins whatever decides which rows exist and what they show, for example en|1|12|40|1. The
    // selection is left out on purpose: rebuilding for it would replace the rows and lose their
    // background fade.
    return QStringList{l10n(this).localeName(), QString::number(m_config.showComponents),
                       QString::number(m_config.recipeCount), QString::number(m_config.componentCount),
                       QString::number(ProcessHost::canRun())}
        .join(QLatin1Char('|'));
}

void Sidebar::applySelection()
{
    for (int tab = 0; tab < m_tabRows.size(); ++tab) {
        NavItem *row = m_tabRows.at(tab);
        // Skips the empty place of a hidden tab and rows already in the right state. Going from
        // tab 0 to tab 2 touches just those two rows; a selection of -1 clears the inked one.
        if (!row || row->isSelected() == (m_config.selected == tab))
            continue;
        NavItemConfig c = row->config();
        c.selected = m_config.selected == tab;
        row->setConfig(std::move(c));
    }
}

void Sidebar::rebuildList()
{
    const QString signature = listSignature();
    // Makes repeated calls cheap: every show and setConfig comes through here, and an unchanged
    // signature keeps the rows and the scroll position.
    if (m_list && signature == m_listed)
        return;
    m_listed = signature;
    // One place per tab number. Place 1 stays null while Components is hidden, so Store and
    // Settings keep the numbers 2 and 3 that select reports.
    m_tabRows = QList<QPointer<NavItem>>(4);
    const AppLocalizations &t = l10n(this);
    auto *list = new QWidget;
    list->setAutoFillBackground(false);
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    bool firstInSection = true;
    auto section = [&](const QString &label) {
        rows->addWidget(new SectionLabel(label));
        firstInSection = true;
    };
    auto row = [&](const QString &icon, const QString &label, std::function<void()> tap, std::optional<int> count,
                   bool selected) {
        // The gap of 2 goes between neighbouring rows, not between a heading and its first row.
        if (!firstInSection)
            rows->addSpacing(2);
        firstInSection = false;
        auto *item = new NavItem(NavItemConfig{icon, label, std::move(tap), count, selected});
        rows->addWidget(item);
        return item;
    };
    auto call = [](const std::function<void()> &f) {
        // Holds a copy of the function from when the row was built, so a different one set later
        // reaches the row only with the next rebuild. The tab rows differ: they look up select at
        // the tap.
        return [f] {
            if (f)
                f();
        };
    };
    auto select = [this](int tab) {
        return [this, tab] {
            const std::function<void(int)> s = m_config.select;
            if (s)
                s(tab);
        };
    };
    const int sel = m_config.selected;

    section(t.navBrowse());
    m_tabRows[0] = row(QStringLiteral("home"), t.tabHome(), select(0), m_config.recipeCount, sel == 0);
    if (m_config.showComponents)
        m_tabRows[1] =
            row(QStringLiteral("grid_view"), t.tabComponents(), select(1), m_config.componentCount, sel == 1);
    m_tabRows[2] = row(QStringLiteral("storefront"), t.tabStore(), select(2), std::nullopt, sel == 2);
    m_tabRows[3] = row(QStringLiteral("settings"), t.tabSettings(), select(3), std::nullopt, sel == 3);

    section(t.navLibrary());
    row(QStringLiteral("auto_awesome"), t.navAiSkills(), call(m_config.openSkills), kSkillCount, false);
    row(QStringLiteral("fitness_center"), t.navFitnessFlow(), call(m_config.openFitnessFlow), std::nullopt, false);
    row(QStringLiteral("checklist"), t.asoTitle(), call(m_config.openListingChecks), std::nullopt, false);

    section(t.navWorkspace());
    row(QStringLiteral("notifications_active_outlined"), t.navSalesAlerts(), call(m_config.openSalesAlerts), std::nullopt, false);
    if (ProcessHost::canRun())
        row(QStringLiteral("terminal"), t.navGcloudTerminal(), call(m_config.openTerminal), std::nullopt, false);
    // Takes up the spare height when the list is shorter than the viewport, keeping the rows
    // together at the top.
    rows->addStretch(1);

    // A row may be the one being tapped right now: the old list goes once the event is done.
    if (QWidget *old = m_scroll->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    // setWidget deletes the widget the scroll area still holds, so the old list has to be taken
    // out before this call.
    m_scroll->setWidget(list);
    m_list = list;
}

QList<NavItem *> Sidebar::items() const
{
    return m_list ? m_list->findChildren<NavItem *>() : QList<NavItem *>();
}

NavItem *Sidebar::item(const QString &label) const
{
    // Compares with the label as currently translated and returns the first match, so a lookup
    // must use the text of the language in effect.
    for (NavItem *i : items())
        if (i->config().label == label)
            return i;
    return nullptr;
}

QStringList Sidebar::sectionLabels() const
{
    // SectionLabel has no Q_OBJECT, so findChildren cannot select it by type; the widgets are
    // sorted out with dynamic_cast instead.
    QStringList out;
    if (m_list)
        for (QWidget *w : m_list->findChildren<QWidget *>())
            if (auto *s = dynamic_cast<SectionLabel *>(w))
                out << s->text();
    return out;
}

void Sidebar::applyInsets()
{
    const QMarginsF safe = ScreenMetrics::of(this).padding;
    // The safe insets are added to the sidebar's own margins: a left inset of 20 gives 32 and a
    // bottom inset of 34 gives 50. The right side borders the content and stays at 12.
    m_column->setContentsMargins(int(std::lround(safe.left())) + 12, int(std::lround(safe.top())), 12,
                                 int(std::lround(safe.bottom())) + 16);
}

void Sidebar::applyTexts()
{
    m_hide->setTooltip(l10n(this).shellHideSidebar(DesktopChrome::shortcut(QStringLiteral("\\"))));
}

void Sidebar::scopeChanged(std::type_index scope)
{
    if (Scope<ScreenMetrics>::concerns(scope)) {
        applyInsets();
    } else if (Scope<L10nContext>::concerns(scope)) {
        applyTexts();
        rebuildList();
    }
    View::scopeChanged(scope);
}

bool Sidebar::event(QEvent *event)
{
    // A new parent can bring other scopes, so insets and tooltip are refreshed at once; the rows
    // wait for the show event or a language change.
    if (event->type() == QEvent::ParentChange) {
        applyInsets();
        applyTexts();
    } else if (event->type() == QEvent::Show) {
        // Built before it joined the window: the texts in scope are known once it shows.
        applyInsets();
        applyTexts();
        rebuildList();
    }
    return View::event(event);
}

void Sidebar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const LarkColors c = lark(this);
    QColor bg = c.fill;
    bg.setAlphaF(0.55);
    p.fillRect(rect(), bg);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // A line one pixel wide along the edge towards the content, which is the left edge in
    // right-to-left text.
    p.fillRect(QRectF(rtl ? 0 : width() - 1, 0, 1, height()), c.line);
}
