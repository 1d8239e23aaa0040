#include "presentation/preview/device_preview_screen.h"

#include "core/design/lark_segmented_toggle.h"
#include "core/design/lark_text.h"
#include "core/design/lark_theme_x.h"
#include "core/design/theme_data.h"
#include "core/l10n_context.h"
#include "presentation/preview/device_frame.h"
#include "core/design/desktop_chrome.h"
#include "presentation/page/toolbar_button.h"
#include "presentation/page/window_drag_area.h"
#include "toolkit/keyed_slot.h"
#include "toolkit/navigator.h"
#include "toolkit/scope.h"
#include "toolkit/screen_metrics.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The page title: one line in ink, cut with an ellipsis when it does not fit.
class PreviewTitle : public View {
public:
    explicit PreviewTitle(QString text) : m_text(std::move(text))
    {
        setAccessibleName(m_text);
    }

    // Shrinks to nothing before the toolbar's controls do; the text is cut with an ellipsis.
    QSize minimumSizeHint() const override { return QSize(0, sizeHint().height()); }

    QSize sizeHint() const override
    {
        const QFontMetricsF fm(titleFont());
        return QSize(int(std::ceil(fm.horizontalAdvance(m_text))), int(std::ceil(fm.height())));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::TextAntialiasing);
        const QFont f = titleFont();
        p.setFont(f);
        p.setPen(lark(this).ink);
        const QString shown = QFontMetricsF(f).elidedText(m_text, Qt::ElideRight, width());
        p.drawText(rect(), Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    }

private:
    QFont titleFont() const { return larkTextStyle(16, 700, -0.2).font(font()); }

    QString m_text;
};

}  // namespace

// The bar across the top: canvas with a line below it.
class DevicePreviewScreen::Toolbar : public View {
public:
    using View::View;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const LarkColors c = lark(this);
        p.fillRect(rect(), c.canvas);
        p.fillRect(QRect(0, height() - 1, width(), 1), c.line);
    }
};

DevicePreviewScreen::DevicePreviewScreen(QString title, PreviewBuilder builder, std::function<void()> close,
                                         QWidget *context, QList<PreviewDevice> devices, PreviewDevice initialDevice,
                                         QWidget *parent)
    : View(parent), m_title(std::move(title)), m_builder(std::move(builder)), m_close(std::move(close)),
      m_devices(std::move(devices)), m_device(initialDevice), m_toolbar(new Toolbar(this))
{
    if (context)
        ScopeTree::setLogicalParent(this, context);
    setObjectName(QStringLiteral("devicePreview"));
    // It takes the focus when it opens (its keys), but Tab passes it by: it would show no ring.
    setFocusPolicy(Qt::ClickFocus);
    if (m_devices.isEmpty())
        m_devices = previewDevices();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_toolbar);

    auto *row = new QHBoxLayout(m_toolbar);
    row->setSpacing(0);
    m_closeButton = new ToolbarButton(QString(), [this] { this->close(); }, QStringLiteral("close"));
    row->addWidget(m_closeButton);
    row->addSpacing(8);
    row->addWidget(new WindowDragArea(new PreviewTitle(m_title)), 1);
    m_toggleHolder = new QWidget;
    auto *toggleRow = new QHBoxLayout(m_toggleHolder);
    toggleRow->setContentsMargins(0, 0, 0, 0);
    // Made here, not on the first refresh, so Tab meets it in its place in the toolbar.
    toggleRow->addWidget(new LarkSegmentedToggle<PreviewDevice>(toggleConfig()));
    row->addWidget(m_toggleHolder, 0, Qt::AlignVCenter);

    auto *group = new QWidget;
    auto *groupRow = new QHBoxLayout(group);
    groupRow->setContentsMargins(0, 0, 0, 0);
    groupRow->setSpacing(0);
    groupRow->addStretch(1);
    m_rotate = new ToolbarButton(QString(), [this] { toggleLandscape(); }, QStringLiteral("screen_rotation"));
    groupRow->addWidget(m_rotate);
    m_rotateGap = new QWidget;
    m_rotateGap->setFixedWidth(6);
    groupRow->addWidget(m_rotateGap);
    m_brightnessButton = new ToolbarButton(QString(), [this] { toggleBrightness(); });
    groupRow->addWidget(m_brightnessButton);
    groupRow->addSpacing(6);
    m_restart = new ToolbarButton(QString(), [this] { restart(); }, QStringLiteral("refresh"));
    groupRow->addWidget(m_restart);
    row->addWidget(group, 1);

    m_area = new QWidget;
    auto *areaLayout = new QVBoxLayout(m_area);
    areaLayout->setSpacing(0);
    // The slot stays put across restarts; only what it holds is built again.
    m_slot = new KeyedSlot({}, m_contentKey);
    m_frame = new DeviceFrame(m_slot, DeviceFrameConfig{m_device, m_landscape, effectiveBrightness(), std::nullopt});
    areaLayout->addWidget(m_frame);
    column->addWidget(m_area, 1);
    m_slot->setBuilder([this] { return buildInner(); });
    m_slot->rebuild();

    qApp->installEventFilter(this);
    applyInsets();
    refresh();
}

DevicePreviewScreen::~DevicePreviewScreen()
{
    qApp->removeEventFilter(this);
}

