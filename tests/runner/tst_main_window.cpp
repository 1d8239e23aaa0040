/*
 * Drives the frameless main window on the offscreen platform the way the app and a user do: by
 * messages over the method channel and by mouse events. init() builds a new window for each row,
 * puts a recorder in place of its window actions and a press-counting Probe in place of the app's
 * view. Most tests set the drag flag, send presses and compare two results: the log of actions the
 * window asked for and the number of presses the Probe got. Recorder and fixture share that log
 * and the zoomed flag by pointer, so init() clears both before it makes the window.
 */
#include "support/test_main.h"
#include "engine/engine.h"
#include "engine/method_channel.h"
#include "engine/view_controller.h"
#include "runner/app_delegate.h"
#include "runner/main_window.h"
#include "runner/window_buttons.h"

#include <QStyleHints>
#include <QtTest>
#include <qcoro/qcorotask.h>

namespace {

// Writes each requested action to the log as text, so that order and arguments can be compared.
// The real window is neither moved nor resized by it, and coordinates taken before an action still
// hold afterwards.
class RecordingActions : public WindowActions {
public:
    explicit RecordingActions(QStringList *log, bool *zoomed) : m_log(log), m_zoomed(zoomed) {}
    void startDrag(QWidget *) override { m_log->append("drag"); }
    void minimize(QWidget *) override { m_log->append("minimize"); }
    void zoom(QWidget *) override
    {
        m_log->append("zoom");
        *m_zoomed = !*m_zoomed;
    }
    bool isZoomed(const QWidget *) const override { return *m_zoomed; }
    void restoreUnder(QWidget *, QPointF pointer, qreal fraction, qreal fromTop) override
    {
        // The fraction is cut to two decimals: 400 of 1280 is 0.3125 and is logged as 0.31.
        m_log->append(QStringLiteral("restore %1,%2 at %3 from top %4")
                          .arg(pointer.x())
                          .arg(pointer.y())
                          .arg(fraction, 0, 'f', 2)
                          .arg(fromTop));
        *m_zoomed = false;
    }

private:
    // Both pointers lead into the fixture, which has to outlive the window that owns this object.
    QStringList *m_log;
    bool *m_zoomed;
};

// Stands in for the app's view: counts the presses that reach it.
class Probe : public QWidget {
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
    // QWidget's own handler passes a double click on to mousePressEvent(). Left empty, it keeps
    // the second press of a double press from counting twice: two clicks give 2, not 3.
    void mouseDoubleClickEvent(QMouseEvent *) override {}
};

// Hands the widget a move with the left button held, without going through the window system. A
// move has no button as its cause, so the left one appears only among the buttons held.
void sendMove(QWidget *target, QPointF windowPos, ulong timestamp)
{
    const QPointF local = target->mapFrom(target->window(), windowPos);
    const QPointF global = target->window()->mapToGlobal(windowPos);
    QMouseEvent move(QEvent::MouseMove, local, windowPos, global, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    move.setTimestamp(timestamp);
    QApplication::sendEvent(target, &move);
}

// Sends one half of a click, so a test can move in between. The held buttons are those after the
// event: left for a press, none for a release.
void sendButton(QWidget *target, QEvent::Type type, QPointF windowPos, ulong timestamp)
{
    const QPointF local = target->mapFrom(target->window(), windowPos);
    const QPointF global = target->window()->mapToGlobal(windowPos);
    QMouseEvent e(type, local, windowPos, global, Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    e.setTimestamp(timestamp);
    QApplication::sendEvent(target, &e);
}

// Sends a whole click, released after 5 ms. With asDoubleClick a double-click event of the same
// place and time comes between press and release. The position is in coordinates of the target's
// own top-level window.
void sendPress(QWidget *target, QPointF windowPos, ulong timestamp, bool asDoubleClick = false)
{
    const QPointF local = target->mapFrom(target->window(), windowPos);
    const QPointF global = target->window()->mapToGlobal(windowPos);
    QMouseEvent press(QEvent::MouseButtonPress, local, windowPos, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    press.setTimestamp(timestamp);
    QApplication::sendEvent(target, &press);
    if (asDoubleClick) {
        QMouseEvent dbl(QEvent::MouseButtonDblClick, local, windowPos, global, Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
        dbl.setTimestamp(timestamp);
        QApplication::sendEvent(target, &dbl);
    }
    QMouseEvent release(QEvent::MouseButtonRelease, local, windowPos, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    release.setTimestamp(timestamp + 5);
    QApplication::sendEvent(target, &release);
}

}  // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
public:
    // A screen that holds the window at its full size; the offscreen platform's own is smaller.
    static void initMain()
    {
        // Static, because the platform plugin reads the file only when the application is created;
        // a local directory would be gone by then, and its file with it.
        static QTemporaryDir dir;
        QFile config(dir.filePath("screens.json"));
        if (config.open(QIODevice::WriteOnly))
            config.write(R"({"screens":[{"name":"wide","x":0,"y":0,"width":1920,"height":1200,)"
                         R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})");
        config.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config.fileName()));
    }

private slots:
    // QtTest runs these two around every test function, and around each row where a slot with the
    // same name and the suffix _data supplies rows.
    void init();
    void cleanup();
    void geometryAndFlags();
    void initialFrameFitsTheScreen_data();
    void initialFrameFitsTheScreen();
    void setDragAreaArgument_data();
    void setDragAreaArgument();
    void otherMethodsNotImplemented_data();
    void otherMethodsNotImplemented();
    void dragBand_data();
    void dragBand();
    void realPressInBandDrags();
    void dragFromTheBand_data();
    void dragFromTheBand();
    void doubleClickTogglesBothWays();
    void buttonsWinOverAStaleDragFlag();
    void pressInAnotherWindowPasses();
    void windowButtons();
    void buttonsFollowTheAppsDirection();
    void showsWithTheAppsFirstFrame();

private:
    engine::MethodResult call(const QString &method, const QVariant &args = {});
    void writeSetting(const std::optional<QString> &value);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MainWindow> m_window;
    Probe *m_probe = nullptr;
    QStringList m_actions;
    // The maximised state as RecordingActions reports it; a test sets it to start from a maximised
    // window.
    bool m_zoomed = false;
};

// The Probe goes in before show(), since a window without a root widget stays hidden until it gets
// one. If the window is never exposed, the check fails here and QtTest skips the test itself.
void TestMainWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_actions.clear();
    m_zoomed = false;
    m_window = std::make_unique<MainWindow>();
    m_window->setActions(std::make_unique<RecordingActions>(&m_actions, &m_zoomed));
    m_window->setUserDefaults(UserDefaults(m_dir->filePath("defaults.ini")));
    m_window->awakeFromNib();
    m_probe = new Probe;
    m_window->viewController()->setRootWidget(m_probe);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

// The window goes first, while the settings folder, the log and the flag it was given still exist.
void TestMainWindow::cleanup()
{
    m_window.reset();
    m_dir.reset();
}

// Plays the app's side of the channel. waitFor() runs the event loop until the reply is in, so the
// window's state can be checked as soon as this returns. Without args an invalid QVariant is sent.
engine::MethodResult TestMainWindow::call(const QString &method, const QVariant &args)
{
    engine::MethodChannel channel(engine::Engine::instance()->messenger(), "larkspan/window");
    return QCoro::waitFor(channel.invokeMethod(method, args));
}

// Writes to the file the window's UserDefaults was given. nullopt removes the key, which makes the
// "absent" case.
void TestMainWindow::writeSetting(const std::optional<QString> &value)
{
    QSettings settings(m_dir->filePath("defaults.ini"), QSettings::IniFormat);
    if (value)
        settings.setValue("AppleActionOnDoubleClick", *value);
    else
        settings.remove("AppleActionOnDoubleClick");
    settings.sync();
}

void TestMainWindow::geometryAndFlags()
{
    QCOMPARE(m_window->size(), QSize(1280, 820));
    QCOMPARE(m_window->minimumSize(), QSize(400, 600));
    QCOMPARE(m_window->windowTitle(), QString("Larkspan"));
    QVERIFY(m_window->windowFlags() & Qt::FramelessWindowHint);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // QRect::center() is in whole pixels, so a centred window may be off by one.
    QVERIFY(qAbs(m_window->geometry().center().x() - available.center().x()) <= 1);
    QVERIFY(qAbs(m_window->geometry().center().y() - available.center().y()) <= 1);
    // The app's view fills the whole window, up to the top edge.
    QCOMPARE(m_window->viewController()->geometry(), m_window->rect());
    QCOMPARE(m_probe->geometry(), m_window->rect());
    m_window->resize(300, 300);
    QCOMPARE(m_window->size(), QSize(400, 600));
    QVERIFY(!m_window->overDragArea());
    // Closing the one window ends the program.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // The flag was cleared just above, so finding it set afterwards shows that attach() did it.
    AppDelegate().attach(*qGuiApp);
    QVERIFY(QGuiApplication::quitOnLastWindowClosed());
    QVERIFY(m_window->testAttribute(Qt::WA_QuitOnClose));
}

void TestMainWindow::initialFrameFitsTheScreen_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("frame");
    // (1920 - 1280) / 2 = 320 and (1200 - 820) / 2 = 190.
    QTest::newRow("wide screen: centred at full size") << QRect(0, 0, 1920, 1200) << QRect(320, 190, 1280, 820);
    // The height shrinks to the 741 free pixels and starts below the panel at y 27; the width
    // still fits, with (1366 - 1280) / 2 = 43 to its left.
    QTest::newRow("laptop under a top panel") << QRect(0, 27, 1366, 741) << QRect(43, 27, 1280, 741);
    QTest::newRow("smaller screen to the right") << QRect(1920, 0, 1024, 700) << QRect(1920, 0, 1024, 700);
    // The minimum of 400x600 wins over the free area. Centring would put x at (380 - 400) / 2 =
    // -10, so the frame is held at the corner and runs over on the right and at the bottom.
    QTest::newRow("below the minimum: top left stays on it") << QRect(0, 0, 380, 500) << QRect(0, 0, 400, 600);
    QTest::newRow("no free area known") << QRect() << QRect(0, 0, 1280, 820);
}

