#include "presentation/skills/copy_text.h"

#include "core/design/lark_toast.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

void copy(QWidget *context, const QString &text, const QString &message)
{
    const QPointer<QWidget> caller(context);
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
    // Writing the clipboard may run the event loop (a clipboard manager asking for the data).
    if (caller && caller->isVisible())
        LarkToast::show(caller, message, LarkToastType::success);
}
