/*
 * Delays a screen's content until the controller can be found, trying again on events that put the
 * screen into a tree, and paints the canvas colour behind it.
 */
#include "presentation/samples/debt_wise/loan_screen.h"

#include "presentation/samples/debt_wise/dw_surface.h"
#include "presentation/samples/debt_wise/loan_scope.h"

#include <QPainter>

LoanScreen::LoanScreen(QWidget *parent) : View(parent) {}

bool LoanScreen::ensureBuilt()
{
    if (m_built)
        return true;
    LoanController *controller = LoanScope::find(this);
    if (!controller)
        return false;
    // Set before build runs, so an event raised while building cannot start a second build.
    m_built = true;
    build(controller);
    return true;
}

QString LoanScreen::estimateNote()
{
    return QStringLiteral("Số liệu chỉ là ước tính, không phải tư vấn tài chính.");
}

bool LoanScreen::event(QEvent *event)
{
    if (!m_built && dwEntersTree(event))
        ensureBuilt();
    return View::event(event);
}

void LoanScreen::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), dw(this).canvas);
}