void TestMainWindow::initialFrameFitsTheScreen()
{
    QFETCH(QRect, available);
    QFETCH(QRect, frame);
    QCOMPARE(MainWindow::initialFrame(available), frame);
}

void TestMainWindow::setDragAreaArgument_data()
{
    QTest::addColumn<QVariant>("argument");
    QTest::addColumn<bool>("stored");
    QTest::newRow("true") << QVariant(true) << true;
    QTest::newRow("false") << QVariant(false) << false;
    // Only a real bool counts. QVariant::toBool() would make true of this 1 and of the string
    // "true" below, so both rows catch a handler that converts instead of checking the type.
    QTest::newRow("number 1") << QVariant(1) << false;
    QTest::newRow("null / no argument") << QVariant() << false;
    QTest::newRow("string") << QVariant("true") << false;
}

void TestMainWindow::setDragAreaArgument()
{
    QFETCH(QVariant, argument);
    QFETCH(bool, stored);
    // Starts from the opposite value, so a call that leaves the flag alone fails: in the string
    // row it is true before and must be false after.
    m_window->setOverDragArea(!stored);
    const auto result = call("setDragArea", argument);
    QVERIFY(result.isSuccess());
    QVERIFY(!result.value.isValid());
    QCOMPARE(m_window->overDragArea(), stored);
}

