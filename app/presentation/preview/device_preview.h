#pragma once
// Shows a sample app's screen inside a device frame, above the whole window.

#include "toolkit/view.h"

#include <functional>
#include <qcoro/qcorotask.h>

class DevicePreview : public View {
    Q_OBJECT
public:
    using Builder = std::function<QWidget *()>;

    DevicePreview(Builder builder, QString title, QWidget *parent = nullptr);

    const QString &title() const { return m_title; }

    // Pushes on the root navigator whatever navigator the context is in: a custom page route on the
    // desktop layout, a full-screen dialog otherwise. Completes when the preview is closed.
    static QCoro::Task<void> open(QWidget *context, Builder builder, QString title);

private:
    QString m_title;
};
