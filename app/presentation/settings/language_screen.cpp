/*
 * Builds one tile for the system choice and one per supported language, then redraws them in
 * place. A tap goes through choose() to LocaleController, whose changed signal runs refresh(), and
 * that moves the check mark; the tap itself changes nothing on the page. m_languages[i] stands for
 * options()[i], a pairing made in the constructor that markedTile() and refresh() both rely on. A
 * pinned choice replaces the controller's value for the mark only.
 */
#include "presentation/settings/language_screen.h"

#include "core/design/lark_app_bar.h"
#include "core/design/lark_bar_button.h"
#include "core/design/lark_grouped_section.h"
#include "core/design/lark_icon.h"
#include "core/design/lark_list_tile.h"
#include "core/design/lark_scaffold.h"
#include "core/design/lark_text.h"
#include "core/l10n_context.h"
#include "core/locale_controller.h"
#include "presentation/page/page_scroll_view.h"
#include "toolkit/fire_and_forget.h"
#include "toolkit/navigator.h"

#include <QVBoxLayout>

namespace {
constexpr qreal kMaxWidth = 760;
// Must equal the icon size of the check in mark(), or titles on marked and unmarked rows would
// have different room.
constexpr int kMarkWidth = 24;

// The check on the chosen row; an empty box of the same width elsewhere, so the titles line up.
QWidget *mark(bool chosen)
{
    if (chosen) {
        auto *check = new LarkIcon(QStringLiteral("check_rounded"), 24, &LarkColors::accent);
        check->setObjectName(QStringLiteral("languageCheck"));
        return check;
    }
    auto *box = new QWidget;
    box->setFixedSize(kMarkWidth, kMarkWidth);
    return box;
}

// An empty locale means following the system. The call returns without waiting for the change to
// be stored or applied.
void choose(std::optional<Locale> locale)
{
    fireAndForget(LocaleController::set(std::move(locale)), QStringLiteral("Language choice"));
}
}  // namespace

LanguageScreen::LanguageScreen(QWidget *parent) : View(parent)
{
    setObjectName(QStringLiteral("languageScreen"));

    LarkAppBarConfig bar;
    bar.leading = LarkBarButton::back(this);
    m_bar = new LarkAppBar(bar);

    m_scroll = new PageScrollView(false, kMaxWidth);
    QVBoxLayout *column = m_scroll->column();

    auto *subtitleBox = new QWidget;
    auto *subtitleInsets = new QVBoxLayout(subtitleBox);
    subtitleInsets->setContentsMargins(4, 0, 4, 12);
    m_subtitle = new LarkText;
    m_subtitle->setObjectName(QStringLiteral("languageSubtitle"));
    subtitleInsets->addWidget(m_subtitle);
    column->addWidget(subtitleBox);

    m_system = new LarkListTile;
    m_system->setObjectName(QStringLiteral("languageSystem"));
    column->addWidget(new LarkGroupedSection(LarkGroupedSectionConfig{.rows = {m_system}}));
    column->addSpacing(12);

    QList<QWidget *> rows;
    // Each tile goes into both lists: rows fills the section, m_languages is indexed by option
    // later. The options must keep their order and number while the page lives.
    for (const LanguageOption &option : LocaleController::options()) {
        auto *tile = new LarkListTile;
        tile->setObjectName(QStringLiteral("language-") + option.locale.toLanguageTag());
        m_languages.append(tile);
        rows.append(tile);
    }
    column->addWidget(new LarkGroupedSection(LarkGroupedSectionConfig{.rows = rows}));

    LarkScaffoldConfig page;
    page.body = m_scroll;
    page.topBar = m_bar;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new LarkScaffold(page));

    connect(&LocaleController::locale(), &ChangeNotifier::changed, this, &LanguageScreen::refresh);
    refresh();
}

QCoro::Task<QVariant> LanguageScreen::open(QWidget *context)
{
    Navigator *nav = Navigator::of(context);
    if (!nav)
        co_return QVariant();
    QCoro::Task<QVariant> pushing = nav->push(Route::page([] { return new LanguageScreen; }, QStringLiteral("language")));
    co_return co_await std::move(pushing);
}

