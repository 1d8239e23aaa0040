/*
 * Creates the two samples' design-system pages as plain QWidgets, so callers need neither gallery
 * header; each call makes a new page.
 */
#include "presentation/store/sample_design_pages.h"

#include "presentation/samples/debt_wise/loan_gallery.h"
#include "presentation/samples/ember_tide/ember_tide_gallery.h"

namespace store {

QWidget *loanDesignSystemPage(std::function<void()> onClose) { return new LoanDesignSystemPage(std::move(onClose)); }

QWidget *emberTideDesignSystemPage(std::function<void()> onClose)
{
    return new EmberTideDesignSystemPage(std::move(onClose));
}

}  // namespace store
