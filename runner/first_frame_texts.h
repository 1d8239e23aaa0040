#pragma once
// The texts of a window's first complete frame, for a yardstick that draws only those texts
// (tools/text_floor): with LARKSPAN_FIRST_FRAME_TEXTS naming a file, the first frame marker writes
// there one JSON object a line for each text a visible widget draws inside the window:
//   {"family": ..., "pixelSize": ..., "pointSize": ..., "weight": ..., "italic": ..., "text": ...}
// (pixelSize or pointSize is -1 where the font gives the other).

class QString;
class QWidget;

namespace FirstFrameTexts {

inline constexpr const char *kVariable = "LARKSPAN_FIRST_FRAME_TEXTS";

// Writes WINDOW's texts to PATH; false when the file cannot be written.
bool write(QWidget *window, const QString &path);

}  // namespace FirstFrameTexts
