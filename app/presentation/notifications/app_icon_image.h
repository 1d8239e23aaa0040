#pragma once
// An app's icon from its network address, in a rounded square; the fallback view stands in until and unless it loads.

#include "core/network_image.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <chrono>
#include <qcoro/qcorotask.h>

class AppIconImage : public QWidget {
public:
    static constexpr qint64 kMaxBytes = NetworkImage::kMaxBytes;
    static constexpr std::chrono::milliseconds kTimeout = NetworkImage::kTimeout;

    // Takes ownership of fallback. Only http and https addresses are fetched.
    AppIconImage(const QString &address, int size, QWidget *fallback, QWidget *parent = nullptr);
    ~AppIconImage() override;

    bool hasImage() const { return !m_image.isNull(); }
    QSize imageSize() const { return m_image.size(); }
    QWidget *fallback() const { return m_fallback; }

    QSize sizeHint() const override { return {m_size, m_size}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<> fetch(QString address);

    int m_size;
    QPointer<QWidget> m_fallback;
    QImage m_image;
};
