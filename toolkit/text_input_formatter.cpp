/*
 * Passes each edit of a line edit through a chain of formatters that may rewrite the text and move
 * its caret. The validator wraps the incoming text and position as a collapsed caret, feeds each
 * formatter the previous one's result, and writes the outcome back through its reference
 * parameters. That outcome is kept as the old value for the next edit.
 */
#include "toolkit/text_input_formatter.h"

#include <algorithm>

TextEditingValue FilteringTextInputFormatter::formatEditUpdate(const TextEditingValue &,
                                                               const TextEditingValue &newValue) const
{
    TextEditingValue out;
    out.text.reserve(newValue.text.size());
    int base = newValue.selectionBase;
    int extent = newValue.selectionExtent;
    for (int i = 0; i < newValue.text.size(); ++i) {
        if (m_accept(newValue.text.at(i))) {
            out.text.append(newValue.text.at(i));
            continue;
        }
        // Compared with the original index, not the shrunken one: "a1b2" with the caret at 4 and
        // digits refused counts 4, 3, 2, the end of "ab".
        if (i < newValue.selectionBase)
            --base;
        if (i < newValue.selectionExtent)
            --extent;
    }
    const int size = int(out.text.size());
    out.selectionBase = newValue.selectionBase < 0 ? -1 : std::clamp(base, 0, size);
    out.selectionExtent = newValue.selectionExtent < 0 ? -1 : std::clamp(extent, 0, size);
    return out;
}

FormatterValidator::FormatterValidator(QList<std::shared_ptr<const TextInputFormatter>> formatters, QObject *parent)
    : QValidator(parent), m_formatters(std::move(formatters))
{
}

QValidator::State FormatterValidator::validate(QString &input, int &pos) const
{
    TextEditingValue value = TextEditingValue::caretAt(input, pos);
    for (const auto &f : m_formatters)
        value = f->formatEditUpdate(m_last, value);
    input = value.text;
    pos = value.selectionExtent < 0 ? int(input.size()) : std::clamp(value.selectionExtent, 0, int(input.size()));
    m_last = value;
    return Acceptable;
}
