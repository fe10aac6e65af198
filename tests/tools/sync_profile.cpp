// Prepares and changes a Tamsel profile for the sync test, through the program's own stores and
// sync, while that profile's program is not running. The profile is the one the environment
// names (XDG_CONFIG_HOME), as for the program itself. Prints no account content.
// Usage:
//   sync_profile setup <folder> <device id> <computer name> <password>
//   sync_profile change <op>...   where op is "+id=Name:SECRET" (add), "~Name=New" (rename)
//                                 or "-Name" (delete)
//   sync_profile expect <password> <sync file> <Name,Name,...>   (exit 0 when the file's
//                                                                accounts have exactly these
//                                                                names)

#include "domain/auth_code.h"
#include "domain/date_time.h"
#include "services/account_store.h"
#include "services/auth_code_category_cache.h"
#include "services/category_store.h"
#include "services/data_protector.h"
#include "services/platform_data_protector.h"
#include "services/preference_keys.h"
#include "services/preference_store.h"
#include "services/sync_file_cipher.h"
#include "state/auth_codes_controller.h"
#include "state/categories_controller.h"
#include "state/sync_controller.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTimer>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace {

// Lets the coalesced writes (the sync file, the preference file) happen.
void settle() {
    // Coalesced writes wait on timers, which fire only inside the event loop; running it for three
    // write delays before quitting lets them reach disk, so returning straight after enabling sync
    // or making changes would leave the sync and preference files unwritten.
    QTimer::singleShot(SyncController::writeDelayMs * 3, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
}

// Decrypts the whole file with the password, reads the name of each record under "accounts" that
// has a "data" object, and compares the sorted names with the sorted wanted ones. Exit 1 covers a
// missing file, a wrong password or bad JSON (any exception) and a mismatch. Example: "b,a,"
// splits with empty parts skipped to [a, b], so a file holding accounts a and b passes whatever
// their order.
int expect(const QString& password, const QString& path, const QString& names) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::printf("no file\n");
        return 1;
    }
    try {
        SyncFileCipher cipher;
        const QByteArray plain = cipher.open(file.readAll(), password);
        const auto json = nlohmann::ordered_json::parse(plain.toStdString());
        QStringList found;
        // at() throws when "accounts" is absent, which ends in the catch below rather than in an
        // empty match.
        for (const auto& record : json.at("accounts")) {
            if (record.contains("data"))
                found.append(QString::fromStdString(record["data"]["name"].get<std::string>()));
        }
        found.sort();
        QStringList wanted = names.split(QLatin1Char(','), Qt::SkipEmptyParts);
        wanted.sort();
        if (found == wanted)
            return 0;
        std::printf("the file lists %d accounts, %d of them expected\n",
                    static_cast<int>(found.size()), static_cast<int>(wanted.size()));
    } catch (const std::exception&) {
        std::printf("the file cannot be opened\n");
    }
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tamsel"));
    QLoggingCategory::setFilterRules(QStringLiteral("tamsel.*.debug=false"));
    const QStringList args = QCoreApplication::arguments().mid(1);
    // Handled before any store is built, so checking a file neither reads nor writes the profile.
    if (args.size() == 4 && args[0] == QLatin1String("expect"))
        return expect(args[1], args[2], args[3]);

    // The stores and controllers are wired as in the program: the category cache is filled from
    // the category store before the account store is built, and the protector, preferences and
    // controllers are passed by reference, so all of them must outlive sync.
    PreferenceStore preferences(PreferenceStore::defaultFilePath());
    CategoryStore categoryStore(preferences);
    AuthCodeCategoryCache::initCache(categoryStore);
    const std::unique_ptr<DataProtector> protector = createPlatformDataProtector();
    AccountStore accountStore(preferences, *protector);
    AuthCodesController accounts(accountStore);
    CategoriesController categories(categoryStore, systemClock());
    SyncController sync(preferences, *protector, accounts, &categories);

    // Marks first launch as done, records the device id and computer name, creates the folder and
    // enables sync with the password. settle runs even when enable reports a problem, so whatever
    // was written still lands before the problem is printed.
    if (args.size() == 5 && args[0] == QLatin1String("setup")) {
        preferences.setBool(QString::fromLatin1(PreferenceKeys::isFirstLaunch), false);
        preferences.setString(QString::fromLatin1(PreferenceKeys::syncDeviceId), args[2]);
        preferences.setString(QString::fromLatin1(PreferenceKeys::syncDeviceName), args[3]);
        QDir().mkpath(args[1]);
        const QString problem = sync.enable(args[1], args[4]);
        settle();
        if (!problem.isEmpty()) {
            std::printf("%s\n", qPrintable(problem));
            return 1;
        }
        return 0;
    }
    if (args.size() >= 2 && args[0] == QLatin1String("change")) {
        sync.start();
        for (const QString& op : args.mid(1)) {
            // Example: "+x=Bank:ABC" gives id "x" and rest "Bank:ABC", so name "Bank" and secret
            // "ABC". "~Old=New" gives id "Old", used as the name to match, and rest "New". "-Old"
            // has no '=' and takes its name from op.mid(1).
            const QString id = op.mid(1).section(QLatin1Char('='), 0, 0);
            const QString rest = op.section(QLatin1Char('='), 1);
            if (op.startsWith(QLatin1Char('+'))) {
                accounts.addCode(AuthCode(id, rest.section(QLatin1Char(':'), 0, 0),
                                          rest.section(QLatin1Char(':'), 1), QString(),
                                          DateTime::fromMicroseconds(0, true), 0xFF2196F3, 0,
                                          AuthCodeCategory::defaultCategory()));
            } else {
                const QString name = op.startsWith(QLatin1Char('~')) ? id : op.mid(1);
                // Iterates a copy taken before any change, and every account with that name is
                // renamed or deleted, so duplicates are all changed and a name with no match does
                // nothing.
                const QList<AuthCode> codes = accounts.state();
                for (const AuthCode& code : codes) {
                    if (code.name() != name)
                        continue;
                    if (op.startsWith(QLatin1Char('~')))
                        accounts.updateCode(code.copyWith({.name = rest}));
                    else
                        accounts.deleteCode(code.id());
                }
            }
        }
        settle();
        // The exit status reflects sync's problem once the writes have settled; arguments matching
        // no command fall through to exit 2.
        return sync.problem().isEmpty() ? 0 : 1;
    }
    std::fprintf(stderr, "usage: see the source\n");
    return 2;
}
