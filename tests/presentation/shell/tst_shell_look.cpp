// What the shell looks like in both styles and brightnesses and right to left: the toolbar's
// frosted backdrop in the page's own colour, every label in a token colour, the thin themed scroll
// bars, the mirrored search field and brand, the gap between the toolbar's title and subtitle,
// toasts within the content pane, and the window's one-point outline.
#include "support/test_main.h"
#include "shell_window.h"

#include "core/design/lark_icon.h"
#include "core/design/lark_text.h"
#include "core/design/lark_theme_x.h"
#include "core/design/lark_toast.h"
#include "core/design/thin_scroll_bar.h"
#include "root/larkspan_app.h"
#include "core/shell_tabs_controller.h"
#include "presentation/page/lark_layout.h"
#include "presentation/shell/sidebar_brand.h"
#include "presentation/shell/sidebar_content_pane.h"
#include "presentation/shell/sidebar_nav_item.h"
#include "presentation/shell/sidebar_panel.h"
#include "presentation/shell/sidebar_search.h"
#include "presentation/shell/sidebar_shell_page.h"
#include "presentation/shell/shell_toolbar.h"
#include "presentation/page/toolbar_button.h"
#include "presentation/page/window_drag_area.h"
#include "toolkit/overlay_host.h"
#include "toolkit/text_field.h"

#include <QAbstractScrollArea>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QImageReader>
#include <QtTest>

