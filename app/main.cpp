// Entry of the App library, called by the engine once the window exists.
#include "core/error_hooks.h"
#include "core/local_time_zone.h"
#include "root/startup.h"
#include "engine/app_loader.h"
#include "engine/engine.h"
#include "engine/view_controller.h"
#include "toolkit/material_icon.h"

#include <QThreadPool>

#ifdef LARKSPAN_DT_RELR
// The library's relative relocations are packed; glibc loads it only when it needs the version
// that says so, and the linker does not add that need by itself.
__asm__(".symver glibc_abi_dt_relr, GLIBC_ABI_DT_RELR@GLIBC_ABI_DT_RELR");
extern "C" char glibc_abi_dt_relr;
[[gnu::used]] static char *const dtRelrNeed = &glibc_abi_dt_relr;
#endif

LARKSPAN_APP_ENTRY
{
    if (!engine::Engine::instance()->viewController())
        return 1;
    LocalTimeZone::pinWhenUnset();
    // Before any text: adding the icon fonts later would empty the font cache mid-frame. On a
    // thread, since adding a font waits for the installed ones to be read: the app is built
    // meanwhile, and the first icon waits for it only if it is not done by then.
    QThreadPool::globalInstance()->start([] { MaterialIcons::loadFonts(); });
    // Start-up awaits its tasks on the event loop the runner is about to enter; a failure that ends
    // it (no configuration) goes to the uncaught-error path like any escaped asynchronous error.
    ErrorHooks::runUnawaited(Startup::main());
    return 0;
}
