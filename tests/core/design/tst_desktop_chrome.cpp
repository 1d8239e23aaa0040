// The desktop chrome: the drag strip against the runner's window channel, the toolbar button,
// the sidebar glyph and shortcut labels.
#include "support/test_main.h"
#include "core/design/lark_colors.h"
#include "engine/view_controller.h"
#include "core/design/desktop_chrome.h"
#include "presentation/shell/sidebar_glyph.h"
#include "presentation/page/toolbar_button.h"
#include "presentation/page/window_drag_area.h"
#include "runner/main_window.h"
#include "runner/user_defaults.h"
#include "toolkit/tooltip.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QtTest>

namespace {

void sendEnter(QWidget *widget)
{
    QEnterEvent enter(QPointF(2, 2), widget->mapTo(widget->window(), QPointF(2, 2)), widget->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(widget, &enter);
}

void sendLeave(QWidget *widget)
{
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(widget, &leave);
}

QImage render(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

}  // namespace

class TestDesktopChrome : public QObject {
    Q_OBJECT
private slots:
    void dragAreaReportsToTheRunner();
    void dragAreaPlacesItsChild();
    void toolbarButton();
    void toolbarButtonIconView();
    void sidebarGlyph();
    void shortcutLabel();
};

void TestDesktopChrome::dragAreaReportsToTheRunner()
{
    QTemporaryDir dir;
    MainWindow window;
    window.setUserDefaults(UserDefaults(dir.filePath("defaults.ini")));
    window.awakeFromNib();
    auto *root = new QWidget;
    auto *column = new QVBoxLayout(root);
    auto *strip = new WindowDragArea(new QLabel("Title"));
    strip->setFixedHeight(52);
    column->addWidget(strip);
    column->addStretch();
    window.viewController()->setRootWidget(root);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!window.overDragArea());

    sendEnter(strip);
    QTRY_VERIFY(window.overDragArea());
    sendLeave(strip);
    QTRY_VERIFY(!window.overDragArea());

    // Hiding the strip under the pointer lets the runner stop dragging too.
    sendEnter(strip);
    QTRY_VERIFY(window.overDragArea());
    strip->hide();
    QTRY_VERIFY(!window.overDragArea());
}

void TestDesktopChrome::dragAreaPlacesItsChild()
{
    auto *label = new QLabel("Title");
    label->setFixedSize(40, 10);
    WindowDragArea strip(label);
    strip.resize(300, 52);
    strip.show();
    QVERIFY(QTest::qWaitForWindowExposed(&strip));
    QCOMPARE(label->geometry(), QRect(0, 21, 40, 10));
    QCOMPARE(strip.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
}

void TestDesktopChrome::toolbarButton()
{
    int pressed = 0;
    ToolbarButton button("Hide sidebar", [&pressed] { ++pressed; }, "search");
    QCOMPARE(button.size(), QSize(32, 32));
    QCOMPARE(button.minimumSize(), QSize(32, 32));
    QCOMPARE(Tooltip::textOf(&button), QString("Hide sidebar"));
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));

    const LarkColors c = LarkColors::light();
    // Idle: no hover fill.
    sendLeave(&button);
    QVERIFY(!button.isHovered());
    const QColor idle = render(&button).pixelColor(16, 3);
    QVERIFY(idle != c.fill && idle != c.line);
    sendEnter(&button);
    QVERIFY(button.isHovered());
    QImage hovered = render(&button);
    QCOMPARE(hovered.pixelColor(16, 3), c.fill);
    // Radius 8: the very corner shows what lies under the button.
    QCOMPARE(hovered.pixelColor(0, 0), render(&button).pixelColor(0, 0));
    QCOMPARE(hovered.pixelColor(0, 0), idle);

    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(16, 16));
    QCOMPARE(render(&button).pixelColor(16, 3), c.line);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(16, 16));
    QCOMPARE(pressed, 1);
}

void TestDesktopChrome::toolbarButtonIconView()
{
    auto *glyph = new SidebarGlyph(true);
    ToolbarButton button("Show sidebar", [] {}, "search", glyph);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QCOMPARE(glyph->parentWidget(), &button);
    QCOMPARE(glyph->geometry().center(), button.rect().center());
    // The icon on the button takes the muted ink.
    QCOMPARE(glyph->color(), LarkColors::light().inkMuted);
    // Clicks on the icon are the button's.
    QVERIFY(glyph->testAttribute(Qt::WA_TransparentForMouseEvents));
}

void TestDesktopChrome::sidebarGlyph()
{
    SidebarGlyph glyph(false);
    QCOMPARE(glyph.size(), QSize(19, 16));
    // Outside any button the glyph takes the theme's ink.
    QCOMPARE(glyph.color(), LarkColors::light().ink);

    const QColor ink = Qt::black;
    auto paint = [&ink](bool open) {
        QImage image(19, 16, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        SidebarGlyph::paintGlyph(p, ink, open);
        return image;
    };
    const QImage closed = paint(false);
    const QImage open = paint(true);
    // The divider at 0.38 of the width (x = 7.22) and the outline's left edge.
    QVERIFY(closed.pixelColor(7, 8).alpha() > 100);
    QVERIFY(closed.pixelColor(0, 8).alpha() > 100);
    // The left part is empty when closed and tinted at 35 % when open; the right part stays empty.
    QCOMPARE(closed.pixelColor(4, 8).alpha(), 0);
    QVERIFY(qAbs(open.pixelColor(4, 8).alpha() - 89) <= 2);
    QCOMPARE(open.pixelColor(13, 8).alpha(), 0);
}

void TestDesktopChrome::shortcutLabel()
{
    QCOMPARE(DesktopChrome::shortcut("K"), QString("Ctrl+K"));
    QCOMPARE(DesktopChrome::shortcut("\\"), QString("Ctrl+\\"));
}

LARK_TEST_MAIN(TestDesktopChrome)
#include "tst_desktop_chrome.moc"
