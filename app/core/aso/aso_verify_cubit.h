#pragma once
// The state holder of one listing-check panel: follows every edit, store and locale choice and the fix flag.

#include "aso_verify_state.h"

#include <QObject>

class AsoVerifyCubit : public QObject {
    Q_OBJECT

public:
    explicit AsoVerifyCubit(bool compact, QObject *parent = nullptr);

    const AsoVerifyState &state() const { return m_state; }

    // Ignores a text equal to the one held (an absent kind holds the empty text), so cursor moves emit nothing.
    void setText(AsoFieldKind kind, const QString &text);
    // Moves to the locale at the same position in the new store's list (the same market); an unknown
    // locale moves to the first one.
    void setStore(AsoStore store);
    // Not validated: any code is kept as given.
    void setLocale(const QString &locale);
    void setFix(bool fix);

    // Stops emitting; the owning panel calls it when it goes away.
    void close();
    bool isClosed() const { return m_closed; }

signals:
    // Emitted once per change, only when the new state differs from the current one.
    void stateChanged(const AsoVerifyState &state);

private:
    void emitState(const AsoVerifyState &next);

    AsoVerifyState m_state;
    bool m_closed = false;
};
