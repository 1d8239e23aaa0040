#pragma once
// Holds the UI style for the whole tree; read from "ui_style" when built, written on each new choice.

#include "core/ui_style.h"

#include <QObject>
#include <QPointer>
#include <qcoro/qcorotask.h>

namespace plugins {
class PreferenceStore;
}

class UiStyleCubit : public QObject {
    Q_OBJECT
public:
    static inline const QString kKey = QStringLiteral("ui_style");

    // Keeps the store (not owned) and restores the style from it.
    explicit UiStyleCubit(plugins::PreferenceStore *store, QObject *parent = nullptr);

    UiStyle state() const { return m_state; }

    // The same style does nothing; another emits first, then writes. A failed write fails the task,
    // and the new style stays for this run.
    QCoro::Task<void> select(UiStyle style);

signals:
    void stateChanged(UiStyle style);

private:
    QPointer<plugins::PreferenceStore> m_store;
    UiStyle m_state = UiStyle::adaptive;
};
