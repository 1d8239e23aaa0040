// Arrows and chevrons point the way of reading: in a right-to-left window the bar's back arrow, the
// step header's back chevron and a row's chevron are drawn turned over; other icons are not.
#include "support/test_main.h"
#include "design_harness.h"

#include "core/design/lark_back_button.h"
#include "core/design/lark_bar_button.h"
#include "core/design/lark_icon.h"
#include "core/design/lark_primary_button.h"
#include "toolkit/material_icon.h"

#include <QtTest>
#include <functional>

namespace {

using Make = std::function<QWidget *()>;

QImage shot(const Make &make, Qt::LayoutDirection direction)
{
    // A fresh host and a fresh widget are built for each picture, so nothing carries over from one
    // direction to the other. The direction is set on the window, not on the widget, which has to
    // pick it up from its surroundings.
    DesignHost host;
    host.window.setLayoutDirection(direction);
    QWidget *widget = host.add(make());
    // One fixed pixel format lets two shots be compared directly, since QImage equality also looks
    // at the format.
    return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Summed grey-level difference, in whole pixels.
double difference(const QImage &a, const QImage &b)
{
    // The loops run over the size of a, so b must be at least as large. A black pixel against a
    // white one adds 1, and a grey step of 51 adds 0.2.
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            sum += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) / 255.0;
    return sum;
}

// The first run of inked columns from the left in the middle band, up to a clear gap.
QRect leadingInk(const QImage &img)
{
    // The band reaches 12 rows either side of the middle, so the image must be at least 25 pixels
    // tall. Column 8 supplies the background grey and must itself be free of ink.
    const int mid = img.height() / 2;
    const int bg = qGray(img.pixel(8, mid));
    const auto inked = [&](int x) {
        for (int y = mid - 12; y <= mid + 12; ++y)
            if (std::abs(qGray(img.pixel(x, y)) - bg) > 40)
                return true;
        return false;
    };
    int x0 = 10;
    while (x0 < img.width() / 2 && !inked(x0))
        ++x0;
    // Gaps of one or two blank columns stay inside the run; the third ends it. With ink in columns
    // 20 to 30, x0 is 20 and x1 stops at 34, giving a box over columns 19 to 34. With no ink in
    // the left half, the box is only 2 wide.
    int x1 = x0;
    for (int blank = 0; x1 < img.width() / 2 && blank < 3; ++x1)
        blank = inked(x1) ? 0 : blank + 1;
    return QRect(x0 - 1, 0, x1 - x0 + 2, img.height());
}

}  // namespace

class TstDirectionalIcons : public QObject {
    Q_OBJECT
private slots:
    void turnedOverRightToLeft_data()
    {
        // The column holds a factory instead of a widget because each row is built twice, once per
        // direction.
        QTest::addColumn<Make>("make");
        QTest::addColumn<bool>("mirrored");
        QTest::newRow("bar back arrow") << Make([] {
            return new LarkBarButton({.icon = QStringLiteral("arrow_back_ios_new_rounded"), .onTap = [] {}});
        }) << true;
        QTest::newRow("bar forward arrow") << Make([] {
            return new LarkBarButton({.icon = QStringLiteral("arrow_forward_rounded"), .onTap = [] {}});
        }) << true;
        QTest::newRow("step back chevron") << Make([] { return new LarkBackButton({.onTap = [] {}}); }) << true;
        QTest::newRow("row chevron") << Make([] { return new LarkIcon(QStringLiteral("chevron_right_rounded")); })
                                     << true;
        QTest::newRow("bar close") << Make([] {
            return new LarkBarButton({.icon = QStringLiteral("close_rounded"), .onTap = [] {}});
        }) << false;
        QTest::newRow("row upward arrow") << Make([] { return new LarkIcon(QStringLiteral("arrow_upward")); })
                                          << false;
    }
    void turnedOverRightToLeft()
    {
        if (!MaterialIcons::available())
            QSKIP("Material Icons font not installed");
        QFETCH(Make, make);
        QFETCH(bool, mirrored);
        const QImage ltr = shot(make, Qt::LeftToRight);
        const QImage rtl = shot(make, Qt::RightToLeft);
        // Equal sizes are needed before difference() may read both images with the same
        // coordinates.
        QCOMPARE(rtl.size(), ltr.size());
        if (!mirrored) {
            QCOMPARE(rtl, ltr);
            return;
        }
        const QImage turned = ltr.mirrored(true, false);
        // The right-to-left picture must be over six times closer to the flipped one: 8 against 50
        // passes (48 < 50), 10 against 50 does not. A blank or symmetric picture gives 0 < 0 and
        // fails.
        QVERIFY2(difference(rtl, turned) * 6 < difference(rtl, ltr),
                 qPrintable(QStringLiteral("%1 vs %2").arg(difference(rtl, turned)).arg(difference(rtl, ltr))));
    }

    // The trailing arrow moves to the start right to left, and points that way too.
    void primaryButtonArrowRightToLeft()
    {
        if (!MaterialIcons::available())
            QSKIP("Material Icons font not installed");
        const Make make = [] {
            return new LarkPrimaryButton(
                {.label = QStringLiteral("Next"), .onTap = [] {}, .trailingIcon = QStringLiteral("arrow_forward_rounded")});
        };
        const QImage ltr = shot(make, Qt::LeftToRight);
        const QImage rtl = shot(make, Qt::RightToLeft);
        const QRect icon = leadingInk(rtl);
        // Rejects a box that found no ink or ran on into the label.
        QVERIFY2(icon.width() > 10 && icon.width() < 40, qPrintable(QString::number(icon.width())));
        // Only the arrow's box is compared, because the label's letters are not turned over.
        const QImage shown = rtl.copy(icon);
        // The same place in the left-to-right button turned over holds its arrow.
        const QImage turned = ltr.mirrored(true, false).copy(icon);
        // Flipping the crop back gives the left-to-right arrow in the same box, which is what an
        // unturned arrow would look like here.
        const QImage unturned = turned.mirrored(true, false);
        QVERIFY2(difference(shown, turned) * 4 < difference(shown, unturned),
                 qPrintable(QStringLiteral("%1 vs %2").arg(difference(shown, turned)).arg(difference(shown, unturned))));
    }
};

LARK_TEST_MAIN(TstDirectionalIcons)
#include "tst_directional_icons.moc"
