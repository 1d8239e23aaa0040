#pragma once
// A failure of the workspace API that the user is told about as it is; signedOut asks them to sign in.

#include <QString>
#include <stdexcept>

class WorkspaceException : public std::runtime_error {
public:
    WorkspaceException(const QString &message, bool signedOut)
        : std::runtime_error(message.toStdString()), m_message(message), m_signedOut(signedOut)
    {
    }

    static WorkspaceException signInFirst() { return {QStringLiteral("Sign in first"), true}; }
    static WorkspaceException sessionExpired() { return {QStringLiteral("Session expired — sign in again"), true}; }

    const QString &message() const { return m_message; }
    bool signedOut() const { return m_signedOut; }

private:
    QString m_message;
    bool m_signedOut;
};
