#pragma once
// What the growth and recipe demo pages share: captioned cells at a fixed width, a grid of them, a
// framed navigator for dialogs, running the event loop until a demo reaches a state, and the theme
// mode held on a private preference file.

#include <QList>
#include <QString>
#include <functional>

class QWidget;

namespace DemoGallery {

// The demo at this width under its caption, as tall as its width needs.
QWidget *cell(const QString &caption, QWidget *demo, int width);
// Cells in rows of `columns`, under a heading.
QWidget *grid(const QString &heading, const QList<QWidget *> &cells, int columns);
// A navigator of the given size whose first page holds the demo (dialogs open inside it).
QWidget *framed(QWidget *demo, int width, int height);
// Runs the event loop until done() holds or the time is up.
void pumpUntil(const std::function<bool()> &done, int maxMs = 3000);
// The root of a demo page. Some demos run (a reply streams, a generation waits) before the page joins
// the themed window; on first show this tells every view below of the theme, so controls that styled
// themselves early pick up the page's colours.
QWidget *pageRoot(const QList<QWidget *> &blocks);
// The theme controller restored from a file of the gallery's own, never the user's settings.
void usePrivateThemeStore();

}  // namespace DemoGallery
