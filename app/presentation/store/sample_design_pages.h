#pragma once
// The two samples' design-system pages as the store opens them, given their close action (none: no
// close button).

#include <QWidget>
#include <functional>

namespace store {

QWidget *loanDesignSystemPage(std::function<void()> onClose);
QWidget *emberTideDesignSystemPage(std::function<void()> onClose);

}  // namespace store
