/*
 * Turns camera detections into a paired device, with each stage shown on one screen. Scanner
 * signals feed two places: frames and error codes go to the camera layer, detected texts go to
 * onDetect, which extracts a token, raises m_busy and hands over to handle. That coroutine stops
 * the scanner, runs PairFlow and then either pops the page or calls resume, which starts the
 * camera again. What the user sees derives from m_busy, m_error and the camera layer's own error,
 * so a change to one of them is followed by refresh, which sets texts and visibility and ends in
 * relayout.
 */
#include "presentation/settings/pair_scan_screen.h"

#include "core/debug_logger.h"
#include "core/design/accessible_control.h"
#include "core/design/keyboard_focus.h"
#include "core/design/lark_card.h"
#include "core/design/lark_spinner.h"
#include "core/design/lark_text.h"
#include "core/design/scheme_text.h"
#include "core/design/tappable.h"
#include "core/design/theme_data.h"
#include "core/l10n_context.h"
#include "data/services/pairing_exception.h"
#include "data/services/push_notification_service.h"
#include "plugins/client/plugin_exception.h"
#include "plugins/client/qr_scanner_client.h"
#include "presentation/settings/pair_flow.h"
#include "core/design/desktop_chrome.h"
#include "toolkit/material_icon.h"
#include "toolkit/navigator.h"
#include "toolkit/screen_metrics.h"
#include "toolkit/view_guard.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

namespace {

constexpr int kButtonSize = 44;

// The white icon buttons over the camera picture.
class ScanButton : public Tappable {
public:
    ScanButton(QString icon, QString label, std::function<void()> onTap)
        : m_icon(std::move(icon)), m_onTap(std::move(onTap))
    {
        AccessibleControl::setRole(this, QAccessible::Button);
        setAccessibleName(label);
        setFixedSize(kButtonSize, kButtonSize);
    }
    QString icon() const { return m_icon; }

protected:
    void activate() override
    {
        // Runs a local copy of the callback, so the function object outlives the call even when
        // the tap ends up destroying this button.
        const std::function<void()> onTap = m_onTap;
        if (onTap)
            onTap();
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Pressed takes precedence over hovered: alpha 56 while held down, 36 for hover alone, and
        // no disc at rest.
        if (isHovered() || isPressed()) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, isPressed() ? 56 : 36));
            p.drawEllipse(QRectF(rect()));
        }
        MaterialIcons::paint(p, QRectF(rect()), m_icon, 24, Qt::white);
        if (showsFocusRing())
            KeyboardFocus::paintRing(p, QRectF(rect()), kButtonSize / 2.0, Qt::white);
    }

private:
    QString m_icon;
    std::function<void()> m_onTap;
};

TextStyle titleStyle(const QWidget *w)
{
    TextStyle s = themeOf(w).textTheme.titleMedium;
    s.weight = 600;
    return s;
}

}  // namespace

// ---- PairCameraView ----

PairCameraView::PairCameraView(QWidget *parent) : View(parent)
{
    setObjectName(QStringLiteral("pairCamera"));
    m_errorText = new SchemeText(
        SchemeTextConfig{.style = larkTextStyle(15, 500, {}, 1.4), .color = [](const ThemeData &) { return QColor(Qt::white); },
                         .alignment = Qt::AlignHCenter},
        this);
    m_errorText->setObjectName(QStringLiteral("pairCameraError"));
    m_errorText->hide();
}

// Keeps the frame even while an error is set. Painting ignores it until the error is cleared, so
// the newest picture is there at once.
void PairCameraView::setFrame(const QImage &frame)
{
    m_frame = frame;
    update();
}

// Two codes have wording of their own; other codes are put into a general message, including the
// "genericError" that startCamera makes up for failures without a code.
QString PairCameraView::errorText() const
{
    if (!m_error)
        return {};
    const AppLocalizations &t = l10n(this);
    if (*m_error == QLatin1String("permissionDenied"))
        return t.pairCameraDenied();
    // No camera at all is no failure to report with a code: the card below points to the link.
    if (*m_error == QLatin1String("unsupported"))
        return t.pairNoCamera();
    return t.pairCameraError(*m_error);
}

