// Fills a configuration folder (XDG_CONFIG_HOME) with a number of accounts, stored exactly as the
// program stores them (sealed under the platform's key), past the introduction and with favicons
// pointed at a closed port; optionally also writes a backup file of the same accounts.
// Usage: prepare_profile ACCOUNTS [BACKUP_FILE PASSWORD]
#include "domain/auth_code.h"
#include "domain/auth_code_category.h"
#include "domain/totp_service.h"
#include "services/account_store.h"
#include "services/backup_file.h"
#include "services/category_store.h"
#include "services/data_protector.h"
#include "services/encryption_service.h"
#include "services/platform_data_protector.h"
#include "services/preference_keys.h"
#include "services/preference_store.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFuture>
#include <cstdio>

namespace {
// Builds a 32-character secret over the Base32 alphabet: position p takes character (index * 7 +
// 13p + p²) mod 32, so index 0 starts with A (0), O (14), 6 (30).
QString secretFor(int index) {
    static const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ234567");
    QString secret;
    for (int position = 0; position < 32; ++position)
        secret += alphabet.at((index * 7 + position * 13 + position * position) % alphabet.size());
    return secret;
}

// Account index i gets the id 1700000000000 + i, a name cycling through the five labels (index 7
// gives "Bank 7"), a dashed placeholder code expiring at the end of the current step, a colour 977
// higher per index with 32-bit unsigned wrap-around, sort order i and the default category.
QList<AuthCode> accounts(int count) {
    static const QStringList names{QStringLiteral("Mail"), QStringLiteral("Bank"),
                                   QStringLiteral("Forge"), QStringLiteral("Cloud"),
                                   QStringLiteral("Chat")};
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    QList<AuthCode> list;
    list.reserve(count);
    for (int index = 0; index < count; ++index) {
        list.append(AuthCode(QString::number(1700000000000LL + index),
                             QStringLiteral("%1 %2").arg(names.at(index % names.size())).arg(index),
                             secretFor(index), QStringLiteral("------"),
                             TOTPService::getValidUntil(now), 0xFF1E88E5U + index * 977U, index,
                             AuthCodeCategory::defaultCategory()));
    }
    return list;
}

// Each turn handles events for at most 10 ms before the future is checked again.
void waitFor(const QFuture<void>& future) {
    while (!future.isFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}
} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // Set before any path is asked for, as Qt derives per-application locations from this name.
    QCoreApplication::setApplicationName(QStringLiteral("tamsel"));
    if (argc != 2 && argc != 4) {
        std::fputs("usage: prepare_profile ACCOUNTS [BACKUP_FILE PASSWORD]\n", stderr);
        return 2;
    }
    // toInt gives 0 for text that is not a number, which stores an empty list.
    const QList<AuthCode> codes = accounts(QString::fromLocal8Bit(argv[1]).toInt());
    PreferenceStore preferences(PreferenceStore::defaultFilePath());
    // Declared before the store built from it, so it outlives that store.
    const std::unique_ptr<DataProtector> protector = createPlatformDataProtector();
    AccountStore store(preferences, *protector);
    // Each write is awaited before the next and before main returns, so all three are on file when
    // the program exits.
    waitFor(preferences.setBool(QString::fromLatin1(PreferenceKeys::isFirstLaunch), false));
    waitFor(preferences.setString(QString::fromLatin1(PreferenceKeys::faviconServiceUrl),
                                  QStringLiteral("https://127.0.0.1:9")));
    waitFor(store.saveCodes(codes));
    if (argc == 4) {
        const EncryptionService encryption;
        const BackupFile backup(CategoryStore(preferences), encryption);
        // The password (argv[3]) comes before the path (argv[2]) in this call.
        backup.write(codes, QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[2]));
    }
    return 0;
}
