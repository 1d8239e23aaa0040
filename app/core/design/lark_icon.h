#pragma once
// A Material icon coloured by one of the colour tokens, following theme changes.

#include "core/design/lark_colors.h"
#include "toolkit/view.h"

#include <optional>

class LarkIcon : public View {
    Q_OBJECT
public:
    using Token = QColor LarkColors::*;

    explicit LarkIcon(const QString &name, qreal size = 24, Token token = &LarkColors::ink, QWidget *parent = nullptr);

    void setName(const QString &name);
    QString name() const { return m_name; }
    void setToken(Token token);
    // A fixed colour in place of the token (the classic look's green); none returns to the token.
    void setFixedColor(std::optional<QColor> color);
    QColor color() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_name;
    qreal m_size;
    Token m_token;
    std::optional<QColor> m_fixed;
};
