// The transactions page from fixtures: days with their totals (two currencies, a refund that cancels a
// sale, a free trial, a sandbox purchase in test mode), the error and empty looks and the filter sheet,
// in the content pane of a 1280-wide window and at 400 x 760; the settings tile idle and busy, and the
// workspace picker.
#include "gallery_section.h"
#include "gallery_widgets.h"

#include "core/design/lark_grouped_section.h"
#include "core/l10n_context.h"
#include "core/locale_controller.h"
#include "presentation/transactions/pick_workspace.h"
#include "presentation/transactions/transactions_cubit.h"
#include "presentation/transactions/transactions_screen.h"
#include "presentation/transactions/transactions_settings_tile.h"
#include "toolkit/fire_and_forget.h"
#include "toolkit/navigator.h"
#include "toolkit/screen_metrics.h"

#include <QVBoxLayout>

namespace {

// Builds three gallery sections from made-up transactions and workspaces. Events are collected
// into a history, wrapped in a state and given to a cubit, whose screen is pushed on a navigator
// inside a host widget of fixed size. The other sections reuse that host for bare states, for the
// settings tile and for the workspace picker. Times are counted back from the current date, so the
// samples keep their age whenever the gallery is run.
const QSize kTransactionsPane(1016, 760);
const QSize kTransactionsCompact(400, 760);

// Makes a host that stands in for a window: it fixes the size, attaches metrics and, if a language
// is given, a locale, and then fills itself with the page.
QWidget *transactionsWindow(QSize size, QWidget *transactionsPage, const QString &language = {})
{
    auto *w = new QWidget;
    w->setFixedSize(size);
    // The metrics repeat the size of the widget; if the two differed, a page that reads them would
    // lay itself out for another window.
    ScreenMetrics::attach(w, ScreenMetrics{QSizeF(size), {}, {}, {}});
    if (!language.isEmpty()) {
        L10nContext::attach(w, LocaleController::fromLanguageTag(language));
        // Qt passes the direction down to child widgets that have not set their own, so setting it
        // on the host turns the whole page.
        if (language == QLatin1String("ar"))
            w->setLayoutDirection(Qt::RightToLeft);
    }
    auto *column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(transactionsPage);
    return w;
}

QWidget *transactionsCaptioned(const QString &caption, QWidget *w) { return galleryColumn({new GalleryCaption(caption), w}); }

// Fills one event from its arguments and gives it the production environment; a caller that wants
// another environment changes it afterwards. An amount of nullopt means there is none, which is
// different from the 0 of a free trial.
AlertEvent transactionsSale(const QString &id, const QDateTime &at, const QString &label, std::optional<double> amount,
                const QString &currency, const QString &product, const QString &app, const QString &store,
                const QString &country)
{
    AlertEvent e;
    e.id = id;
    e.at = at;
    e.label = label;
    // The type is derived from the label, so "Refund" gives "REFUND" and "Product sale" gives
    // "PRODUCT SALE", with the space kept.
    e.type = label.toUpper();
    e.title = label;
    e.amount = amount;
    e.currency = currency;
    e.product = product;
    e.app = app;
    e.store = store;
    e.country = country;
    e.sourceName = QStringLiteral("Pebble webhook");
    e.environment = QStringLiteral("PRODUCTION");
    return e;
}

QList<AlertEvent> history()
{
    const QDate today = QDate::currentDate();
    // The date is read once above, so the events keep their distance from each other even if
    // midnight passes during the build; at(1, 22, 18) is yesterday at 22:18.
    const auto at = [&](int daysAgo, int h, int m) { return QDateTime(today.addDays(-daysAgo), QTime(h, m)); };
    const QString ios = QStringLiteral("App Store");
    const QString play = QStringLiteral("Google Play");
    // The list runs from newest to oldest over four days. Today mixes USD with VND, and
    // yesterday's sale of 4.99 EUR and refund of -4.99 EUR add up to zero.
    QList<AlertEvent> events{
        transactionsSale("e1", at(0, 16, 5), "Purchase", 9.99, "USD", "Pebble Pro Monthly", "Pebble Notes", ios, "US"),
        transactionsSale("e2", at(0, 14, 40), "Renewal", 99000, "VND", "Tidepool Plus", "Tidepool Timer", play, "VN"),
        transactionsSale("e3", at(0, 11, 2), "Trial", 0, "USD", "Pebble Pro Yearly", "Pebble Notes", ios, "GB"),
        transactionsSale("e4", at(0, 9, 30), "Renewal", 14.99, "USD", "Pebble Pro Monthly", "Pebble Notes", ios, "CA"),
        transactionsSale("e5", at(1, 22, 18), "Purchase", 4.99, "EUR", "Theme pack", "Pebble Notes", play, "DE"),
        transactionsSale("e6", at(1, 19, 44), "Refund", -4.99, "EUR", "Theme pack", "Pebble Notes", play, "DE"),
        transactionsSale("e7", at(1, 8, 12), "Cancelled", std::nullopt, "", "Tidepool Plus", "Tidepool Timer", play, "FR"),
        transactionsSale("e8", at(3, 12, 0), "Product sale", 29.0, "USD", "Lifetime unlock", "", QString(), "AU"),
        transactionsSale("e9", at(3, 7, 55), "Billing issue", std::nullopt, "", "Pebble Pro Monthly", "Pebble Notes", ios, "JP"),
        transactionsSale("e10", at(9, 15, 20), "Purchase", 2.99, "USD", "Sticker set", "Pebble Notes", ios, "US"),
    };
    AlertEvent sandbox = transactionsSale("e11", at(0, 10, 15), "Purchase", 0.99, "USD", "Pebble Pro Monthly", "Pebble Notes", ios, "US");
    sandbox.environment = QStringLiteral("SANDBOX");
    // Index 3 lies between the events of 11:02 and 09:30, so the sandbox purchase of 10:15 keeps
    // the list in order. An event added ahead of that place means this index must move too.
    events.insert(3, sandbox);
    return events;
}

// Gives the cubit its state before the screen is created, so the screen finds the fixture in place
// from the start. The null first argument leaves the cubit without a backend.
TransactionsScreen *transactionsPage(TransactionsState state)
{
    auto *cubit = new TransactionsCubit(nullptr, QStringLiteral("ws_4821"));
    cubit->showFixture(std::move(state));
    return new TransactionsScreen(cubit);
}

// Makes a loaded state around the shared history, leaving the caller to choose the filter and
// whether test events show. The last sync is set five minutes, or 300 seconds, before now.
TransactionsState ready(TransactionFilter filter, bool showTest)
{
    TransactionsState s;
    s.status = LoadStatus::ready;
    s.history = history();
    s.filter = filter;
    s.showTest = showTest;
    s.syncedAt = QDateTime::currentDateTime().addSecs(-5 * 60);
    return s;
}

// A navigator whose first page is the transactions page; `then` may open something over it.
QWidget *pageWindow(QSize size, TransactionsState state, std::function<void(TransactionsScreen *)> then = {},
                    const QString &language = {})
{
    auto *nav = new Navigator;
    QWidget *w = transactionsWindow(size, nav, language);
    TransactionsScreen *screen = nullptr;
    // The builder writes to a local through a reference, so push has to run it before returning:
    // the screen is handed on just below, and the local is gone once this function ends. The state
    // is captured by copy. The task stands for the page's result, which is not awaited.
    QCoro::Task<QVariant> first = nav->push(Route::page([&screen, state] { return screen = transactionsPage(state); }));
    Q_UNUSED(first);
    // Calling an empty std::function throws, so the default has to be skipped.
    if (then)
        then(screen);
    return w;
}

const GalleryRegistration days(QStringLiteral("transactions"), 740, [] {
    // The status stays ready while an error is set, so the page has both a saved history and a
    // failure to show.
    TransactionsState offline = ready(TransactionFilter::sales, false);
    offline.error = QStringLiteral("Could not reach the server");
    return galleryColumn(
        {new GalleryCaption(QStringLiteral("Transactions"), true),
         transactionsCaptioned(QStringLiteral("Days with totals, all events, test data shown; pane 1016 x 760"),
                   pageWindow(kTransactionsPane, ready(TransactionFilter::all, true))),
         galleryRow({transactionsCaptioned(QStringLiteral("Sales, 400 x 760"), pageWindow(kTransactionsCompact, ready(TransactionFilter::sales, false))),
                     transactionsCaptioned(QStringLiteral("Offline with saved history, 400 x 760"), pageWindow(kTransactionsCompact, offline)),
                     transactionsCaptioned(QStringLiteral("Arabic, 400 x 760"),
                               pageWindow(kTransactionsCompact, ready(TransactionFilter::sales, false), {}, QStringLiteral("ar")))},
                    32)},
        24);
});

const GalleryRegistration looks(QStringLiteral("transactions-states"), 741, [] {
    TransactionsState failed;
    failed.status = LoadStatus::signedOut;
    failed.error = QStringLiteral("Sign in to see your workspaces.");
    // The error text is left unset here, unlike in the signed-out state above, so the screen must
    // do without a message.
    TransactionsState noMessage;
    noMessage.status = LoadStatus::error;
    TransactionsState empty;
    empty.status = LoadStatus::ready;
    TransactionsState emptyAll = empty;
    emptyAll.filter = TransactionFilter::all;
    // Nothing is set, so the loading look depends on the default values of TransactionsState.
    TransactionsState loading;
    // Passed as the last argument of pageWindow, this runs once the screen exists. The sheet stays
    // open until someone closes it, so the task is started without waiting and the build goes on.
    const auto filter = [](TransactionsScreen *s) {
        fireAndForget(s->view()->showFilter(), QStringLiteral("gallery"));
    };
    return galleryColumn(
        {new GalleryCaption(QStringLiteral("Transactions: loading, errors, empty, filter sheet"), true),
         galleryRow({transactionsCaptioned(QStringLiteral("Loading, 400"), pageWindow(kTransactionsCompact, loading)),
                     transactionsCaptioned(QStringLiteral("Signed out, 400"), pageWindow(kTransactionsCompact, failed)),
                     transactionsCaptioned(QStringLiteral("Error without a message, 400"), pageWindow(kTransactionsCompact, noMessage))},
                    32),
         galleryRow({transactionsCaptioned(QStringLiteral("Empty, sales, 400"), pageWindow(kTransactionsCompact, empty)),
                     transactionsCaptioned(QStringLiteral("Empty, all events, 400"), pageWindow(kTransactionsCompact, emptyAll)),
                     transactionsCaptioned(QStringLiteral("Filter sheet, 400"),
                               pageWindow(kTransactionsCompact, ready(TransactionFilter::sales, false), filter))},
                    32),
         transactionsCaptioned(QStringLiteral("Filter sheet, test mode on; pane 1016 x 760"),
                   pageWindow(kTransactionsPane, ready(TransactionFilter::all, true), filter))},
        24);
});

QWidget *tileBlock(int width, bool busy, const QString &language = {})
{
    auto *tile = new TransactionsSettingsTile;
    tile->setBusy(busy);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 16);
    column->addWidget(new LarkGroupedSection(LarkGroupedSectionConfig{.rows = {tile}}));
    // The stretch takes the rest of the 110 pixels, so the group stays at the top at its own
    // height.
    column->addStretch(1);
    return transactionsWindow(QSize(width, 110), content, language);
}

