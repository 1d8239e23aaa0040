#pragma once
// The two looks of the app: the design system's adaptive theme, or the classic Velmora language.

#include <QString>
#include <optional>

enum class UiStyle { adaptive, classic };

QString uiStyleName(UiStyle style);
// A stored name back to a style; the legacy "velmora" reads as classic, anything else unknown
// (or nothing stored) gives the fallback.
UiStyle parseUiStyle(const std::optional<QString> &name, UiStyle fallback = UiStyle::adaptive);
