/*
 * Rethrows the stored exception to sort it by type; a null pointer, another type or an empty
 * message all leave the text empty and select the fallback.
 */
#include "presentation/sales_common/show_error.h"

#include "core/design/lark_toast.h"
#include "core/l10n_context.h"
#include "data/services/workspace_exception.h"

void showError(const QWidget *context, std::exception_ptr failure)
{
    QString message;
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const WorkspaceException &e) {
        message = e.message();
    } catch (...) {
    }
    if (message.isEmpty())
        message = l10n(context).serverUnreachable();
    LarkToast::show(context, message, LarkToastType::error);
}
