#pragma once
// The detail page of one tapped notification. Until its own screen lands: the app bar of a pushed
// page over the title, the body and the data the push carried, all as plain text.

#include "presentation/shell/stand_in_page.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QVariantMap>
#include <qcoro/qcorotask.h>

class NotificationDetailScreen : public StandInPage {
    Q_OBJECT
public:
    // The push as the page shows it; data values are texts.
    struct Message {
        QString id;
        QString title;
        QString body;
        QDateTime time;
        QList<QPair<QString, QString>> data;
    };

    explicit NotificationDetailScreen(Message message, QWidget *parent = nullptr);

    const Message &message() const { return m_message; }

    // The message a tap's navigation map stands for; missing keys are no error.
    static Message messageFromPush(const QVariantMap &data, const QString &fallbackTitle);
    // Pushes the detail page on the context's navigator; completes when it is popped.
    static QCoro::Task<void> openFromPush(QWidget *context, QVariantMap data);

private:
    Message m_message;
};
