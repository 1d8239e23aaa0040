#pragma once
// The sidebar's brand line: the app icon, the product name and the tagline (one line, cut at its end
// with an ellipsis), mirrored in right-to-left text.

#include "toolkit/view.h"

#include <QPixmap>

class LarkText;

class Brand : public View {
    Q_OBJECT
public:
    static constexpr int kIconSize = 36;
    // The app icon at three times its drawn size (tools/icon_painter writes it beside the full one).
    static inline const QString kIconAsset = QStringLiteral(":/assets/branding/app_icon_108.png");

    explicit Brand(QWidget *parent = nullptr);

    QString tagline() const;
    LarkText *nameText() const { return m_name; }
    LarkText *taglineText() const { return m_tagline; }
    QSize sizeHint() const override { return QSize(200, 40); }
    QSize minimumSizeHint() const override { return QSize(0, 40); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scopeChanged(std::type_index scope) override;
    bool event(QEvent *event) override;

private:
    QRectF iconRect() const;
    void relayout();
    void applyTexts();

    QPixmap m_icon;
    LarkText *m_name;
    LarkText *m_tagline;
};
