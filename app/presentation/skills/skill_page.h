#pragma once
// The frame the skills pages share: the scaffold over the backdrop, a bar with a back arrow and the
// title, and a list in the insets of a page without a tab bar, 760 at most. The list is built again when
// the page learns its language (once placed) and whenever the language changes.

#include "toolkit/view.h"

class LarkAppBar;
class PageScrollView;
class QVBoxLayout;

class SkillPage : public View {
    Q_OBJECT
public:
    static constexpr qreal kMaxWidth = 760;

    explicit SkillPage(QWidget *parent = nullptr);

    LarkAppBar *appBar() const { return m_bar; }
    PageScrollView *scrollView() const { return m_scroll; }

protected:
    // Called for every build with the list's column, emptied, and with its content as the parent to
    // build under.
    virtual void fill(QVBoxLayout *column, QWidget *parent) = 0;
    virtual QString title() const = 0;
    // Subclasses call it at the end of their constructor.
    void build();

    void scopeChanged(std::type_index scope) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:

    QWidget *m_frame = nullptr;
    LarkAppBar *m_bar = nullptr;
    PageScrollView *m_scroll = nullptr;
    QString m_builtFor;
    bool m_built = false;
};
