#pragma once
// A one-signal object that lets a coroutine wait for a callback.

#include <QObject>

namespace engine {

class ReplySignal : public QObject {
    Q_OBJECT
signals:
    void replied();
};

}  // namespace engine
