// Commits numbered account lists through the program's own stores, one after another, until it is
// killed: the crash safety test stops it at random moments and reads what the file kept.
// Usage: crash_saver <folder>. Prints "ready <number of the stored list>" once the stored list is
// loaded, then "committed <number>" after each list is in the file.

#include "absent_secret_store.h"
#include "numbered_lists.h"
#include "services/account_store.h"
#include "services/keychain_data_protector.h"
#include "services/preference_store.h"

#include <QCoreApplication>
#include <QFile>
#include <QFuture>
#include <QLoggingCategory>
#include <cstdio>
#include <exception>
#include <memory>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: crash_saver <folder>\n");
        return 2;
    }
    // The key file fallback announces itself; the test reads only stdout.
    QLoggingCategory::setFilterRules(QStringLiteral("tamsel.*.debug=false"));
    const QString folder = QFile::decodeName(argv[1]);
    PreferenceStore preferences(folder + QStringLiteral("/preferences.json"));
    KeychainDataProtector protector(std::make_unique<AbsentSecretStore>(),
                                    folder + QStringLiteral("/store.key"));
    AccountStore accounts(preferences, protector);
    try {
        const std::optional<qint64> stored = NumberedLists::numberOf(accounts.loadCodes());
        if (!stored) {
            std::fprintf(stderr, "the stored list is none of the numbered lists\n");
            return 1;
        }
        qint64 number = *stored;
        std::printf("ready %lld\n", static_cast<long long>(number));
        std::fflush(stdout);
        for (;;) {
            ++number;
            QFuture<void> saved = accounts.saveCodes(NumberedLists::list(number));
            while (!saved.isFinished())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            saved.waitForFinished(); // throws the write's failure
            std::printf("committed %lld\n", static_cast<long long>(number));
            std::fflush(stdout);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "crash_saver: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "crash_saver: failed\n");
    }
    return 1;
}
