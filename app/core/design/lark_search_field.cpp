/*
 * Maps the small search config onto the general text field config, at construction and in
 * setSearchConfig. The mapping is static because it runs before the base class is constructed.
 */
#include "core/design/lark_search_field.h"

LarkSearchField::LarkSearchField(LarkSearchFieldConfig config, QWidget *parent)
    : LarkTextField(fieldConfig(std::move(config)), parent)
{
}

void LarkSearchField::setSearchConfig(LarkSearchFieldConfig config)
{
    setConfig(fieldConfig(std::move(config)));
}

LarkTextFieldConfig LarkSearchField::fieldConfig(LarkSearchFieldConfig config)
{
    LarkTextFieldConfig c;
    c.hint = std::move(config.hint);
    c.obscure = false;
    c.onChanged = std::move(config.onChanged);
    c.prefixIcon = QStringLiteral("search_rounded");
    return c;
}
