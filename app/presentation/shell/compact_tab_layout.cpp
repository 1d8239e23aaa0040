/*
 * Keeps a title, a bell, a bottom bar and an optional search row in step with the shell's state,
 * leaving the arrangement and colours to derived layouts. A tap on the bar goes through choose()
 * to the shell, whose state change comes back through follow() and refresh(), so the shell stays
 * the one source of the selection. The body is only borrowed: it is placed in m_bodyColumn and
 * handed back on destruction. A derived constructor sets m_bodyColumn and builds its bars before
 * it calls setUp().
 */
#include "presentation/shell/compact_tab_layout.h"

#include "core/design/lark_search_field.h"
#include "core/l10n_context.h"
#include "presentation/notifications/notifications_screen.h"
#include "presentation/shell/app_shell.h"
#include "core/design/desktop_chrome.h"
#include "presentation/shell/shell_tab_bar.h"
#include "presentation/shell/tab_titles.h"
#include "toolkit/fire_and_forget.h"

#include <QBoxLayout>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

CompactTabLayout::CompactTabLayout(AppShell *shell, QWidget *parent) : View(parent), m_shell(shell)
{
    // Focus comes back here when search ends, never nowhere.
    setFocusPolicy(Qt::ClickFocus);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("title"));
    // Shows a title literally, even if it contains something that looks like markup.
    m_title->setTextFormat(Qt::PlainText);
    m_bar = new ShellTabBar(this);
    m_bell = new QToolButton(this);
    m_bell->setObjectName(QStringLiteral("bell"));
    m_bell->setAutoRaise(true);
    connect(m_bell, &QToolButton::clicked, this,
            [this] { fireAndForget(NotificationsScreen::open(this), QStringLiteral("Notifications")); });
    connect(m_bar, &ShellTabBar::chosen, this, &CompactTabLayout::choose);
}

// Qt deletes child widgets with their parent, so a body still inside this layout would be
// destroyed along with it. One that has already moved elsewhere is left alone.
CompactTabLayout::~CompactTabLayout()
{
    // The body belongs to the shell; give it back before the children go.
    if (QWidget *body = m_shell->body(); body && isAncestorOf(body)) {
        body->hide();
        body->setParent(m_shell);
    }
}

// Not part of the base constructor, because makeSearchRow() is pure virtual and cannot be reached
// until the derived constructor runs. The signals report only later changes, so the present search
// mode, body and state are applied by hand here.
void CompactTabLayout::setUp()
{
    connect(m_shell->shellCubit(), &ShellCubit::stateChanged, this, &CompactTabLayout::follow);
    connect(m_shell, &AppShell::bodyChanged, this, [this](QWidget *body) { placeBody(body); });
    if (m_shell->searching())
        searchChanged(true);
    placeBody(m_shell->body());
    refresh();
}

void CompactTabLayout::scopeChanged(std::type_index scope)
{
    View::scopeChanged(scope);
    restyle();
}

void CompactTabLayout::firstShown()
{
    View::firstShown();
    // Pushed pages fill the window from its very corner now: their bars make room for its buttons.
    if (QWidget *win = window())
        win->setProperty(DesktopChrome::kWindowButtonsProperty, true);
    restyle();
}

void CompactTabLayout::placeBody(QWidget *body)
{
    if (!body)
        return;
    // Adding it to the column also reparents it, which hides it until show(). Stretch 1 gives it
    // the height the search row leaves.
    m_bodyColumn->addWidget(body, 1);
    body->show();
}

void CompactTabLayout::searchChanged(bool searching)
{
    // Both pointers are QPointers and turn null on deletion, so ending twice is harmless and the
    // next search builds a new row. searchEnded() runs once the row is gone.
    if (!searching) {
        dropSearchField();
        delete m_searchRow.data();
        searchEnded();
        return;
    }
    if (!m_searchRow)
        m_searchRow = makeSearchRow();
}

// With visible tabs {0, 2, 3}, index 2 gives position 1 and searching gives 3, one past the last
// tab. A tab that is not visible gives -1.
int CompactTabLayout::selectedPosition(const ShellState &state)
{
    const QList<int> visible = state.visible();
    return state.searching ? int(visible.size()) : int(visible.indexOf(state.index));
}

