#pragma once
// A backend call that got no HTTP answer: no connection, a time-out, or a closed client.

#include <QString>
#include <stdexcept>

class NetworkFailure : public std::runtime_error {
public:
    explicit NetworkFailure(const QString &message, bool timedOut = false)
        : std::runtime_error(message.toStdString()), m_timedOut(timedOut)
    {
    }

    bool timedOut() const { return m_timedOut; }

private:
    bool m_timedOut;
};
