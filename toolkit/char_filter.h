#pragma once
// A line-edit validator that drops refused characters from whatever is typed or pasted.

#include <QValidator>
#include <functional>

class CharFilter : public QValidator {
    Q_OBJECT
public:
    using Accept = std::function<bool(QChar)>;
    explicit CharFilter(Accept accept, QObject *parent = nullptr);

    State validate(QString &input, int &pos) const override;

private:
    Accept m_accept;
};
