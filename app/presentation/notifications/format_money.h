#pragma once
// The app's one money formatter: sign, thousands separators, decimals by currency, symbol or code.

#include <QString>

// VND, JPY, KRW and IDR have no decimals; a code without a symbol follows the number after a blank.
QString formatMoney(double amount, const QString &currency);
