#pragma once
// Whether a theme is light or dark.

enum class Brightness { light, dark };
