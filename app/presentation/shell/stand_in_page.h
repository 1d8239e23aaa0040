#pragma once
// A feature page whose own screen is not built yet: its heading and a few lines of plain text in the
// page insets of the pane it is in, in token colours. A pushed page also has the app bar of a pushed
// page (back and title) and goes back on Esc, so nobody is trapped on it.

#include "toolkit/view.h"

#include <QStringList>
#include <functional>

class LarkAppBar;
class LarkText;
class PageScrollView;
class QVBoxLayout;

struct StandInContent {
    QString barTitle;  // pushed pages; empty for none
    QString heading;
    QStringList lines;  // outside text too: shown as plain text
};

class StandInPage : public View {
    Q_OBJECT
public:
    enum class Kind { tabView, pushedPage };
    // Read again whenever the texts in scope change (the page learns its language once it is placed).
    using Content = std::function<StandInContent(const QWidget *context)>;

    StandInPage(Kind kind, Content content, QWidget *parent = nullptr);

    Kind kind() const { return m_kind; }
    // Null for a tab view.
    LarkAppBar *appBar() const { return m_bar; }
    PageScrollView *scrollView() const { return m_scroll; }
    // As shown now.
    const StandInContent &shown() const { return m_shown; }
    // The heading's view: the first thing the page shows below its bars.
    LarkText *headingView() const { return m_heading; }

protected:
    void scopeChanged(std::type_index scope) override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();

    Kind m_kind;
    Content m_content;
    StandInContent m_shown;
    QWidget *m_frame = nullptr;
    LarkAppBar *m_bar = nullptr;
    PageScrollView *m_scroll = nullptr;
    LarkText *m_heading = nullptr;
    QList<LarkText *> m_lines;
};
