#pragma once
// The words the listing checks are shown with: field labels, check titles and details, and the Markdown checklist.

#include "core/aso/aso_check.h"
#include "core/aso/aso_field_kind.h"
#include "core/aso/aso_verify_state.h"

#include <QList>
#include <QString>

class AppLocalizations;

namespace AsoCheckText {

QString fieldLabel(const AppLocalizations &texts, AsoFieldKind kind);
QString title(const AppLocalizations &texts, const AsoCheck &check);
// Empty for a passing check.
QString detail(const AppLocalizations &texts, const AsoCheck &check);
// The checklist of the checks on screen, for pasting into an issue or a pull request.
QString markdown(const AppLocalizations &texts, const AsoVerifyState &state, const QList<AsoCheck> &checks);

} // namespace AsoCheckText
