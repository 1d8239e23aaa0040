#pragma once
// Lets a coroutine that resumes after an await see whether its view still exists.

#include <QObject>
#include <QPointer>

class ViewGuard {
public:
    explicit ViewGuard(QObject *view) : m_view(view) {}

    bool alive() const { return !m_view.isNull(); }
    explicit operator bool() const { return alive(); }

private:
    QPointer<QObject> m_view;
};
