#pragma once
// How much heap the code under test holds at its worst: the programs that use this meter route
// malloc and its kin through it (to glibc's own allocator), so the count covers Qt, libpng and the
// other libraries as well as our code.

#include <QtGlobal>

namespace AllocationMeter {

// Starts a measurement: from now on, the bytes held beyond what was held now.
void start();
// The most bytes held at once since start, by every thread together.
qint64 peak();
// The largest single request since start.
qint64 largest();

}  // namespace AllocationMeter
