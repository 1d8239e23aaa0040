#pragma once
// The workspace QR scanner: the camera picture under a viewfinder, close and torch buttons, and a
// card with what the scanner is doing. A workspace code runs the pair flow; the screen closes once
// the device is paired and scans again after a decline or a failure.

#include "toolkit/view.h"

#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <qcoro/qcorotask.h>

class LarkCard;
class LarkSpinner;
class SchemeText;
namespace engine {
class BinaryMessenger;
}
namespace plugins {
class QrScannerClient;
}

// The camera layer: the latest preview frame scaled to cover the layer, or, when the camera could
// not start, the reason in white on black.
class PairCameraView : public View {
    Q_OBJECT
public:
    explicit PairCameraView(QWidget *parent = nullptr);

    void setFrame(const QImage &frame);
    const QImage &frame() const { return m_frame; }
    // The scanner's error code, or none while the camera is fine.
    void setError(std::optional<QString> code);
    std::optional<QString> error() const { return m_error; }
    // The text shown for the error (empty without one).
    QString errorText() const;
    // Where the frame is drawn: centred, covering the layer.
    QRectF frameRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scopeChanged(std::type_index scope) override;

private:
    void placeError();

    QImage m_frame;
    std::optional<QString> m_error;
    SchemeText *m_errorText;
};

// The square the code goes in, with the picture around it dimmed; takes no pointer events.
class PairViewfinder : public View {
    Q_OBJECT
public:
    static constexpr qreal kBorder = 3;
    static constexpr qreal kRadius = 24;
    static inline const QColor kDim = QColor(0, 0, 0, 0x8A);

    explicit PairViewfinder(QWidget *parent = nullptr);

    // 0.7 of the shorter side, 200 to 320, centred.
    QRectF square() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

class PairScanScreen : public View {
    Q_OBJECT
public:
    // Without a messenger, the engine's.
    explicit PairScanScreen(engine::BinaryMessenger *messenger = nullptr, QWidget *parent = nullptr);
    ~PairScanScreen() override;

    // Pushes the scanner page on the nearest navigator; completes when it is popped (at once, empty,
    // when the context has no navigator).
    static QCoro::Task<QVariant> open(QWidget *context, engine::BinaryMessenger *messenger = nullptr);

    bool isBusy() const { return m_busy; }
    std::optional<QString> error() const { return m_error; }
    plugins::QrScannerClient *scanner() const { return m_scanner; }
    PairCameraView *cameraView() const { return m_camera; }
    PairViewfinder *viewfinder() const { return m_viewfinder; }
    QWidget *closeButton() const { return m_close; }
    QWidget *torchButton() const { return m_torch; }
    LarkCard *card() const { return m_card; }
    SchemeText *titleText() const { return m_title; }
    SchemeText *messageText() const { return m_message; }
    LarkSpinner *spinner() const { return m_spinner; }

    // The gallery's fixed pictures: a frame and a state; the camera is left alone from then on.
    void showStill(const QImage &frame, bool busy, std::optional<QString> error, std::optional<QString> cameraError);

protected:
    void firstShown() override;
    void resizeEvent(QResizeEvent *event) override;
    void scopeChanged(std::type_index scope) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void onDetect(const QStringList &rawValues);
    QCoro::Task<void> handle(QString token);
    void resume();
    QCoro::Task<void> startCamera();
    void toggleTorch();
    void close();
    void refresh();
    void relayout();

    plugins::QrScannerClient *m_scanner;
    bool m_busy = false;
    std::optional<QString> m_error;
    bool m_still = false;

    PairCameraView *m_camera = nullptr;
    PairViewfinder *m_viewfinder = nullptr;
    QWidget *m_controls = nullptr;
    QWidget *m_close = nullptr;
    QWidget *m_torch = nullptr;
    LarkCard *m_card = nullptr;
    SchemeText *m_title = nullptr;
    SchemeText *m_message = nullptr;
    QWidget *m_busyGap = nullptr;
    LarkSpinner *m_spinner = nullptr;
};
