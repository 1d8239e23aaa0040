#pragma once
// A labelled value with a copy button; a secret shows only its start, the copy always takes it whole.

#include "toolkit/configurable.h"
#include "toolkit/view.h"

#include <QString>
#include <optional>

class LarkIconButton;
class LarkSelectableText;
class LarkText;

struct CopyFieldConfig {
    QString label{};  // the caption, also named in the copied toast
    QString value{};  // what the button copies
    std::optional<QString> display{};  // shown unchanged in place of the value when given
    bool secret = false;  // without display: the first 10 characters and eight bullets
};

class CopyField : public View, public Configurable<CopyFieldConfig> {
    Q_OBJECT
public:
    static constexpr qreal kRadius = 18;

    explicit CopyField(CopyFieldConfig config = {}, QWidget *parent = nullptr);

    // What the field shows for its configuration.
    static QString shownText(const CopyFieldConfig &config);
    QString shownText() const { return shownText(config()); }

    LarkIconButton *copyButton() const { return m_copy; }
    LarkSelectableText *valueView() const { return m_value; }
    LarkText *labelView() const { return m_label; }

    // Copies the whole value, then shows the success toast while this field still exists.
    void copy();

protected:
    void configUpdated(const CopyFieldConfig &previous) override;
    // The texts in scope are known once the field is in its page.
    void firstShown() override { apply(); }
    void scopeChanged(std::type_index scope) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void apply();

    LarkText *m_label;
    LarkSelectableText *m_value;
    LarkIconButton *m_copy;
};