QWidget *DevicePreviewScreen::buildInner()
{
    auto *nav = new Navigator;
    // Until the slot takes it in, the stack still finds the scopes above the preview.
    ScopeTree::setLogicalParent(nav, m_slot);
    PreviewBuilder builder = m_builder;
    std::function<void()> close = [this] { this->close(); };
    auto pushing = nav->push(Route::page(
        [nav, builder, close] {
            auto *page = new QWidget;
            auto *layout = new QVBoxLayout(page);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(0);
            // The page has no parent until the stack hosts it: the builder still finds the stack.
            ScopeTree::setLogicalParent(page, nav);
            if (QWidget *content = builder ? builder(page, close) : nullptr)
                layout->addWidget(content);
            return page;
        },
        QStringLiteral("preview_content")));
    Q_UNUSED(pushing);
    return nav;
}

QWidget *DevicePreviewScreen::toolbar() const
{
    return m_toolbar;
}

Navigator *DevicePreviewScreen::innerNavigator() const
{
    return qobject_cast<Navigator *>(m_slot->child());
}

LarkSegmentedToggleView *DevicePreviewScreen::deviceToggle() const
{
    return m_toggleHolder->findChild<LarkSegmentedToggleView *>();
}

Brightness DevicePreviewScreen::effectiveBrightness() const
{
    return m_brightness.value_or(themeOf(this).brightness);
}

void DevicePreviewScreen::setDevice(PreviewDevice device)
{
    if (device == m_device)
        return;
    m_device = device;
    refresh();
}

void DevicePreviewScreen::toggleLandscape()
{
    m_landscape = !m_landscape;
    refresh();
}

void DevicePreviewScreen::toggleBrightness()
{
    m_brightness = effectiveBrightness() == Brightness::light ? Brightness::dark : Brightness::light;
    refresh();
}

void DevicePreviewScreen::restart()
{
    m_slot->setKey(++m_contentKey);
}

void DevicePreviewScreen::close()
{
    if (m_close)
        m_close();
}

bool DevicePreviewScreen::popInner()
{
    Navigator *inner = innerNavigator();
    if (!inner)
        return false;
    if (inner->canPop()) {
        inner->maybePop();
        return true;
    }
    // The previewed view may keep routes of its own (a sample's pages and sheets): they go first.
    const Route *first = inner->currentRoute();
    return first && first->contentTookBack();
}

void DevicePreviewScreen::refresh()
{
    const AppLocalizations &t = l10n(this);
    m_closeButton->setTooltip(t.previewClose());
    m_rotate->setTooltip(t.previewRotate());
    m_restart->setTooltip(t.previewRestart());
    const bool light = effectiveBrightness() == Brightness::light;
    m_brightnessButton->setTooltip(light ? t.storeFeatureDarkMode() : t.previewLightMode());
    m_brightnessButton->setGlyph(light ? QStringLiteral("dark_mode") : QStringLiteral("light_mode"));
    const bool rotates = previewDeviceRotates(m_device);
    m_rotate->setVisible(rotates);
    m_rotateGap->setVisible(rotates);

    static_cast<LarkSegmentedToggle<PreviewDevice> *>(deviceToggle())->setConfig(toggleConfig());

    m_frame->setConfig(DeviceFrameConfig{m_device, m_landscape, effectiveBrightness(), std::nullopt});
}

LarkSegmentedToggleConfig<PreviewDevice> DevicePreviewScreen::toggleConfig()
{
    LarkSegmentedToggleConfig<PreviewDevice> toggle;
    for (PreviewDevice d : m_devices)
        toggle.options.append({d, previewDeviceLabel(d)});
    toggle.value = m_device;
    toggle.onChanged = [this](const PreviewDevice &d) { setDevice(d); };
    toggle.segmentWidth = 76;
    toggle.height = 34;
    return toggle;
}

void DevicePreviewScreen::applyInsets()
{
    const QMarginsF safe = ScreenMetrics::of(this).padding;
    const int top = int(std::lround(safe.top()));
    m_toolbar->setFixedHeight(kToolbarHeight + top);
    // The window's buttons sit at the leading corner, mirrored in right-to-left text.
    m_toolbar->layout()->setContentsMargins(
        DesktopChrome::logicalMargins(this, DesktopChrome::kWindowButtonsInset, top, 12, 0));
    m_area->layout()->setContentsMargins(32, 28, 32, 28 + int(std::lround(safe.bottom())));
}

void DevicePreviewScreen::firstShown()
{
    applyInsets();
    refresh();
    setFocus(Qt::OtherFocusReason);
}

void DevicePreviewScreen::scopeChanged(std::type_index scope)
{
    if (Scope<ScreenMetrics>::concerns(scope))
        applyInsets();
    else if (Scope<ThemeData>::concerns(scope) || Scope<L10nContext>::concerns(scope))
        refresh();
    View::scopeChanged(scope);
}

void DevicePreviewScreen::changeEvent(QEvent *event)
{
    View::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        applyInsets();
}

void DevicePreviewScreen::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), lark(this).fill);
}

void DevicePreviewScreen::keyPressEvent(QKeyEvent *event)
{
    // Reached only when the focused view left the key unhandled (the content may use Escape as back).
    // Whatever holds the focus (the toolbar, the page), Escape is a back request: the previewed view's own
    // routes first, then the preview.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        if (!popInner())
            close();
        return;
    }
    View::keyPressEvent(event);
}

bool DevicePreviewScreen::isInside(const QObject *object) const
{
    for (auto *w = qobject_cast<const QWidget *>(object); w; w = ScopeTree::parentOf(w))
        if (w == this)
            return true;
    return false;
}

bool DevicePreviewScreen::eventFilter(QObject *watched, QEvent *event)
{
    // The mouse's Back button is a back request: the preview's own pages first, then the preview.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::BackButton
        && isVisible() && isInside(watched)) {
        if (!popInner())
            close();
        return true;
    }
    return View::eventFilter(watched, event);
}