namespace {

void click(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    QCoreApplication::processEvents();
}

bool near(const QColor &a, const QColor &b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

const QList<std::pair<const char *, ShellLook>> &looks()
{
    static const QList<std::pair<const char *, ShellLook>> all = {
        {"adaptive light", {UiStyle::adaptive, Brightness::light}},
        {"adaptive dark", {UiStyle::adaptive, Brightness::dark}},
        {"classic light", {UiStyle::classic, Brightness::light}},
        {"classic dark", {UiStyle::classic, Brightness::dark}},
    };
    return all;
}

// The pages the user reaches from the sidebar, each in turn, with the check run on each.
void forEveryPage(ShellWindow &w, const std::function<void(QWidget *page, const QString &name)> &check)
{
    for (int tab : w.shell()->visible()) {
        w.shell()->select(tab);
        QCoreApplication::processEvents();
        check(w.shell()->tabView(tab), QStringLiteral("tab %1").arg(tab));
    }
    w.shell()->toggleSearch(true);
    QCoreApplication::processEvents();
    check(w.shell()->body(), QStringLiteral("search"));
    w.shell()->toggleSearch(false);
    for (const QString &entry : {QStringLiteral("AI skills"), QStringLiteral("Sales alerts"),
                                 QStringLiteral("ASO Verify"), QStringLiteral("gcloud terminal")}) {
        click(w.sidebarLayout()->sidebar()->item(entry));
        if (!w.settled())
            continue;
        check(w.topPage(), entry);
    }
    click(w.sidebarLayout()->shellPage()->bellButton());
    if (w.settled())
        check(w.topPage(), QStringLiteral("inbox"));
    check(w.sidebarLayout()->sidebar(), QStringLiteral("sidebar"));
}

}  // namespace

class TstShellLook : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        ShellTabsController::showComponents().setValue(true);
        qunsetenv("APP_SANDBOX_CONTAINER_ID");
    }
    void cleanup() { ShellTabsController::showComponents().setValue(false); }

    void looks_data()
    {
        QTest::addColumn<ShellLook>("look");
        for (const auto &[name, look] : looks())
            QTest::newRow(name) << look;
    }

    // With room for it, the toolbar shows the whole subtitle in every script.
    void toolbarSubtitleShowsWholeWithRoom_data()
    {
        QTest::addColumn<QString>("language");
        for (const char *language : {"en", "ja", "ar", "zh", "ko", "th", "hi"})
            QTest::newRow(language) << QString::fromLatin1(language);
    }
    void toolbarSubtitleShowsWholeWithRoom()
    {
        QFETCH(QString, language);
        ShellWindow w(QSize(1440, 900), ShellLook{UiStyle::adaptive, Brightness::light, language});
        w.shell()->select(3);
        ShellToolbar *bar = w.sidebarLayout()->shellPage()->toolbar();
        QCoreApplication::processEvents();
        QVERIFY(!bar->config().subtitle.isEmpty());
        QCOMPARE(bar->shownSubtitle(), bar->config().subtitle);
    }

    // The frosted toolbar blurs the page as it is drawn, canvas included: over an empty stretch of
    // page it shows the canvas, never a haze of another colour.
    void toolbarBackdropIsThePagesCanvas_data() { looks_data(); }
    void toolbarBackdropIsThePagesCanvas()
    {
        QFETCH(ShellLook, look);
        ShellWindow w(QSize(1280, 820), look);
        ShellToolbar *bar = w.sidebarLayout()->shellPage()->toolbar();
        QTRY_VERIFY(bar->hasBlurredBackdrop());
        const QColor canvas = lark(bar).canvas;
        // Between the title line and the bell, halfway down the bar.
        const QPoint at(bar->width() - 120, bar->height() / 2);
        QTRY_VERIFY2(near(w.colourAt(bar, at), canvas, 6), qPrintable(w.colourAt(bar, at).name() + " on " + canvas.name()));
    }

    // Once blurred, the bar settles: a snapshot of an unchanged page keeps the backdrop and asks for no
    // repaint, so the bar does not paint itself over and over.
    void toolbarSettlesOnItsBackdrop()
    {
        ShellWindow w(QSize(1280, 820), ShellLook{UiStyle::adaptive, Brightness::light});
        ShellToolbar *bar = w.sidebarLayout()->shellPage()->toolbar();
        QTRY_VERIFY(bar->hasBlurredBackdrop());
        struct PaintCount : QObject {
            int paints = 0;
            bool eventFilter(QObject *, QEvent *e) override
            {
                paints += e->type() == QEvent::Paint;
                return false;
            }
        } count;
        bar->installEventFilter(&count);
        QTest::qWait(400);  // a dozen snapshot intervals
        QVERIFY2(count.paints <= 2, qPrintable(QString::number(count.paints)));
        QVERIFY(bar->hasBlurredBackdrop());
        const QPoint at(bar->width() - 120, bar->height() / 2);
        QVERIFY(near(w.colourAt(bar, at), lark(bar).canvas, 6));
    }

    // Every label of every page is drawn in a colour of the theme, readable on the page.
    void labelsDrawInTokenColours_data() { looks_data(); }
    void labelsDrawInTokenColours()
    {
        QFETCH(ShellLook, look);
        ShellWindow w(QSize(1280, 820), look);
        const LarkColors c = lark(w.shell());
        const QList<QColor> tokens{c.ink, c.onInk, c.inkMuted, c.inkSubtle, c.accent, c.success, c.danger, c.warning};
        QStringList wrong;
        forEveryPage(w, [&](QWidget *page, const QString &name) {
            // The terminal draws its console in the console's own fixed colours.
            if (name == QLatin1String("gcloud terminal"))
                return;
            for (QLabel *label : page->findChildren<QLabel *>()) {
                if (!label->isVisible() || label->text().isEmpty())
                    continue;
                label->ensurePolished();
                const QColor ink = label->palette().color(label->foregroundRole());
                if (!tokens.contains(ink))
                    wrong << QStringLiteral("%1: \"%2\" in %3").arg(name, label->text().left(30), ink.name());
            }
        });
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    }

    // Every scrolling view has the thin themed bar, never the stock one with arrows.
    void scrollingViewsUseTheThinBar()
    {
        ShellWindow w(QSize(1280, 820), ShellLook{UiStyle::adaptive, Brightness::dark});
        QStringList stock;
        forEveryPage(w, [&](QWidget *page, const QString &name) {
            QList<QAbstractScrollArea *> areas = page->findChildren<QAbstractScrollArea *>();
            if (auto *self = qobject_cast<QAbstractScrollArea *>(page))
                areas << self;
            for (QAbstractScrollArea *area : areas) {
                if (!area->isVisible())
                    continue;
                const QString what = name + QLatin1Char(' ') + QString::fromLatin1(area->metaObject()->className());
                if (!qobject_cast<ThinScrollBar *>(area->verticalScrollBar())
                    && area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
                    stock << what + QStringLiteral(" (vertical)");
                if (!qobject_cast<ThinScrollBar *>(area->horizontalScrollBar())
                    && area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
                    stock << what + QStringLiteral(" (horizontal)");
            }
        });
        QVERIFY2(stock.isEmpty(), qPrintable(stock.join(QStringLiteral(", "))));
    }

    // Right to left, the search field's icon, hint and shortcut label mirror; the brand's tagline is
    // cut at its end; the toolbar's title and subtitle keep their gap.
    void rightToLeftSidebar()
    {
        ShellWindow w(QSize(999, 700), ShellLook{UiStyle::adaptive, Brightness::light, QStringLiteral("ar")});
        SidebarSearch *search = w.sidebarLayout()->sidebar()->search();
        QCOMPARE(search->layoutDirection(), Qt::RightToLeft);
        QWidget *icon = search->field()->findChild<LarkIcon *>();
        QVERIFY(icon);
        QLineEdit *edit = search->lineEdit();
        const QList<QWidget *> views = search->field()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        QWidget *hint = nullptr;
        for (QWidget *v : views)
            if (v != icon && v != edit && !v->isHidden())
                hint = v;
        QVERIFY(hint);
        // Icon at the right edge, the text left of it, the shortcut label at the left edge.
        QVERIFY2(icon->geometry().left() > edit->geometry().right(), "the icon is not at the leading (right) end");
        QVERIFY2(hint->geometry().right() < edit->geometry().left(), "the shortcut label is not at the trailing end");
        QVERIFY(icon->geometry().right() <= search->width());

        // The tagline fits its line, ending in an ellipsis where it is cut.
        Brand *brand = w.sidebarLayout()->sidebar()->findChild<Brand *>();
        QVERIFY(brand);
        LarkText *tagline = brand->taglineText();
        const QStringList lines = tagline->lines();
        QCOMPARE(lines.size(), 1);
        QVERIFY(tagline->geometry().right() < brand->width());
        if (lines.first() != tagline->text())
            QVERIFY2(lines.first().endsWith(QChar(0x2026)), qPrintable(lines.first()));
        QVERIFY(brand->nameText()->geometry().right() < brand->width() - 4 - Brand::kIconSize);
        // Its icon is drawn, from the copy stored at three times the drawn size.
        QCOMPARE(QImageReader(Brand::kIconAsset).size(), QSize(3 * Brand::kIconSize, 3 * Brand::kIconSize));
        const QImage brandShot = brand->grab().toImage();
        int orange = 0;
        for (int y = 0; y < brandShot.height(); ++y)
            for (int x = 0; x < brandShot.width(); ++x) {
                const QColor c = brandShot.pixelColor(x, y);
                orange += c.red() > 180 && c.green() < 150 && c.blue() < 110;
            }
        QVERIFY2(orange > Brand::kIconSize * Brand::kIconSize / 4, qPrintable(QString::number(orange)));

        // Title and subtitle: the subtitle's ink stops well short of the title's (Arabic words have
        // gaps of their own, so the two are told apart by drawing the line with and without it).
        ShellToolbar *toolbar = w.sidebarLayout()->shellPage()->toolbar();
        QWidget *line = toolbar->dragArea()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).value(0);
        QVERIFY(line);
        const QColor canvas = lark(line).canvas;
        auto inkedColumns = [&] {
            const QImage img = line->grab().toImage();
            QList<bool> inked;
            for (int x = 0; x < img.width(); ++x) {
                bool any = false;
                for (int y = 0; y < img.height() && !any; ++y)
                    any = !near(img.pixelColor(x, y), canvas, 40);
                inked << any;
            }
            return inked;
        };
        const QList<bool> both = inkedColumns();
        ShellToolbarConfig titleOnly = toolbar->config();
        const QString subtitle = titleOnly.subtitle;
        titleOnly.subtitle.clear();
        toolbar->setConfig(titleOnly);
        const QList<bool> title = inkedColumns();
        titleOnly.subtitle = subtitle;
        toolbar->setConfig(titleOnly);
        const int titleStart = int(title.indexOf(true));
        int subtitleEnd = -1;
        for (int x = 0; x < titleStart; ++x)
            if (both[x])
                subtitleEnd = x;
        QVERIFY2(titleStart > 0 && subtitleEnd >= 0, "title or subtitle not drawn");
        QVERIFY2(titleStart - subtitleEnd >= 7, qPrintable(QStringLiteral("gap of %1").arg(titleStart - subtitleEnd - 1)));
    }

    // In the sidebar layout a toast is centred in the content pane, no wider than it less its gutters.
    void toastsStayInTheContentPane_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("sidebar layout") << QSize(1280, 820);
        QTest::newRow("compact") << QSize(600, 800);
    }
    void toastsStayInTheContentPane()
    {
        QFETCH(QSize, window);
        ShellWindow w(window);
        LarkToast::show(w.shell(), QStringLiteral("Copied"), LarkToastType::success);
        OverlayHost *host = OverlayHost::of(w.shell());
        QPointer<QWidget> toast = host->currentSnack();
        QVERIFY(toast);
        QCoreApplication::processEvents();
        const QRect box(toast->mapTo(w.root(), QPoint(0, 0)), toast->size());
        if (ShellSidebarLayout *layout = w.sidebarLayout()) {
            QWidget *pane = layout->contentPane();
            const QRect paneBox(pane->mapTo(w.root(), QPoint(0, 0)), pane->size());
            QVERIFY2(box.left() >= paneBox.left() + 32 && box.right() <= paneBox.right() - 32,
                     qPrintable(QStringLiteral("toast %1..%2, pane %3..%4")
                                    .arg(box.left()).arg(box.right()).arg(paneBox.left()).arg(paneBox.right())));
            QVERIFY(std::abs(box.center().x() - paneBox.center().x()) <= 1);
            // Closing the sidebar widens the pane; the toast follows it.
            // A toast that is still up (it stays 3 s).
            LarkToast::show(w.shell(), QStringLiteral("Copied"), LarkToastType::success);
            toast = host->currentSnack();
            w.shell()->toggleSidebar();
            QTRY_VERIFY(layout->contentPane()->x() == 0);
            // The pane is 1280 wide now: its page column (and the toast) is centred, 1120 at most.
            const int gutter = int(LarkLayout::scrollPadding(layout->contentPane(), false).left());
            QCOMPARE(gutter, 80);
            QTRY_VERIFY(toast && toast->mapTo(w.root(), QPoint(0, 0)).x() == gutter);
            QCOMPARE(toast->width(), 1280 - 2 * gutter);
        } else {
            QVERIFY(box.left() < 20 && box.right() > window.width() - 20);
        }
    }

    // The frameless window's edge is a one-point line in the divider colour.
    void windowOutlineInTheDividerColour_data() { looks_data(); }
    void windowOutlineInTheDividerColour()
    {
        QFETCH(ShellLook, look);
        QWidget window;
        window.resize(900, 640);
        ScreenMetrics::attach(&window, ScreenMetrics{QSizeF(900, 640), {}, {}, {}});
        OverlayHost::install(&window);
        std::unique_ptr<UiStyleCubit> cubit = std::make_unique<UiStyleCubit>(nullptr);
        try {
            awaitTask(cubit->select(look.style));
        } catch (...) {
        }
        auto *app = new LarkspanApp(cubit.get(), &window);
        app->setGeometry(window.rect());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(app->windowOutline() && app->windowOutline()->isVisible());
        QCOMPARE(app->windowOutline()->geometry(), app->rect());
        QTest::qWait(300);  // past the theme's fade
        const QImage shot = window.grab().toImage();
        const QColor line = lark(app).line;
        for (const QPoint &at : {QPoint(0, 320), QPoint(899, 320), QPoint(450, 639)})
            QVERIFY2(near(shot.pixelColor(at), line, 4), qPrintable(shot.pixelColor(at).name() + " vs " + line.name()));
        delete app;
    }
};

LARK_TEST_MAIN(TstShellLook)
#include "tst_shell_look.moc"