// Stores the code first because errorText() reads m_error, and places the label last because its
// height depends on the new text. Calling it with the current code is useful too: it fetches the
// wording again after a change of language.
void PairCameraView::setError(std::optional<QString> code)
{
    m_error = std::move(code);
    m_errorText->setConfig(SchemeTextConfig{.text = errorText(),
                                            .style = larkTextStyle(15, 500, {}, 1.4),
                                            .color = [](const ThemeData &) { return QColor(Qt::white); },
                                            .alignment = Qt::AlignHCenter});
    m_errorText->setVisible(bool(m_error));
    placeError();
    update();
}

void PairCameraView::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    placeError();
}

void PairCameraView::placeError()
{
    // In the middle, 32 from every edge.
    const QRect inner = rect().adjusted(32, 32, -32, -32);
    // The height is what the text needs at the inner width, capped at the inner height. In a 400
    // by 800 layer the inner box is 336 by 736, so a text 42 high starts at 32 + (736 - 42) / 2 =
    // 379. The max calls cover a layer under 64 in size, where the inset box turns negative.
    const int h = std::min(std::max(0, inner.height()), m_errorText->heightForWidth(std::max(1, inner.width())));
    m_errorText->setGeometry(inner.left(), inner.top() + (inner.height() - h) / 2, inner.width(), h);
}

void PairCameraView::scopeChanged(std::type_index scope)
{
    if (m_error)
        setError(m_error);
    View::scopeChanged(scope);
}

// The larger of the two ratios fills both directions and lets the other overflow. A 640 by 480
// frame in a 400 by 800 layer has ratios 0.625 and 1.667, so it is drawn about 1067 by 800 from x
// = -333, and both sides are cut off. An empty frame or layer gives an empty rectangle, which also
// avoids a division by zero.
QRectF PairCameraView::frameRect() const
{
    if (m_frame.isNull() || width() <= 0 || height() <= 0)
        return {};
    const qreal scale = std::max(width() / qreal(m_frame.width()), height() / qreal(m_frame.height()));
    const QSizeF size(m_frame.width() * scale, m_frame.height() * scale);
    return QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

void PairCameraView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Black goes down first, as it is the background for the error text and for the time before
    // the first frame.
    p.fillRect(rect(), Qt::black);
    if (!m_error && !m_frame.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(frameRect(), m_frame);
    }
}

// ---- PairViewfinder ----

