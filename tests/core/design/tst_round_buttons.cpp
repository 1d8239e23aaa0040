// The round icon buttons (list and top bar): the ink tint on hover and press, the dimmed disabled icon,
// and one tap per click even when the tap deletes the button.
#include "support/test_main.h"
#include "design_harness.h"

#include "core/design/lark_bar_button.h"
#include "core/design/lark_icon_button.h"
#include "core/design/lark_theme.h"

#include <QEnterEvent>
#include <QPointer>
#include <QtTest>

namespace {

// What the button paints on a transparent ground, without any parent background.
QImage paintAlone(QWidget *w)
{
    QImage image(w->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    w->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

void hover(QWidget *w)
{
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)));
    QCoreApplication::sendEvent(w, &enter);
}

// The strongest alpha inside the centred square of the given side (the icon's box).
int strongestAlpha(const QImage &image, qreal side)
{
    const QRect box = QRectF(QPointF(image.width() - side, image.height() - side) / 2, QSizeF(side, side)).toRect();
    int best = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            best = std::max(best, qAlpha(image.pixel(x, y)));
    return best;
}

}  // namespace

class TstRoundButtons : public QObject {
    Q_OBJECT
private slots:
    void tintOnHoverAndPress_data()
    {
        QTest::addColumn<bool>("bar");
        QTest::addColumn<qreal>("pressed");
        QTest::newRow("icon button") << false << 0.12;
        QTest::newRow("bar button") << true << 0.1;
    }

    void tintOnHoverAndPress()
    {
        QFETCH(bool, bar);
        QFETCH(qreal, pressed);
        DesignHost host(LarkTheme::of(Brightness::light));
        QWidget *button = bar ? static_cast<QWidget *>(host.add(new LarkBarButton({.icon = "add", .onTap = [] {}})))
                              : host.add(new LarkIconButton({.icon = "add", .onTap = [] {}, .tooltip = "Add"}));
        const QColor ink = LarkColors::light().ink;
        // Above the icon, inside the circle.
        const QPoint probe(button->width() / 2, 3);
        QCOMPARE(paintAlone(button).pixelColor(probe).alpha(), 0);

        hover(button);
        QColor seen = paintAlone(button).pixelColor(probe);
        QVERIFY2(near(seen, QColor(ink.red(), ink.green(), ink.blue(), qRound(0.08 * 255)), 4), qPrintable(seen.name(QColor::HexArgb)));

        QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
        seen = paintAlone(button).pixelColor(probe);
        QVERIFY2(near(seen, QColor(ink.red(), ink.green(), ink.blue(), qRound(pressed * 255)), 4), qPrintable(seen.name(QColor::HexArgb)));
        QTest::mouseRelease(button, Qt::LeftButton, {}, button->rect().center());
    }

    void iconColourAndDisabledLook()
    {
        DesignHost host(LarkTheme::of(Brightness::light));
        auto *on = host.add(new LarkIconButton({.icon = "add", .onTap = [] {}, .token = &LarkColors::ink}));
        auto *off = host.add(new LarkIconButton({.icon = "add", .token = &LarkColors::ink}));
        auto *barOff = host.add(new LarkBarButton({.icon = "add"}));
        QCOMPARE(on->size(), QSize(36, 36));
        QCOMPARE(barOff->size(), QSize(LarkBarButton::kSize, LarkBarButton::kSize));

        const int full = strongestAlpha(paintAlone(on), 18);
        QVERIFY2(full > 200, qPrintable(QString::number(full)));
        // Without an action the icon fades to 40 % and a hover shows no tint.
        hover(off);
        const QImage dim = paintAlone(off);
        QVERIFY(qAbs(strongestAlpha(dim, 18) - qRound(full * 0.4)) <= 4);
        QCOMPARE(dim.pixelColor(off->width() / 2, 3).alpha(), 0);
        // The bar button keeps its ink icon either way.
        QVERIFY(strongestAlpha(paintAlone(barOff), 24) > 200);
    }

    void tapThatDeletesTheButton_data()
    {
        QTest::addColumn<bool>("bar");
        QTest::newRow("icon button") << false;
        QTest::newRow("bar button") << true;
    }

    void tapThatDeletesTheButton()
    {
        QFETCH(bool, bar);
        DesignHost host(LarkTheme::of(Brightness::light));
        int taps = 0;
        QPointer<QWidget> button;
        const auto onTap = [&] {
            ++taps;
            delete button.data();
        };
        button = bar ? static_cast<QWidget *>(host.add(new LarkBarButton({.icon = "close", .onTap = onTap})))
                     : host.add(new LarkIconButton({.icon = "close", .onTap = onTap, .tooltip = "Close"}));
        button->setFocus(Qt::TabFocusReason);
        QTest::keyPress(button, Qt::Key_Return);
        QCOMPARE(taps, 1);
        QVERIFY(!button);
    }
};

LARK_TEST_MAIN(TstRoundButtons)
#include "tst_round_buttons.moc"
