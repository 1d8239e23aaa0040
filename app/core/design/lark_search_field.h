#pragma once
// A text field with a rounded search icon in front that reports the whole text at every change.

#include "core/design/lark_text_field.h"

struct LarkSearchFieldConfig {
    QString hint{};
    std::function<void(const QString &)> onChanged{};
};

class LarkSearchField : public LarkTextField {
    Q_OBJECT
public:
    explicit LarkSearchField(LarkSearchFieldConfig config = {}, QWidget *parent = nullptr);

    void setSearchConfig(LarkSearchFieldConfig config);

private:
    static LarkTextFieldConfig fieldConfig(LarkSearchFieldConfig config);
};
