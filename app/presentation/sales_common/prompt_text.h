#pragma once
// One line of text asked for in a modal dialog on the root navigator.

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

class AppLocalizations;
class LarkAlertDialog;
class QWidget;

// The entered text, trimmed, from the action button (the localized "Save" unless another label is
// given) or Enter, both of which wait while the text is blank; none after "Cancel", Esc or a press
// outside. The field starts
// with `initial`, is focused at once and takes at most kPromptMaxLength characters.
inline constexpr int kPromptMaxLength = 60;
QCoro::Task<std::optional<QString>> promptText(QWidget *context, QString title, QString label,
                                               std::optional<QString> action = std::nullopt, QString initial = {});

// The dialog promptText shows, unshown (the gallery renders it); it closes with the trimmed text.
LarkAlertDialog *promptTextDialog(const AppLocalizations &texts, const QString &title, const QString &label,
                             const std::optional<QString> &action = std::nullopt, const QString &initial = {});
