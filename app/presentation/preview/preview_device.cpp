/*
 * Answers fixed questions about the simulated devices by switches that have no default, so a
 * compiler can warn about an enumerator without a case.
 */
#include "presentation/preview/preview_device.h"

QString previewDeviceLabel(PreviewDevice device)
{
    switch (device) {
    case PreviewDevice::phone:
        return QStringLiteral("iPhone");
    case PreviewDevice::tablet:
        return QStringLiteral("iPad");
    case PreviewDevice::desktop:
        // Desktop leaves the switch and shares the final return, which gives the function a result
        // on each path.
        break;
    }
    return QStringLiteral("Desktop");
}

QSizeF previewDeviceSize(PreviewDevice device)
{
    switch (device) {
    case PreviewDevice::phone:
        return {393, 852};
    case PreviewDevice::tablet:
        return {820, 1180};
    case PreviewDevice::desktop:
        break;
    }
    return {1280, 800};
}

bool previewDeviceRotates(PreviewDevice device)
{
    return device == PreviewDevice::tablet;
}

QList<PreviewDevice> previewDevices()
{
    return {PreviewDevice::phone, PreviewDevice::tablet, PreviewDevice::desktop};
}
