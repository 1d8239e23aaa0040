#pragma once
// Plain text the user can select and copy, in a text style and a colour token, wrapped to the width
// (anywhere inside a long word, so ids and addresses never widen their box; or at spaces only, a
// longer word scrolling sideways).

#include "core/design/lark_colors.h"
#include "core/design/text_style.h"
#include "toolkit/configurable.h"
#include "toolkit/view.h"

class QTextEdit;

struct LarkSelectableTextConfig {
    QString text{};
    TextStyle style{};
    QColor LarkColors::*token = &LarkColors::ink;
    bool monospace = false;
    bool wrap = true;  // off: one line, cut at the edge
    // Lines break at spaces only, never inside a name ("play-rtdn-larkspan", "roles/pubsub.publisher");
    // a word longer than the line scrolls sideways. Copying gives the text as it was given.
    bool breakAtSpacesOnly = false;
    bool alignEnd = false;  // lines end where the page's reading ends (values in a table)
};

class LarkSelectableText : public View, public Configurable<LarkSelectableTextConfig> {
    Q_OBJECT
public:
    explicit LarkSelectableText(LarkSelectableTextConfig config = {}, QWidget *parent = nullptr);

    QString text() const { return config().text; }
    // The text as laid out (its words held together when breakAtSpacesOnly).
    QString laidOutText() const;
    QTextEdit *editor() const { return m_edit; }
    QFont textFont() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void configUpdated(const LarkSelectableTextConfig &previous) override;
    void scopeChanged(std::type_index scope) override;
    // The theme and direction are the page's only once the text is in it.
    void firstShown() override { apply(); }
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void apply();

    QTextEdit *m_edit;
};
