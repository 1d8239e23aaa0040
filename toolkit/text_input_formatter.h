#pragma once
// Input formatters: each edit of a line edit (typed, pasted or deleted) passes through them in order, and
// what they return replaces the edit.

#include "toolkit/char_filter.h"

#include <QList>
#include <QString>
#include <QValidator>
#include <memory>

// A text with its selection; base == extent is a collapsed caret, -1 none.
struct TextEditingValue {
    QString text;
    int selectionBase = -1;
    int selectionExtent = -1;

    bool operator==(const TextEditingValue &) const = default;

    static TextEditingValue empty() { return {}; }
    static TextEditingValue caretAt(QString text, int offset) { return {std::move(text), offset, offset}; }
    static TextEditingValue caretAtEnd(QString text)
    {
        const int end = int(text.size());
        return {std::move(text), end, end};
    }
};

class TextInputFormatter {
public:
    virtual ~TextInputFormatter() = default;
    // The value that replaces newValue; oldValue is what the field held before the edit.
    virtual TextEditingValue formatEditUpdate(const TextEditingValue &oldValue, const TextEditingValue &newValue) const = 0;
};

// Keeps only the characters accept takes, the caret moving back by the ones dropped before it.
class FilteringTextInputFormatter : public TextInputFormatter {
public:
    explicit FilteringTextInputFormatter(CharFilter::Accept accept) : m_accept(std::move(accept)) {}
    TextEditingValue formatEditUpdate(const TextEditingValue &oldValue, const TextEditingValue &newValue) const override;

private:
    CharFilter::Accept m_accept;
};

// Runs the formatters on every edit of the line edit it validates; set it with QLineEdit::setValidator.
class FormatterValidator : public QValidator {
    Q_OBJECT
public:
    FormatterValidator(QList<std::shared_ptr<const TextInputFormatter>> formatters, QObject *parent = nullptr);

    State validate(QString &input, int &pos) const override;

private:
    QList<std::shared_ptr<const TextInputFormatter>> m_formatters;
    mutable TextEditingValue m_last;
};
