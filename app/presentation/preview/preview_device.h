#pragma once
// The devices the preview can simulate, with their display labels and logical screen sizes.

#include <QList>
#include <QSizeF>
#include <QString>
#include <functional>

class QWidget;

enum class PreviewDevice { phone, tablet, desktop };

// "iPhone", "iPad", "Desktop": the same in every language.
QString previewDeviceLabel(PreviewDevice device);
// The screen in portrait: 393 x 852, 820 x 1180, 1280 x 800.
QSizeF previewDeviceSize(PreviewDevice device);
// Only the tablet honours a landscape flag.
bool previewDeviceRotates(PreviewDevice device);
QList<PreviewDevice> previewDevices();

// Builds the previewed view. The context is the widget the view goes into (inside the preview, so the
// nearest navigator is the preview's own); close closes the whole preview and may be called any time.
using PreviewBuilder = std::function<QWidget *(QWidget *context, std::function<void()> close)>;
