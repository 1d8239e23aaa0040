#pragma once
// The addresses the cloud tooling opens in the browser, settings of the build.

#include <QUrl>

namespace GcloudSettings {

QString cloudShellAddress();
QString installDocsAddress();
// The Cloud Shell address with "show=terminal".
QUrl cloudShellUrl();
// The install documentation's "/sdk/docs/install" page.
QUrl installDocsUrl();

} // namespace GcloudSettings

// Opens Cloud Shell's terminal in the system browser; the outcome is ignored.
void openCloudShell();
// Opens the cloud CLI's install page in the system browser; the outcome is ignored.
void openGcloudInstallDocs();
