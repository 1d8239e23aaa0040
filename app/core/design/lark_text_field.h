#pragma once
// The page surfaces' text field on the theme's input look: filled, radius 18, an ink border of 2 when
// focused, the hint in inkSubtle, an optional prefix icon and an error line below.

#include "toolkit/char_filter.h"
#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <functional>

class QLineEdit;
class TextField;
class LarkIcon;

struct LarkTextFieldConfig {
    QString hint{};
    bool obscure = false;  // bullets (U+2022) in place of the text
    std::function<void(const QString &)> onChanged{};
    QString prefixIcon{};  // icon name; empty for none
    // Beyond the page surfaces' four: Enter, a refused-character filter and the error line.
    std::function<void(const QString &)> onSubmitted{};
    CharFilter::Accept filter{};
    QString errorText{};  // empty hides the line
};

// Re-styled when the theme above it changes.
class LarkTextField : public View, public Configurable<LarkTextFieldConfig> {
    Q_OBJECT
public:
    explicit LarkTextField(LarkTextFieldConfig config = {}, QWidget *parent = nullptr);

    QLineEdit *lineEdit() const;
    TextField *field() const { return m_field; }
    QString text() const;
    void setText(const QString &text);

protected:
    void configUpdated(const LarkTextFieldConfig &previous) override;
    void scopeChanged(std::type_index scope) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyStyle();
    void apply(const LarkTextFieldConfig &previous, bool first);

    TextField *m_field;
    LarkIcon *m_prefix = nullptr;
};
