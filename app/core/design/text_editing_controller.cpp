/*
 * Stores a text and signals real changes only, which keeps two-way bindings from echoing; the new
 * text is stored before the signal.
 */
#include "core/design/text_editing_controller.h"

TextEditingController::TextEditingController(QString text, QObject *parent) : QObject(parent), m_text(std::move(text)) {}

void TextEditingController::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged(m_text);
}
