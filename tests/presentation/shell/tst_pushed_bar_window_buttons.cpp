// A pushed page whose bar reaches the window's top leading corner (a compact window) keeps its back
// button clear of the window's own buttons; beside the open sidebar it stays at the bar's edge.
#include "support/test_main.h"
#include "shell_window.h"

#include "core/design/lark_app_bar.h"
#include "core/design/lark_bar_button.h"
#include "presentation/notifications/notification_detail_screen.h"
#include "core/design/desktop_chrome.h"

#include <QtTest>

namespace {

// The back button's box in the window, or an empty box when the page has none.
QRect backButtonBox(const ShellWindow &w)
{
    auto *page = qobject_cast<NotificationDetailScreen *>(w.topPage());
    if (!page || !page->appBar() || !page->appBar()->config().leading)
        return {};
    QWidget *back = page->appBar()->config().leading;
    return QRect(back->mapTo(w.root(), QPoint(0, 0)), back->size());
}

}  // namespace

class TstPushedBarWindowButtons : public QObject {
    Q_OBJECT

private slots:
    void backButtonClearsTheWindowButtons_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<UiStyle>("style");
        QTest::addColumn<QString>("language");
        QTest::newRow("compact, adaptive") << QSize(600, 800) << UiStyle::adaptive << QStringLiteral("en");
        QTest::newRow("compact, classic") << QSize(600, 800) << UiStyle::classic << QStringLiteral("en");
        QTest::newRow("compact, Arabic") << QSize(600, 800) << UiStyle::adaptive << QStringLiteral("ar");
    }

    void backButtonClearsTheWindowButtons()
    {
        QFETCH(QSize, window);
        QFETCH(UiStyle, style);
        QFETCH(QString, language);
        ShellWindow w(window, ShellLook{style, Brightness::light, language});
        w.shell()->openFromPush({{QStringLiteral("title"), QStringLiteral("Sale")}});
        QVERIFY(w.settled());
        const QRect back = backButtonBox(w);
        QVERIFY(!back.isEmpty());
        QVERIFY2(back.top() < DesktopChrome::kWindowButtonsBand, "the bar is not at the window's top");
        const int room = DesktopChrome::kWindowButtonsInset;
        if (language == QLatin1String("ar"))
            QVERIFY2(back.right() < window.width() - room + 8, qPrintable(QString::number(back.right())));
        else
            QVERIFY2(back.left() >= room - 8, qPrintable(QString::number(back.left())));
        // The title keeps clear of the moved button.
        auto *page = qobject_cast<NotificationDetailScreen *>(w.topPage());
        LarkAppBar *bar = page->appBar();
        const QRect button = bar->config().leading->geometry();
        if (language == QLatin1String("ar"))
            QVERIFY(bar->titleRect().right() < button.left());
        else
            QVERIFY(bar->titleRect().left() > button.right());
    }

    // Beside the open sidebar the window buttons are the sidebar's: the back button keeps its place.
    void backButtonBesideTheSidebarStaysPut()
    {
        ShellWindow w(QSize(1280, 820));
        QVERIFY(w.shell()->sidebarOpen());
        w.shell()->openFromPush({{QStringLiteral("title"), QStringLiteral("Sale")}});
        QVERIFY(w.settled());
        auto *page = qobject_cast<NotificationDetailScreen *>(w.topPage());
        QVERIFY(page);
        QWidget *back = page->appBar()->config().leading;
        QVERIFY(back);
        QCOMPARE(back->x(), 8);
    }
};

LARK_TEST_MAIN(TstPushedBarWindowButtons)
#include "tst_pushed_bar_window_buttons.moc"
