#pragma once
// The filled profile the catalog's step demos start from, and the design paragraph that ends every
// fitness catalog prompt.

#include "presentation/samples/fitness/fitness_profile.h"

#include <QString>

// Real strength, male, 27, 75 kg, metric, 4 days of 60 minutes, upper / lower, a full gym, lifts of
// 100 / 80 / 130 / 50 kg, named Tavo.
FitnessProfile sampleProfile();

QString designParagraph();
