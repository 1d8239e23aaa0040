#pragma once
// A still hours-and-minutes display of two white tiles on a translucent backing.

#include <QWidget>

struct TimeCountDownConfig {
    int minutes = 135;
    qreal itemSize = 76;
    qreal marginTop = 6;
    qreal marginBottom = 8;
};

// It does not tick: the owner builds a new one (or calls setConfig) to show another span.
class TimeCountDown : public QWidget {
    Q_OBJECT
public:
    explicit TimeCountDown(TimeCountDownConfig config = {}, QWidget *parent = nullptr);

    void setConfig(TimeCountDownConfig config);
    const TimeCountDownConfig &config() const { return m_config; }
    // "2" and "15" for 135 minutes.
    QString hoursText() const;
    QString minutesText() const;
    // The two tiles, hours first.
    QRectF tileRect(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TimeCountDownConfig m_config;
};
