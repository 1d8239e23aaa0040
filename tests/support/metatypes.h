// The app's types that the tests' data tables carry, declared here once: test files compiled
// together as one unit cannot each declare them.
#pragma once

#include "data/models/push_message.h"
#include "presentation/samples/fitness/fitness_profile.h"
#include "presentation/transactions/transactions_state.h"
#include "presentation/workspace/wizard_stage.h"

#include <QList>
#include <QMetaType>

Q_DECLARE_METATYPE(QList<PushMessage>)
Q_DECLARE_METATYPE(FitnessStep)
Q_DECLARE_METATYPE(TransactionFilter)
Q_DECLARE_METATYPE(WizardStage)