void TestMainWindow::otherMethodsNotImplemented_data()
{
    QTest::addColumn<QString>("method");
    QTest::newRow("lower case") << "setdragarea";
    QTest::newRow("capitalised") << "SetDragArea";
    QTest::newRow("other") << "getDragArea";
    QTest::newRow("empty") << "";
}

void TestMainWindow::otherMethodsNotImplemented()
{
    QFETCH(QString, method);
    // The argument is true, so a name accepted by mistake, for instance by ignoring case, would
    // set the flag that is checked below.
    const auto result = call(method, true);
    QCOMPARE(result.kind, engine::MethodResult::Kind::NotImplemented);
    QVERIFY(!m_window->overDragArea());
}

// Makes 2 x 4 x 3 x 4 = 96 rows and works out the result of each. The band's lower edge belongs to
// it: 52.0 is in, 52.5 is out. With the flag on, two clicks and "Fill", y 52.0 gives one "zoom"
// and no press for the Probe; y 52.5 gives an empty log and two presses.
void TestMainWindow::dragBand_data()
{
    QTest::addColumn<bool>("flag");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QVariant>("setting");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<int>("reached");

    const QList<QPair<const char *, QVariant>> settings = {
        {"Minimize", QVariant("Minimize")}, {"None", QVariant("None")}, {"absent", QVariant()}, {"other", QVariant("Fill")}};
    for (bool flag : {true, false}) {
        for (double y : {10.0, 52.0, 52.5, 100.0}) {
            for (int clicks : {1, 2, 3}) {
                for (const auto &[name, setting] : settings) {
                    const bool inBand = flag && y <= 52.0;
                    QStringList actions;
                    // A press alone only arms a drag (the window moves once the pointer does); the
                    // second press of a double press runs the title-bar action.
                    if (inBand && clicks >= 2) {
                        // Three clicks still give one action: the third press does not run it
                        // again.
                        if (setting == QVariant("Minimize"))
                            actions << "minimize";
                        else if (setting != QVariant("None"))
                            actions << "zoom";
                    }
                    // A press in the band is kept from the app even when no action follows, as
                    // with "None".
                    QTest::addRow("flag=%d y=%.1f clicks=%d %s", flag, y, clicks, name)
                        << flag << y << clicks << setting << actions << (inBand ? 0 : clicks);
                }
            }
        }
    }
}

