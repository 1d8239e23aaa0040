/*
 * Builds the text styles through one helper that returns a fresh TextStyle by value, so a caller
 * can alter its copy, as etWeight() does, without touching the scale.
 */
#include "et_type.h"

namespace {
TextStyle style(qreal size, qreal line, int weight, qreal spacing, bool tabular = true)
{
    TextStyle s;
    s.size = size;
    // Stored as a multiple of the size, not as a length: display()'s 48 over 44 gives about 1.09.
    s.height = line / size;
    s.weight = weight;
    s.letterSpacing = spacing;
    s.family = EtType::family();
    s.tabularFigures = tabular;
    return s;
}
}  // namespace

const QString &EtType::family()
{
    // Static, so the returned reference stays valid after the call and the string is made once.
    static const QString name = QStringLiteral("Inter");
    return name;
}

TextStyle EtType::display() { return style(44, 48, 600, -1.5); }
TextStyle EtType::headline() { return style(28, 34, 600, -0.8); }
TextStyle EtType::title() { return style(22, 28, 600, -0.5); }
TextStyle EtType::stat() { return style(24, 28, 600, -0.6); }
TextStyle EtType::section() { return style(17, 22, 600, -0.3); }
TextStyle EtType::body() { return style(15, 22, 400, -0.1); }
TextStyle EtType::bodyStrong() { return style(15, 22, 600, -0.1); }
TextStyle EtType::label() { return style(13, 18, 500, 0); }
TextStyle EtType::caption() { return style(11, 14, 600, 1.1); }
TextStyle EtType::micro() { return style(10, 12, 600, 0.8); }
TextStyle EtType::button() { return style(16, 22, 600, -0.1, false); }
TextStyle EtType::profileStat() { return style(18, 22, 600, -0.4); }

TextStyle etWeight(TextStyle s, int weight)
{
    s.weight = weight;
    return s;
}
