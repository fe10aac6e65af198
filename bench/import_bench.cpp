// Times the import of a backup file from the password to the accounts in the list the main
// screen shows, into an empty store, and prints the milliseconds.
// Usage: import_bench BACKUP_FILE PASSWORD
#include "bench_protector.h"
#include "services/account_store.h"
#include "services/auth_code_category_cache.h"
#include "services/backup_file.h"
#include "services/category_store.h"
#include "services/encryption_service.h"
#include "services/preference_store.h"
#include "state/app_scope.h"
#include "state/auth_codes_controller.h"
#include "state/categories_controller.h"
#include "state/category_filter_model.h"
#include "state/import_flow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: import_bench BACKUP_FILE PASSWORD\n", stderr);
        return 2;
    }
    // The backup path comes from the first argument; a file that cannot be opened ends the run
    // with status 1 and no message.
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray bytes = file.readAll();

    // The preference file lives in a temporary folder removed when main returns, so every run
    // imports into an empty store.
    QTemporaryDir folder;
    PreferenceStore preferences(folder.filePath(QStringLiteral("preferences.json")));
    BenchProtector protector;
    AccountStore accounts(preferences, protector);
    CategoryStore categories(preferences);
    AuthCodeCategoryCache::initCache(categories);
    const EncryptionService encryption;
    BackupFile backup(categories, encryption);
    AppScope scope;
    scope.installStores(preferences, accounts, categories, backup);
    // A reference to the filtered list the scope provides; the wait below watches its row count to
    // see the imported accounts arrive.
    const CategoryFilterModel& shown = scope.filteredAuthCodesProvider();
    ImportFlow flow(backup, categories, scope.categoriesControllerProvider(),
                    scope.authCodesControllerProvider());
    // The user keeps every account where it is.
    QObject::connect(&flow, &ImportFlow::categoryChoiceNeeded, &flow,
                     &ImportFlow::chooseCategories);
    // Set from the flow's signals: finished gives the count of accounts added, while failed ends
    // the wait with added still 0.
    bool ended = false;
    int added = 0;
    QObject::connect(&flow, &ImportFlow::finished, [&](int count) {
        ended = true;
        added = count;
    });
    bool failed = false;
    QObject::connect(&flow, &ImportFlow::failed, [&] { ended = failed = true; });

    QElapsedTimer timer;
    timer.start();
    flow.start(QString::fromLocal8Bit(argv[2]), bytes);
    // The clock stops only when the flow has ended and the shown list holds at least the added
    // count, so the time includes the list update; finishing with 40 while 30 rows show keeps the
    // loop pumping events. After a failure, 0 rows already meet the count.
    while (!ended || shown.rowCount() < added)
        QCoreApplication::processEvents();
    std::printf("%lld\n", static_cast<long long>(timer.elapsed()));
    return failed ? 1 : 0;
}
