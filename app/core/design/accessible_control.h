#pragma once
// Gives a custom-painted control an accessible role and checked/selected states that follow it live.

#include <QAccessible>
#include <optional>

class QWidget;

namespace AccessibleControl {

// The role screen readers announce; the widget's accessibleName is its label. The press action (and
// toggle for checkable roles) sends the widget a Space key, which every control takes as activation.
void setRole(QWidget *widget, QAccessible::Role role);
// Text that is only read: a heading when large and bold (titles, section headings), else static text.
void setTextRole(QWidget *widget, qreal pixelSize, int weight);
// Set: checkable with this state. None: not checkable.
void setChecked(QWidget *widget, std::optional<bool> checked);
void setSelected(QWidget *widget, std::optional<bool> selected);
// Set: expandable, open or closed (a collapsible section's header). None: not expandable.
void setExpanded(QWidget *widget, std::optional<bool> expanded);

}  // namespace AccessibleControl
