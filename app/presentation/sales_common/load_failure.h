#pragma once
// What the sales state holders make of a load failure that is no WorkspaceException.

#include <QString>
#include <exception>

namespace LoadFailure {

// The fixed message of a failure the service did not turn into a user-facing one; not localized.
inline QString unreachable() { return QStringLiteral("Could not reach the server"); }

// The failure's own text, for the log line.
QString text(std::exception_ptr failure);

}  // namespace LoadFailure
