/*
 * Rethrows the stored exception to read its message as UTF-8; a null pointer or another type gives
 * fixed text.
 */
#include "presentation/sales_common/load_failure.h"

#include <stdexcept>

QString LoadFailure::text(std::exception_ptr failure)
{
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
    }
    return QStringLiteral("unknown failure");
}