// Opens the workspace picker over a blank first page, which gives it a widget inside the navigator
// to start from.
QWidget *picker(QSize size, QList<Workspace> workspaces, const QString &language = {})
{
    auto *nav = new Navigator;
    QWidget *w = transactionsWindow(size, nav, language);
    QWidget *home = nullptr;
    QCoro::Task<QVariant> first = nav->push(Route::page([&home] { return home = new QWidget; }));
    Q_UNUSED(first);
    // The widget and the list are parameters, not captures, because the lambda object is destroyed
    // at the end of this statement while its coroutine may still be suspended. Parameters are kept
    // in the coroutine's own frame; captures would be left dangling.
    fireAndForget([](QWidget *h, QList<Workspace> list) -> QCoro::Task<void> {
        QCoro::Task<std::optional<Workspace>> picking = pickWorkspace(h, std::move(list));
        co_await std::move(picking);
    }(home, std::move(workspaces)), QStringLiteral("gallery"));
    return w;
}

Workspace transactionsWorkspace(const QString &id, const QString &name)
{
    Workspace w;
    w.id = id;
    w.name = name;
    return w;
}

const GalleryRegistration transactionsEntry(QStringLiteral("transactions-entry"), 742, [] {
    const QList<Workspace> two{transactionsWorkspace("ws_4821", "Pebble Notes"), transactionsWorkspace("ws_9310", "Tidepool Timer")};
    // The names include an empty one, one with an accent and one with an emoji, to try the picker
    // on text that is not plain.
    QList<Workspace> many{transactionsWorkspace("ws_4821", "Pebble Notes"), transactionsWorkspace("ws_9310", "Tidepool Timer"),
                          transactionsWorkspace("ws_0042", ""), transactionsWorkspace("ws_7788", "Émile's Studio"),
                          transactionsWorkspace("ws_5511", "🦊 Fox Games")};
    // Adds ws_6000 to ws_6011, named 1 to 12, which brings the list to 17 entries.
    for (int i = 0; i < 12; ++i)
        many.append(transactionsWorkspace(QStringLiteral("ws_%1").arg(6000 + i), QStringLiteral("Side project %1").arg(i + 1)));
    return galleryColumn(
        {new GalleryCaption(QStringLiteral("Transactions entry"), true),
         galleryRow({transactionsCaptioned(QStringLiteral("Tile, 760"), tileBlock(760, false)),
                     transactionsCaptioned(QStringLiteral("Busy, 400"), tileBlock(400, true))},
                    32),
         galleryRow({transactionsCaptioned(QStringLiteral("Picker, two, 400 x 760"), picker(kTransactionsCompact, two)),
                     transactionsCaptioned(QStringLiteral("Picker, many (70 % high), 400 x 760"), picker(kTransactionsCompact, many)),
                     transactionsCaptioned(QStringLiteral("Picker, Arabic, 400 x 760"), picker(kTransactionsCompact, two, QStringLiteral("ar")))},
                    32),
         transactionsCaptioned(QStringLiteral("Picker, pane 1016 x 760"), picker(kTransactionsPane, many))},
        24);
});

}  // namespace
