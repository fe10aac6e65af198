/*
 * Chooses the DataProtector when the program is built: DPAPI on Windows, otherwise the keychain
 * protector over QtKeychain with the default key file and random source.
 */
#include "services/platform_data_protector.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include "services/dpapi_data_protector.h"
#else
#include "services/keychain_data_protector.h"
#include "services/qt_keychain_secret_store.h"
#endif

std::unique_ptr<DataProtector> createPlatformDataProtector() {
#ifdef Q_OS_WIN
    return std::make_unique<DpapiDataProtector>();
#else
    return std::make_unique<KeychainDataProtector>(std::make_unique<QtKeychainSecretStore>());
#endif
}
