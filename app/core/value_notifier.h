#pragma once
// A single observable value: readers take value(), listeners hear changed() when it differs.

#include <QObject>
#include <utility>

// The untemplated half, so the signal can be connected to like any Qt signal.
class ChangeNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void changed();
};

template <typename T>
class ValueNotifier : public ChangeNotifier {
public:
    explicit ValueNotifier(T initial = T{}, QObject *parent = nullptr)
        : ChangeNotifier(parent), m_value(std::move(initial))
    {
    }

    const T &value() const { return m_value; }

    // Listeners hear only of a real change.
    void setValue(T value)
    {
        if (m_value == value)
            return;
        m_value = std::move(value);
        emit changed();
    }

private:
    T m_value;
};