// Reads the controller directly, so a choice pinned on an open page does not show here.
QString LanguageScreen::currentLabel(const QWidget *context)
{
    const std::optional<Locale> &chosen = LocaleController::locale().value();
    if (!chosen)
        return l10n(context).languageSystem();
    return LocaleController::nativeName(*chosen).value_or(chosen->toLanguageTag());
}

std::optional<Locale> LanguageScreen::choice() const
{
    // The outer optional says whether a choice is pinned, the inner one which: a pinned empty
    // locale marks the system row, while no pin at all falls through to the controller.
    return m_pinned ? *m_pinned : LocaleController::locale().value();
}

void LanguageScreen::pinChoice(std::optional<Locale> chosen)
{
    m_pinned = std::move(chosen);
    // Only the controller's signal is cut. Scope changes still run refresh(), so a pinned page
    // keeps following the texts, and choice() keeps the mark where it was pinned.
    disconnect(&LocaleController::locale(), nullptr, this, nullptr);
    refresh();
}

LarkListTile *LanguageScreen::markedTile() const
{
    const std::optional<Locale> chosen = choice();
    if (!chosen)
        return m_system;
    const QList<LanguageOption> &options = LocaleController::options();
    for (int i = 0; i < options.size(); ++i)
        if (options[i].locale == *chosen)
            return m_languages[i];
    // The chosen locale is not among the options: no tile equals null, so refresh() leaves every
    // row without a check.
    return nullptr;
}

// Built before it joined the tree: the texts in scope are known now.
void LanguageScreen::firstShown()
{
    refresh();
}

void LanguageScreen::scopeChanged(std::type_index scope)
{
    View::scopeChanged(scope);
    refresh();
}

void LanguageScreen::refresh()
{
    const AppLocalizations &t = l10n(this);
    LarkAppBarConfig bar = m_bar->config();
    if (bar.title != t.languageTitle()) {
        bar.title = t.languageTitle();
        m_bar->setConfig(bar);
    }
    if (m_subtitle->text() != t.languageSubtitle())
        m_subtitle->setConfig(LarkTextConfig{
            .spans = {LarkTextSpan{t.languageSubtitle(), larkTextStyle(14, 400, {}, 1.4), &LarkColors::inkMuted}}});

    LarkListTile *marked = markedTile();
    // A row is reconfigured only when what it shows changed, so a redraw keeps the focused row.
    auto show = [marked](LarkListTile *tile, const QString &title, const QString &subtitle, const QString &icon,
                         std::function<void()> onTap) {
        const bool chosen = tile == marked;
        // The mark shown now is recognised by the object name that mark() gives the check;
        // changing the name in one place only would break this test.
        const bool wasChosen = tile->config().trailing && tile->config().trailing->objectName() == QLatin1String("languageCheck");
        // A tile without a trailing widget has not been filled yet and always goes on. When the
        // choice moves from one language to another, the old row was chosen and the new one was
        // not, so those two are rebuilt while the other language rows return here. The tap handler
        // is not compared: a skipped row keeps its earlier one, which sets the same locale.
        if (tile->config().title == title && tile->config().subtitle == subtitle && tile->config().trailing
            && chosen == wasChosen)
            return;
        LarkListTileConfig c;
        c.title = title;
        c.subtitle = subtitle;
        c.leading = icon.isEmpty() ? nullptr : new LarkIcon(icon, 24, &LarkColors::ink);
        c.trailing = mark(chosen);
        c.onTap = std::move(onTap);
        tile->setConfig(c);
    };
    show(m_system, t.languageSystem(), QString(), QStringLiteral("computer_rounded"), [] { choose(std::nullopt); });
    const QList<LanguageOption> &options = LocaleController::options();
    for (int i = 0; i < options.size(); ++i) {
        // Copied so that the tap handler owns its locale and holds no reference into the options
        // list.
        const Locale locale = options[i].locale;
        show(m_languages[i], options[i].nativeName, locale.toLanguageTag(), QString(), [locale] { choose(locale); });
    }
}
