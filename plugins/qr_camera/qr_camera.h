#pragma once
// The functions LarkspanQrCamera hands the scanner through its entry table.

#include "plugins/native/qr_camera_module.h"

namespace plugins::qrcamera {

bool hasCamera();
Camera *open(Events events, QString *code, QString *message);
QStringList decode(const QImage &luminance);

}  // namespace plugins::qrcamera
