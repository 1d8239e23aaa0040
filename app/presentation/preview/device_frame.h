#pragma once
// A simulated phone, tablet or desktop window around a view: the content sees the device's screen
// size, safe insets and a theme of its own, and the whole device is scaled down to the space it gets.

#include "core/design/brightness.h"
#include "presentation/preview/preview_device.h"
#include "toolkit/configurable.h"
#include "toolkit/screen_metrics.h"
#include "toolkit/view.h"

#include <QMarginsF>
#include <QPointer>
#include <optional>

class ScaledHost;
class DeviceFrameBody;
class ShadowSibling;

// The fixed geometry of one device in one orientation.
struct DeviceFrameGeometry {
    PreviewDevice device = PreviewDevice::phone;
    bool handheld = true;
    QSizeF screen;
    QSizeF outer;
    qreal bezel = 0;
    qreal screenRadius = 0;
    qreal statusBarHeight = 0;
    QMarginsF safeInsets;
    static constexpr qreal kWindowStripHeight = 38;

    // A tablet with landscape set swaps its screen; other devices ignore the flag.
    static DeviceFrameGeometry of(PreviewDevice device, bool landscape);
    // Where the content goes, in the outer box's coordinates.
    QRectF screenRect() const;
    // The content's screen: the device's size and safe insets, nothing covered by a keyboard.
    ScreenMetrics contentMetrics() const;
};

struct DeviceFrameConfig {
    PreviewDevice device = PreviewDevice::phone;
    bool landscape = false;
    // None: the brightness of the theme around the frame.
    std::optional<Brightness> brightness;
    // A cap on the drawn width; none for no cap.
    std::optional<qreal> maxWidth;
};

// Rebuilt by setConfig (device, orientation, brightness, cap); follows the theme around it when it has
// no brightness of its own. Tab and Shift+Tab cycle inside the content and never leave the device.
class DeviceFrame : public View, public Configurable<DeviceFrameConfig> {
    Q_OBJECT
public:
    // Takes ownership of child.
    explicit DeviceFrame(QWidget *child, DeviceFrameConfig config = {}, QWidget *parent = nullptr);
    ~DeviceFrame() override;

    // The scale rule: the smaller of 1, min(available width, cap) / outer width and available height /
    // outer height, where an infinite available extent leaves its ratio out.
    static qreal scaleFor(const QSizeF &outer, const QSizeF &available, std::optional<qreal> maxWidth);

    DeviceFrameGeometry geometry() const { return DeviceFrameGeometry::of(config().device, config().landscape); }
    Brightness effectiveBrightness() const;
    // The scale the device is drawn at now, and the box it is drawn into (in this widget).
    qreal scale() const;
    QRectF deviceRect() const;

    QWidget *child() const { return m_child; }
    // The widget the content fills: it carries the content's theme and screen metrics.
    QWidget *screen() const;
    ScaledHost *host() const { return m_host; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return QSize(1, 1); }

protected:
    void configUpdated(const DeviceFrameConfig &previous) override;
    void scopeChanged(std::type_index scope) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void apply();
    // fromOutside: the focus comes in from around the device, so it starts at either end.
    bool cycleFocus(bool next, bool fromOutside);

    QPointer<QWidget> m_child;
    ScaledHost *m_host;
    DeviceFrameBody *m_body;
    // A sibling beneath the frame, so that it can reach past the frame's edges.
    QPointer<ShadowSibling> m_shadow;
};
