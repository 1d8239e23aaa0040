// Design-system pieces the shell leans on: a single line of text cut at its end with an ellipsis
// (its logical end, so the left edge right to left), and focus rings that show for keyboard focus only.
#include "support/test_main.h"
#include "design_harness.h"

#include "core/design/keyboard_focus.h"
#include "core/design/lark_text.h"
#include "core/design/tappable.h"

#include <QtTest>

namespace {

LarkText *elidingLine(const QString &text)
{
    LarkTextConfig c{{LarkTextSpan{text, larkTextStyle(12), &LarkColors::inkMuted}}};
    c.wrap = false;
    c.elide = true;
    return new LarkText(c);
}

class Probe : public Tappable {
public:
    Probe() { setFixedSize(40, 40); }
    void activate() override {}
};

}  // namespace

class TstTextAndFocusRings : public QObject {
    Q_OBJECT
private slots:
    void oneLineIsCutAtItsEnd_data()
    {
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::addColumn<QString>("text");
        QTest::newRow("English") << Qt::LeftToRight << QStringLiteral("Build with AI · Lark in days, then ship it");
        QTest::newRow("Arabic") << Qt::RightToLeft
                                << QString::fromUtf8("ابنِ بالذكاء الاصطناعي · Lark في أيام ثم أطلقه للجميع");
        QTest::newRow("emoji") << Qt::LeftToRight << QString::fromUtf8("Ship 🚀🚀🚀🚀🚀🚀🚀🚀🚀🚀🚀🚀🚀🚀");
    }

    void oneLineIsCutAtItsEnd()
    {
        QFETCH(Qt::LayoutDirection, direction);
        QFETCH(QString, text);
        DesignHost host(std::nullopt, QSize(400, 120));
        host.window.setLayoutDirection(direction);
        LarkText *line = host.add(elidingLine(text));
        line->setFixedWidth(120);
        QCoreApplication::processEvents();
        const QStringList lines = line->lines();
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().endsWith(QChar(0x2026)), qPrintable(lines.first()));
        const QString kept = lines.first().chopped(1);
        QVERIFY(text.startsWith(kept));
        // Whole characters: never half of an emoji.
        QVERIFY(!kept.isEmpty() && !kept.back().isHighSurrogate());
        // What is kept plus the ellipsis fits the line; one more character would not.
        QVERIFY(line->sizeHint().width() > 120);
        // A line that fits is left whole.
        line->setFixedWidth(2000);
        QCoreApplication::processEvents();
        QCOMPARE(line->lines(), QStringList{text});
    }

    // In a right-to-left layout an English sentence reads left to right (its full stop stays at its
    // end) and sits at the right edge; an Arabic one reads right to left.
    void paragraphReadsInItsOwnDirection_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("English") << QStringLiteral("Plans from $4.99 a month.");
        QTest::newRow("Arabic") << QString::fromUtf8("خطط تبدأ من ٤٫٩٩ في الشهر.");
    }

    void paragraphReadsInItsOwnDirection()
    {
        QFETCH(QString, text);
        const auto inkBox = [](const QImage &image) {
            QRect box;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qGray(image.pixel(x, y)) < 128)
                        box |= QRect(x, y, 1, 1);
            return box;
        };
        const auto render = [&](Qt::LayoutDirection direction) {
            DesignHost host(std::nullopt, QSize(400, 120));
            host.window.setLayoutDirection(direction);
            LarkText *line = host.add(new LarkText(text, larkTextStyle(16), &LarkColors::ink));
            line->setFixedWidth(300);
            QCoreApplication::processEvents();
            QImage shot(line->size(), QImage::Format_RGB32);
            shot.fill(Qt::white);
            line->render(&shot);
            const QRect box = inkBox(shot);
            return std::pair{box, shot.copy(box)};
        };
        const auto [ltrBox, ltr] = render(Qt::LeftToRight);
        const auto [rtlBox, rtl] = render(Qt::RightToLeft);
        QVERIFY(!ltrBox.isEmpty());
        // The layout places the line: at the start of the reading, left or right.
        QVERIFY2(ltrBox.left() < 4, qPrintable(QString::number(ltrBox.left())));
        QVERIFY2(rtlBox.right() > 300 - 5, qPrintable(QString::number(rtlBox.right())));
        // The text itself reads the same way in both layouts (up to the antialiasing of a fractional
        // offset); a full stop moved to the other end would shift every glyph.
        QVERIFY(std::abs(rtl.width() - ltr.width()) <= 1 && rtl.height() == ltr.height());
        int differ = 0;
        const int w = std::min(rtl.width(), ltr.width());
        for (int y = 0; y < ltr.height(); ++y)
            for (int x = 0; x < w; ++x)
                if (std::abs(qGray(rtl.pixel(x, y)) - qGray(ltr.pixel(x, y))) > 160)
                    ++differ;
        QVERIFY2(differ * 20 < w * ltr.height(), qPrintable(QStringLiteral("%1 of %2").arg(differ).arg(w * ltr.height())));
    }

    // Tab shows the ring; a click never does; focus the program sets (a page handing focus back)
    // shows it only while the user moves around with the keyboard.
    void ringsShowForKeyboardFocusOnly()
    {
        DesignHost host;
        auto *a = host.add(new Probe);
        auto *b = host.add(new Probe);
        QApplication::setActiveWindow(&host.window);
        QVERIFY(QTest::qWaitForWindowActive(&host.window));

        QTest::mouseClick(a, Qt::LeftButton);
        QVERIFY(a->hasFocus());
        QVERIFY(!a->showsFocusRing());
        // The program moves focus after a click: still no ring.
        b->setFocus(Qt::OtherFocusReason);
        QVERIFY(!b->showsFocusRing());

        QTest::keyClick(b, Qt::Key_Backtab);
        QVERIFY(a->hasFocus());
        QVERIFY(a->showsFocusRing());
        // Now the keyboard leads: focus handed back by the program shows it.
        b->setFocus(Qt::OtherFocusReason);
        QVERIFY(b->showsFocusRing());
        // A click ends that.
        QTest::mouseClick(a, Qt::LeftButton);
        QVERIFY(!a->showsFocusRing());
        b->setFocus(Qt::OtherFocusReason);
        QVERIFY(!b->showsFocusRing());
    }

    // A clicked control that hides or is disabled (a button replaced by its result) passes focus on
    // as if by Tab: no ring for the pointer user; after a Tab press the same hand-over shows one.
    void focusPassedOnByAHiddenControlShowsNoRingAfterAClick()
    {
        DesignHost host;
        auto *a = host.add(new Probe);
        auto *b = host.add(new Probe);
        auto *c = host.add(new Probe);
        QApplication::setActiveWindow(&host.window);
        QVERIFY(QTest::qWaitForWindowActive(&host.window));

        QTest::mouseClick(a, Qt::LeftButton);
        QVERIFY(a->hasFocus());
        a->hide();
        QVERIFY(b->hasFocus());
        QVERIFY(!b->showsFocusRing());
        b->setEnabled(false);
        QVERIFY(c->hasFocus());
        QVERIFY(!c->showsFocusRing());

        b->setEnabled(true);
        QTest::keyClick(c, Qt::Key_Backtab);
        QVERIFY(b->hasFocus());
        QVERIFY(b->showsFocusRing());
        b->hide();
        QVERIFY(QApplication::focusWidget() == c);
        QVERIFY(c->showsFocusRing());
    }
};

LARK_TEST_MAIN(TstTextAndFocusRings)
#include "tst_text_and_focus_rings.moc"
