#pragma once
// Pairs this device with a workspace from a pair token: preview, confirmation, pairing, result.

#include <QString>
#include <functional>
#include <qcoro/qcorotask.h>

class QWidget;

class PairFlow {
public:
    // True when paired; false when declined or the context went away. Throws PairingException
    // when the preview or the pairing fails.
    static QCoro::Task<bool> run(QWidget *context, QString token);

    using Runner = std::function<QCoro::Task<bool>(QWidget *context, QString token)>;
    // Tests put a flow of their own in place; an empty runner restores the real one.
    static void setRunnerForTests(Runner runner);
};
