/*
 * Holds one process-wide secret store, built on the first shared() call unless setShared() has put
 * another in place.
 */
#include "plugins/client/secure_store.h"

#include "plugins/client/keychain_secure_store.h"

namespace plugins {

namespace {
std::unique_ptr<SecureStore> &sharedSlot()
{
    static std::unique_ptr<SecureStore> store;
    return store;
}
}  // namespace

SecureStore &SecureStore::shared()
{
    std::unique_ptr<SecureStore> &slot = sharedSlot();
    if (!slot)
        slot = std::make_unique<KeychainSecureStore>();
    return *slot;
}

// Destroys the previous store, so references from an earlier shared() end here; after a null, the
// next shared() builds the default again.
void SecureStore::setShared(std::unique_ptr<SecureStore> store) { sharedSlot() = std::move(store); }

}  // namespace plugins
