#pragma once
// Pins the process's local time zone to the system's zone file when TZ is unset.

namespace LocalTimeZone {

// Without TZ, the C library looks the zone file up again at every local-time conversion, which
// made reading and sorting the sales histories (tens of thousands of times) several times slower.
// With TZ pointing at the zone file it is read once; a zone change takes effect at the next start.
// Call before any local time is computed. Does nothing when TZ is set.
void pinWhenUnset();

}  // namespace LocalTimeZone