void TestMainWindow::dragBand()
{
    QFETCH(bool, flag);
    QFETCH(double, y);
    QFETCH(int, clicks);
    QFETCH(QVariant, setting);
    QFETCH(QStringList, actions);
    QFETCH(int, reached);

    writeSetting(setting.isValid() ? std::optional<QString>(setting.toString()) : std::nullopt);
    QVERIFY(call("setDragArea", flag).isSuccess());
    static ulong clock = 100000;
    clock += 10000;  // well apart from the previous row's presses
    // With the clock at 110000, three clicks fall at 110000, 110060 and 110120, and only the
    // second carries a double-click event.
    for (int i = 0; i < clicks; ++i)
        sendPress(m_probe, QPointF(400, y), clock + ulong(i) * 60, i == 1);
    QCOMPARE(m_actions, actions);
    QCOMPARE(m_probe->presses, reached);
}

void TestMainWindow::realPressInBandDrags()
{
    QVERIFY(call("setDragArea", true).isSuccess());
    // Events sent to the QWindow let Qt find the widget under the pointer, a step that sendPress()
    // skips.
    QWindow *handle = m_window->windowHandle();
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(400, 10));
    QTest::mouseMove(handle, QPoint(440, 12));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(440, 12));
    QCOMPARE(m_actions, QStringList{"drag"});
    QCOMPARE(m_probe->presses, 0);
    QVERIFY(call("setDragArea", false).isSuccess());
    // Waits out the double-click interval, so the next click at the same spot counts as a single
    // press of its own.
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    QTest::mouseClick(handle, Qt::LeftButton, {}, QPoint(400, 10));
    QCOMPARE(m_actions, QStringList{"drag"});
    QCOMPARE(m_probe->presses, 1);
}

void TestMainWindow::dragFromTheBand_data()
{
    QTest::addColumn<bool>("zoomed");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<QStringList>("actions");
    // One pixel each way from the press at (400, 10).
    QTest::newRow("a move shorter than the drag distance") << false << QPointF(401, 11) << QStringList{};
    QTest::newRow("a move past it") << false << QPointF(430, 10) << QStringList{"drag"};
    // Maximised: back to its own size under the pointer, held where it was grabbed, then moved.
    const QString restore = QStringLiteral("restore %1,%2 at %3 from top 10");
    // The grab was at x 400 of 1280, logged as 0.31, and 10 pixels from the top. The zeros take
    // the place of the pointer's screen position, which the test replaces in the log as well.
    QTest::newRow("maximised") << true << QPointF(430, 10)
                               << QStringList{restore.arg(0).arg(0).arg(400.0 / 1280, 0, 'f', 2), "drag"};
}

void TestMainWindow::dragFromTheBand()
{
    QFETCH(bool, zoomed);
    QFETCH(QPointF, to);
    QFETCH(QStringList, actions);
    // The window now takes itself for maximised but keeps its width of 1280, on which the expected
    // fraction rests.
    m_zoomed = zoomed;
    QVERIFY(call("setDragArea", true).isSuccess());
    sendButton(m_probe, QEvent::MouseButtonPress, QPointF(400, 10), 700000);
    sendMove(m_probe, to, 700010);
    sendButton(m_probe, QEvent::MouseButtonRelease, to, 700020);
    // The restore point is the pointer on the screen: compare it in window terms.
    QStringList seen = m_actions;
    // Uses the end of the move, not the press, because the restore is asked for once the pointer
    // moves. The numbers have to be formatted as in RecordingActions, or the text is not found.
    const QPointF global = m_window->mapToGlobal(to);
    for (QString &a : seen)
        a.replace(QStringLiteral("restore %1,%2").arg(global.x()).arg(global.y()), QStringLiteral("restore 0,0"));
    QCOMPARE(seen, actions);
    // Neither end of the press reached the app.
    QCOMPARE(m_probe->presses, 0);
}

void TestMainWindow::doubleClickTogglesBothWays()
{
    QVERIFY(call("setDragArea", true).isSuccess());
    // Presses of a pair are 80 ms apart; the pairs are 920 ms apart, from 800080 to 801000, so the
    // third press opens a new pair.
    sendPress(m_probe, QPointF(400, 10), 800000);
    sendPress(m_probe, QPointF(400, 10), 800080, true);
    QVERIFY(m_zoomed);
    // The second double press reaches the window too: the first press did not start a move that
    // would have taken it away.
    sendPress(m_probe, QPointF(400, 10), 801000);
    sendPress(m_probe, QPointF(400, 10), 801080, true);
    QVERIFY(!m_zoomed);
    QCOMPARE(m_actions, (QStringList{"zoom", "zoom"}));
    QCOMPARE(m_probe->presses, 0);
}

