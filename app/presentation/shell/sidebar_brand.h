#pragma once
// The sidebar's brand line: the app icon, the product name and the tagline.

#include "toolkit/view.h"

#include <QPixmap>

class Brand : public View {
    Q_OBJECT
public:
    static constexpr int kIconSize = 36;
    static inline const QString kIconAsset = QStringLiteral(":/assets/branding/app_icon.png");

    explicit Brand(QWidget *parent = nullptr);

    QString tagline() const;
    QSize sizeHint() const override { return QSize(200, 40); }
    QSize minimumSizeHint() const override { return QSize(0, 40); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_icon;
};
