#pragma once
// Small helpers for laying out gallery sections: captions in the muted token and rows of controls.

#include "toolkit/view.h"

#include <QBoxLayout>
#include <QList>

class GalleryCaption : public View {
    Q_OBJECT
public:
    explicit GalleryCaption(QString text, bool heading = false, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont captionFont() const;

    QString m_text;
    bool m_heading;
};

QWidget *galleryRow(const QList<QWidget *> &widgets, int spacing = 12);
QWidget *galleryColumn(const QList<QWidget *> &widgets, int spacing = 12);
