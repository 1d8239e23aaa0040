#pragma once
// A yes/no question as a modal dialog on the root navigator.

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

class AppLocalizations;
class LarkAlertDialog;
class QWidget;

// True only when the user pressed the action button (the localized "Delete" in the danger colour
// unless another label is given); "Cancel", Esc and a press outside give false.
QCoro::Task<bool> confirm(QWidget *context, QString title, QString message,
                          std::optional<QString> action = std::nullopt);

// The dialog confirm shows, unshown (the gallery renders it).
LarkAlertDialog *confirmDialog(const AppLocalizations &texts, const QString &title, const QString &message,
                          const std::optional<QString> &action = std::nullopt);
