/*
 * Stores the search text and emits textChanged only on a real change, so mirrored fields that
 * write it back do not loop.
 */
#include "presentation/shell/search_controller.h"

void SearchController::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged(m_text);
}