// Position counts visible tabs, not tab ids: with {0, 2, 3} visible, 1 selects tab 2 and 3 starts
// search. Anything outside 0 to 3 changes nothing in the shell.
void CompactTabLayout::choose(int position)
{
    const QList<int> visible = m_shell->visible();
    if (position == int(visible.size()))
        m_shell->toggleSearch(true);
    else if (position >= 0 && position < int(visible.size()))
        m_shell->select(visible[position]);
    // A refused choice still shows the selection that holds.
    m_bar->setSelectedPosition(-1);
    // Called directly because a refused choice may bring no state change to trigger follow().
    refresh();
}

void CompactTabLayout::follow(const ShellState &now, const ShellState &previous)
{
    // The search text alone changes nothing these layouts show.
    if (now.withQuery(QString()) == previous.withQuery(QString()))
        return;
    // The row is built or dropped only when the mode flips; a tab change alone just refreshes.
    if (now.searching != previous.searching)
        searchChanged(now.searching);
    refresh();
}

void CompactTabLayout::refresh()
{
    const ShellState &state = m_shell->shellCubit()->state();
    m_title->setText(state.searching ? l10n(this).search() : TabTitles::title(this, state.index));
    // Destinations go in before the position, which is an index into that same list.
    m_bar->setDestinations(state.visible());
    m_bar->setSelectedPosition(selectedPosition(state));
    restyle();
}

// Takes the title and bell over from this widget into the new bar. The insets are stored as
// leading, top, trailing, bottom so they can be resolved again when the text direction changes;
// m_appBarRow must be set before applyAppBarInsets(), which does nothing without it.
QWidget *CompactTabLayout::makeAppBar(int top, int trailing, int bottom, QFont::Weight titleWeight)
{
    auto *appBar = new QWidget(this);
    appBar->setObjectName(QStringLiteral("appBar"));
    auto *row = new QHBoxLayout(appBar);
    m_appBarRow = appBar;
    m_appBarInsets = QMargins(DesktopChrome::kWindowButtonsInset, top, trailing, bottom);
    QFont titleFont = m_title->font();
    titleFont.setPixelSize(20);
    titleFont.setWeight(titleWeight);
    m_title->setFont(titleFont);
    row->addWidget(m_title, 1);
    row->addWidget(m_bell);
    applyAppBarInsets();
    return appBar;
}

void CompactTabLayout::applyAppBarInsets()
{
    // A direction change can arrive before makeAppBar() has run.
    if (!m_appBarRow || !m_appBarRow->layout())
        return;
    const QMargins &m = m_appBarInsets;
    m_appBarRow->layout()->setContentsMargins(DesktopChrome::logicalMargins(this, m.left(), m.top(), m.right(), m.bottom()));
    // The title's own text may run left to right ("Larkspan"); it still starts at the leading edge.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Without AlignAbsolute Qt swaps left and right for right-to-left text, and AlignRight would
    // land on the left.
    m_title->setAlignment(Qt::AlignVCenter | Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft));
}

void CompactTabLayout::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LayoutDirectionChange)
        applyAppBarInsets();
    View::changeEvent(event);
}

// Ties the field and the controller both ways. Typed text goes to the controller and returns
// through textChanged, where the comparison stops it from being set again. The field starts with
// the controller's current text, so a query survives a change of layout.
LarkSearchField *CompactTabLayout::makeSearchField(QWidget *parent)
{
    SearchController *search = m_shell->searchController();
    auto *field = new LarkSearchField(LarkSearchFieldConfig{l10n(this).searchHint(),
                                                            [search](const QString &text) { search->setText(text); }},
                                      parent);
    field->setObjectName(QStringLiteral("searchField"));
    field->setText(search->text());
    connect(search, &SearchController::textChanged, field, [field](const QString &text) {
        if (field->text() != text)
            field->setText(text);
    });
    // The field is the context of both the connection and the queued focus call, so deleting it
    // early cancels them.
    m_field = field;
    // Takes focus once it is on screen.
    QMetaObject::invokeMethod(field, [field] { field->lineEdit()->setFocus(Qt::OtherFocusReason); },
                              Qt::QueuedConnection);
    return field;
}

void CompactTabLayout::dropSearchField()
{
    delete m_field.data();
}
