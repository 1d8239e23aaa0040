#pragma once
// How far a sales-alert state holder got with its remote data.

#include <QString>

// Declared in this order on purpose: views compare against it.
enum class LoadStatus { loading, signedOut, error, ready };

// "LoadStatus." followed by the value's name.
QString loadStatusText(LoadStatus status);
