#pragma once
// Opens any view inside a simulated device, above the whole window (the shell's sidebar and toolbar
// included).

#include "presentation/preview/preview_device.h"

#include <QString>
#include <chrono>
#include <qcoro/qcorotask.h>

class QWidget;

class DevicePreview {
public:
    static constexpr std::chrono::milliseconds kOpenDuration{260};
    static constexpr std::chrono::milliseconds kCloseDuration{200};

    // Pushes on the root navigator, whatever navigator the context is in: the toolbar page with a
    // fade-scale transition in the sidebar layout, else a full-screen dialog with a floating close
    // button. Completes when the preview is closed. The close callback the builder gets removes the
    // preview once; later calls do nothing.
    static QCoro::Task<void> open(QWidget *context, PreviewBuilder builder, QString title);
};
