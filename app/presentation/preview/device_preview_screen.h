#pragma once
// The full preview page: a toolbar (close, title, device toggle, rotate, brightness, restart) over the
// previewed view inside a device frame, with the preview's own navigation stack.

#include "core/design/brightness.h"
#include "presentation/preview/preview_device.h"
#include "toolkit/view.h"

#include <QPointer>
#include <optional>

class DeviceFrame;
class KeyedSlot;
class Navigator;
class ToolbarButton;
class LarkSegmentedToggleView;
template <typename T>
struct LarkSegmentedToggleConfig;

class DevicePreviewScreen : public View {
    Q_OBJECT
public:
    static constexpr int kToolbarHeight = 52;

    // close is what the toolbar, Escape and the content's close callback call; context is whose scopes
    // the page reads until a navigator hosts it.
    DevicePreviewScreen(QString title, PreviewBuilder builder, std::function<void()> close,
                        QWidget *context = nullptr, QList<PreviewDevice> devices = previewDevices(),
                        PreviewDevice initialDevice = PreviewDevice::phone, QWidget *parent = nullptr);
    ~DevicePreviewScreen() override;

    const QString &title() const { return m_title; }
    PreviewDevice device() const { return m_device; }
    bool landscape() const { return m_landscape; }
    std::optional<Brightness> brightnessOverride() const { return m_brightness; }
    // The override, else the brightness of the theme around the page.
    Brightness effectiveBrightness() const;

    void setDevice(PreviewDevice device);
    void toggleLandscape();
    void toggleBrightness();
    // Builds the previewed view and its navigation stack again from nothing.
    void restart();
    void close();
    // Pops the preview's own stack when it holds more than its first page, else lets the previewed view
    // pop routes of its own; false when there was nothing to pop.
    bool popInner();

    // The preview's own navigation stack (rebuilt by restart).
    Navigator *innerNavigator() const;
    DeviceFrame *frame() const { return m_frame; }
    QWidget *toolbar() const;
    QWidget *deviceArea() const { return m_area; }
    ToolbarButton *closeButton() const { return m_closeButton; }
    ToolbarButton *rotateButton() const { return m_rotate; }
    ToolbarButton *brightnessButton() const { return m_brightnessButton; }
    ToolbarButton *restartButton() const { return m_restart; }
    LarkSegmentedToggleView *deviceToggle() const;

protected:
    void firstShown() override;
    void scopeChanged(std::type_index scope) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Toolbar;
    QWidget *buildInner();
    void refresh();
    LarkSegmentedToggleConfig<PreviewDevice> toggleConfig();
    void applyInsets();
    bool isInside(const QObject *object) const;

    QString m_title;
    PreviewBuilder m_builder;
    std::function<void()> m_close;
    QList<PreviewDevice> m_devices;
    PreviewDevice m_device;
    bool m_landscape = false;
    std::optional<Brightness> m_brightness;
    int m_contentKey = 0;

    Toolbar *m_toolbar;
    ToolbarButton *m_closeButton;
    QWidget *m_toggleHolder;
    ToolbarButton *m_rotate;
    QWidget *m_rotateGap;
    ToolbarButton *m_brightnessButton;
    ToolbarButton *m_restart;
    QWidget *m_area;
    DeviceFrame *m_frame;
    KeyedSlot *m_slot;
};
