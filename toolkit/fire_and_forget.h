#pragma once
// Runs a task nobody awaits; a failure is logged under the given description, never rethrown.

#include <QString>
#include <qcoro/qcorotask.h>

void fireAndForget(QCoro::Task<> task, QString what);