PairViewfinder::PairViewfinder(QWidget *parent) : View(parent)
{
    setObjectName(QStringLiteral("pairViewfinder"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// A 400 by 800 view gives 0.7 * 400 = 280, placed at (60, 260). A 250 wide view would give 175 and
// is raised to 200, and from a shorter side of about 457 the square stays at 320.
QRectF PairViewfinder::square() const
{
    const qreal side = std::clamp(0.7 * std::min(width(), height()), 200.0, 320.0);
    return QRectF((width() - side) / 2, (height() - side) / 2, side, side);
}

void PairViewfinder::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = square();
    // The dimming: everything but the square, which shows the picture as it is.
    QPainterPath outside;
    // With the odd-even rule a point inside the square lies within both shapes, counts twice and
    // stays unfilled, which cuts the hole out of the dimming.
    outside.setFillRule(Qt::OddEvenFill);
    outside.addRect(QRectF(rect()));
    outside.addRoundedRect(box, kRadius, kRadius);
    p.fillPath(outside, kDim);
    p.setPen(QPen(Qt::white, kBorder));
    p.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so the outline is pulled in by half the border. The 3 wide
    // stroke then ends at the edge of the hole, and the radius shrinks to 22.5 to stay parallel to
    // it.
    p.drawRoundedRect(box.adjusted(kBorder / 2, kBorder / 2, -kBorder / 2, -kBorder / 2), kRadius - kBorder / 2,
                      kRadius - kBorder / 2);
}

// ---- PairScanScreen ----

PairScanScreen::PairScanScreen(engine::BinaryMessenger *messenger, QWidget *parent)
    : View(parent), m_scanner(new plugins::QrScannerClient(messenger, this))
{
    setObjectName(QStringLiteral("pairScanScreen"));
    setAutoFillBackground(false);
    // Later siblings stack on top: camera, then viewfinder, then the controls, so creation order
    // matters here.
    m_camera = new PairCameraView(this);
    m_viewfinder = new PairViewfinder(this);

    m_controls = new QWidget(this);
    m_controls->setObjectName(QStringLiteral("pairControls"));
    m_close = new ScanButton(QStringLiteral("close_rounded"), QStringLiteral("Close"), [this] { close(); });
    m_close->setObjectName(QStringLiteral("pairClose"));
    m_close->setParent(m_controls);
    m_torch = new ScanButton(QStringLiteral("flash_on_rounded"), QStringLiteral("Torch"), [this] { toggleTorch(); });
    m_torch->setObjectName(QStringLiteral("pairTorch"));
    m_torch->setParent(m_controls);

    auto *cardBody = new QWidget;
    auto *column = new QVBoxLayout(cardBody);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_title = new SchemeText;
    m_title->setObjectName(QStringLiteral("pairScanTitle"));
    m_message = new SchemeText;
    m_message->setObjectName(QStringLiteral("pairScanMessage"));
    column->addWidget(m_title);
    column->addSpacing(6);
    column->addWidget(m_message);
    // The gap is a widget and not layout spacing, so that refresh can hide it together with the
    // spinner.
    m_busyGap = new QWidget;
    m_busyGap->setFixedHeight(12);
    column->addWidget(m_busyGap);
    m_spinner = new LarkSpinner(20, &LarkColors::ink);
    m_spinner->setObjectName(QStringLiteral("pairSpinner"));
    column->addWidget(m_spinner, 0, Qt::AlignHCenter);
    m_card = new LarkCard(LarkCardConfig{.child = cardBody, .insets = {16, 16, 16, 16}}, m_controls);
    m_card->setObjectName(QStringLiteral("pairCard"));

    connect(m_scanner, &plugins::QrScannerClient::detected, this, &PairScanScreen::onDetect);
    connect(m_scanner, &plugins::QrScannerClient::frameArrived, m_camera, &PairCameraView::setFrame);
    // The lambda has this screen as its context object, so the disconnect in showStill removes it
    // along with onDetect.
    connect(m_scanner, &plugins::QrScannerClient::failed, this,
            [this](const QString &code, const QString &) {
                m_camera->setError(code);
                refresh();
            });
    refresh();
}

PairScanScreen::~PairScanScreen() = default;

// The result is whatever the route is popped with; handle pops with true after pairing.
QCoro::Task<QVariant> PairScanScreen::open(QWidget *context, engine::BinaryMessenger *messenger)
{
    Navigator *nav = Navigator::of(context);
    if (!nav)
        co_return QVariant();
    QCoro::Task<QVariant> pushing =
        nav->push(Route::page([messenger] { return new PairScanScreen(messenger); }, QStringLiteral("pairScan")));
    co_return co_await std::move(pushing);
}

void PairScanScreen::firstShown()
{
    // Built before it joined the tree: the texts and theme in scope are known now.
    refresh();
    // Sets the same error again to fetch its wording from the language now in scope.
    m_camera->setError(m_camera->error());
    // A still set up before the first show must not switch the camera on.
    if (m_still)
        return;
    QCoro::Task<void> starting = startCamera();
    Q_UNUSED(starting);
}

// Callers drop the returned task. A QCoro coroutine starts at once and runs on without it, so
// failures are turned into an error code here instead of being thrown to a caller that is not
// there.
QCoro::Task<void> PairScanScreen::startCamera()
{
    ViewGuard alive(this);
    std::optional<QString> failure;
    try {
        QCoro::Task<void> starting = m_scanner->start();
        co_await std::move(starting);
    } catch (const plugins::PluginException &e) {
        failure = e.code();
    } catch (const std::exception &e) {
        DebugLogger::appError(QStringLiteral("QR scanner did not start"), QString::fromUtf8(e.what()));
        failure = QStringLiteral("genericError");
    }
    // During the wait the screen may have gone, or showStill may have taken over; going on would
    // overwrite the still's error.
    if (!alive || m_still)
        co_return;
    // After a good start this is none, which clears the error of an earlier attempt.
    m_camera->setError(failure);
    refresh();
}

// Takes the first text that is not empty, so {"", "a", "b"} yields "a". If it holds no token, the
// message changes but m_busy stays false and the camera runs on, ready for the next code.
void PairScanScreen::onDetect(const QStringList &rawValues)
{
    if (m_busy)
        return;
    QString text;
    for (const QString &raw : rawValues)
        if (!raw.isEmpty()) {
            text = raw;
            break;
        }
    if (text.isEmpty())
        return;
    const std::optional<QString> token = PushNotificationService::pairTokenFrom(text);
    if (!token) {
        m_error = l10n(this).pairNotWorkspaceQr();
        refresh();
        return;
    }
    // Busy before the first wait: every later detection is dropped until resume or close.
    m_busy = true;
    m_error.reset();
    refresh();
    QCoro::Task<void> handling = handle(*token);
    Q_UNUSED(handling);
}

// The token is taken by value because the coroutine needs it after its first wait, when the
// caller's copy may be gone. A scanner that fails to stop is logged and does not hold up the
// pairing.
QCoro::Task<void> PairScanScreen::handle(QString token)
{
    ViewGuard alive(this);
    try {
        QCoro::Task<void> stopping = m_scanner->stop();
        co_await std::move(stopping);
    } catch (const std::exception &e) {
        DebugLogger::appError(QStringLiteral("QR scanner did not stop"), QString::fromUtf8(e.what()));
    }
    if (!alive)
        co_return;

    // Together these tell three outcomes apart: a message means failure, no message with false
    // means declined, and true means paired.
    std::optional<QString> failure;
    bool paired = false;
    try {
        QCoro::Task<bool> running = PairFlow::run(this, token);
        paired = co_await std::move(running);
    } catch (const PairingException &e) {
        failure = e.message();
    } catch (const std::exception &e) {
        DebugLogger::appError(QStringLiteral("Pairing failed"), QString::fromUtf8(e.what()));
        failure = l10n(this).pairFailed();
    } catch (...) {
        failure = l10n(this).pairFailed();
    }
    if (!alive)
        co_return;
    if (failure) {
        // Set before resume, whose refresh puts it on the card.
        m_error = failure;
        resume();
        co_return;
    }
    if (!paired) {
        resume();
        co_return;
    }
    Navigator *nav = Navigator::of(this);
    // Pops only while this screen is the current route, as otherwise the pop would take away a
    // different page.
    if (nav && nav->canPop() && nav->currentRoute() && nav->currentRoute()->content() == this)
        nav->pop(true);
    else
        resume();
}

// Leaves m_error alone, so a failure message stays readable while scanning goes on; onDetect
// clears it at the next workspace code.
void PairScanScreen::resume()
{
    m_busy = false;
    refresh();
    // Not awaited: the screen scans again as soon as the camera runs.
    QCoro::Task<void> starting = startCamera();
    Q_UNUSED(starting);
}

void PairScanScreen::toggleTorch()
{
    // The torch button is already visible while the camera is still starting, so a tap then has to
    // be ignored.
    if (!m_scanner->isRunning() || !m_scanner->hasTorch())
        return;
    // The scanner is a parameter, not a capture: parameters are kept in the coroutine, whereas
    // captures would vanish with this temporary lambda at the end of the statement.
    [](plugins::QrScannerClient *scanner) -> QCoro::Task<void> {
        try {
            QCoro::Task<void> toggling = scanner->toggleTorch();
            co_await std::move(toggling);
        } catch (const std::exception &e) {
            DebugLogger::appError(QStringLiteral("Torch did not switch"), QString::fromUtf8(e.what()));
        }
    }(m_scanner);
}

void PairScanScreen::close()
{
    Navigator *nav = Navigator::of(this);
    if (nav && nav->canPop())
        nav->maybePop();
}

void PairScanScreen::keyPressEvent(QKeyEvent *event)
{
    if (Navigator::popOnEscape(this, event))
        return;
    View::keyPressEvent(event);
}

// Both receivers are disconnected, so scanner signals no longer reach the screen or its camera
// layer. A start already under way is covered by m_still, which startCamera checks after its wait.
// The flag is not lowered again.
void PairScanScreen::showStill(const QImage &frame, bool busy, std::optional<QString> error,
                               std::optional<QString> cameraError)
{
    m_still = true;
    disconnect(m_scanner, nullptr, this, nullptr);
    disconnect(m_scanner, nullptr, m_camera, nullptr);
    m_camera->setFrame(frame);
    m_camera->setError(std::move(cameraError));
    m_busy = busy;
    m_error = std::move(error);
    refresh();
}

void PairScanScreen::scopeChanged(std::type_index scope)
{
    View::scopeChanged(scope);
    refresh();
}

// Safe to repeat, since it derives everything from the current state. An error replaces the hint,
// and a busy screen without one shows the checking title over the usual hint.
void PairScanScreen::refresh()
{
    const AppLocalizations &t = l10n(this);
    m_title->setConfig(SchemeTextConfig{.text = m_busy ? t.pairChecking() : t.pairScanTitle(),
                                        .style = titleStyle(this),
                                        .alignment = Qt::AlignHCenter});
    // Without a camera the code cannot be scanned here: the card points to the pairing link instead.
    const QString hint = m_camera->error() ? t.pairCameraLinkHint() : t.pairScanHint();
    SchemeTextConfig message{.text = m_error.value_or(hint),
                             .style = themeOf(this).textTheme.bodySmall,
                             .alignment = Qt::AlignHCenter};
    if (m_error)
        message.color = [](const ThemeData &theme) { return theme.colorScheme.error; };
    m_message->setConfig(message);
    m_torch->setAccessibleName(t.pairTorch());
    // No torch to switch without a running camera.
    m_torch->setVisible(!m_camera->error());
    m_busyGap->setVisible(m_busy);
    m_spinner->setVisible(m_busy);
    // New text or a shown spinner can change the card's height, so its position is worked out
    // again.
    relayout();
}

void PairScanScreen::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    relayout();
}

// Picture and viewfinder fill the whole view, while the controls keep to the safe area; the
// buttons and the card are placed in the controls' coordinates.
void PairScanScreen::relayout()
{
    m_camera->setGeometry(rect());
    m_viewfinder->setGeometry(rect());
    const QMargins safe = ScreenMetrics::of(this).padding.toMargins();
    const QRect area = rect().marginsRemoved(safe);
    m_controls->setGeometry(area);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int w = area.width();
    // Close at the start, the torch at the end, 16 in and 8 down; the close button moves past the
    // window's own buttons when the screen reaches the window's top corner.
    const int lead = std::max(16, DesktopChrome::windowButtonsRoom(m_controls, 8));
    m_close->move(rtl ? w - lead - kButtonSize : lead, 8);
    // With w = 400 and a lead of 16, left to right puts close at 16 and the torch at 400 - 16 - 44
    // = 340; right to left swaps them.
    m_torch->move(rtl ? 16 : w - 16 - kButtonSize, 8);
    const int cardWidth = std::max(0, w - 48);
    // Wrapped text makes the height depend on the width. In an area of 400 by 700 the card is 352
    // wide, and at 120 high it starts at 700 - 32 - 120 = 548.
    const int cardHeight = m_card->hasHeightForWidth() ? m_card->heightForWidth(cardWidth) : m_card->sizeHint().height();
    m_card->setGeometry(24, area.height() - 32 - cardHeight, cardWidth, cardHeight);
    m_controls->raise();
}