void TestMainWindow::buttonsWinOverAStaleDragFlag()
{
    // The app said the pointer is over its drag area, and its word that it left is still queued.
    m_window->setOverDragArea(true);
    auto *buttons = m_window->windowButtons();
    // Index 0 is close, 1 is minimize and 2 is zoom.
    QTest::mouseMove(buttons, buttons->buttonRect(2).center());
    QTest::mouseClick(buttons, Qt::LeftButton, {}, buttons->buttonRect(2).center());
    QCOMPARE(m_actions, QStringList{"zoom"});
    // The app has sent nothing in the meantime: the pointer's visit to the buttons was enough to
    // drop the flag.
    QVERIFY(!m_window->overDragArea());
    // Even when the flag comes back before the press, a press on the buttons stays theirs.
    m_window->setOverDragArea(true);
    // sendPress() wants window coordinates; the buttons widget sits at (0, 0), so its own are the
    // same.
    sendPress(buttons, QPointF(buttons->buttonRect(1).center()), 900500);
    QCOMPARE(m_actions, (QStringList{"zoom", "minimize"}));
}

void TestMainWindow::pressInAnotherWindowPasses()
{
    QVERIFY(call("setDragArea", true).isSuccess());
    Probe other;
    other.resize(300, 300);
    other.show();
    // At y 10 with the flag on, the main window would keep this press; here the position counts
    // within the other window.
    sendPress(&other, QPointF(50, 10), 900000);
    QCOMPARE(other.presses, 1);
    QVERIFY(m_actions.isEmpty());
}

void TestMainWindow::windowButtons()
{
    auto *buttons = m_window->findChild<WindowButtons *>();
    QVERIFY(buttons);
    QVERIFY(buttons->isVisible());
    QCOMPARE(buttons->pos(), QPoint(0, 0));
    QTest::mouseClick(buttons, Qt::LeftButton, {}, buttons->buttonRect(1).center());
    QTest::mouseClick(buttons, Qt::LeftButton, {}, buttons->buttonRect(2).center());
    QCOMPARE(m_actions, QStringList({"minimize", "zoom"}));
    // Close comes last because it hides the window. It adds no line to the log, so visibility is
    // what shows it worked.
    QTest::mouseClick(buttons, Qt::LeftButton, {}, buttons->buttonRect(0).center());
    QVERIFY(!m_window->isVisible());
}

void TestMainWindow::buttonsFollowTheAppsDirection()
{
    auto *buttons = m_window->windowButtons();
    QCOMPARE(buttons->pos(), QPoint(0, 0));
    QVERIFY(buttons->buttonRect(0).left() < buttons->buttonRect(2).left());
    // The direction is set on the app's root widget, not on the window, and the buttons have to
    // follow it without a further call.
    m_probe->setLayoutDirection(Qt::RightToLeft);
    // QRect::right() is the last pixel inside, so 1279 for a width of 1280 and 899 after the
    // resize to 900.
    QCOMPARE(buttons->geometry().right(), m_window->width() - 1);
    // Close sits at the outer (right) edge, zoom nearest the middle.
    QVERIFY(buttons->buttonRect(0).left() > buttons->buttonRect(2).left());
    QCOMPARE(buttons->buttonAt(buttons->buttonRect(0).center()), 0);
    m_window->resize(900, 700);
    QCOMPARE(buttons->geometry().right(), 899);
    m_probe->setLayoutDirection(Qt::LeftToRight);
    QCOMPARE(buttons->pos(), QPoint(0, 0));
}

void TestMainWindow::showsWithTheAppsFirstFrame()
{
    // Needs a window of its own, since init() has already shown m_window with its Probe inside.
    MainWindow window;
    window.setActions(std::make_unique<RecordingActions>(&m_actions, &m_zoomed));
    window.awakeFromNib();
    // Shown before the app put anything in: it waits, so no empty light frame comes first.
    window.show();
    QVERIFY(!window.isVisible());
    auto *root = new Probe;
    window.viewController()->setRootWidget(root);
    // Setting the root widget carried out the show() that was held back.
    QVERIFY(window.isVisible());
    QVERIFY(root->isVisible());
    window.hide();
    // Once the app is in, showing is immediate.
    window.show();
    QVERIFY(window.isVisible());
}

LARK_TEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
