#pragma once

#include "state/app_scope.h"
#include "state/import_flow.h"
#include "store_under_test.h"

#include <QTimer>

// One import as the import dialog runs it: the flow over fresh stores and the state holders of
// the scope, the category choice answered with the accounts as offered. Then the rule every
// import keeps: refused, it changed nothing stored; taken, what is stored still loads.
namespace ImportRun {

inline const QString password = QStringLiteral("fuzz password");

struct Outcome {
    bool ended = false;
    bool refused = false;
    QString message;
};

inline Outcome importInto(const StoreUnderTest& store, const QByteArray& bytes) {
    Outcome outcome;
    {
        const auto stores = store.openFresh();
        AppScope scope([] { return qint64{1'700'000'000'000}; });
        scope.installStores(stores->preferences, stores->accounts, stores->categories,
                            stores->backup);
        ImportFlow flow(stores->backup, stores->categories, scope.categoriesControllerProvider(),
                        scope.authCodesControllerProvider());
        QObject::connect(&flow, &ImportFlow::finished, [&] { outcome.ended = true; });
        QObject::connect(&flow, &ImportFlow::failed,
                         [&](const QString& message, ImportFlow::Severity) {
                             outcome = {true, true, message};
                         });
        QObject::connect(&flow, &ImportFlow::categoryChoiceNeeded,
                         [&flow](const QList<AuthCode>& accounts) {
                             QTimer::singleShot(
                                 0, &flow, [&flow, accounts] { flow.chooseCategories(accounts); });
                         });
        flow.start(password, bytes);
        FUZZ_REQUIRE(Fuzz::runUntil([&] { return outcome.ended; }), "the import never ended");
    }
    if (outcome.refused)
        store.requireUnchanged("a refused import changed the store");
    else
        (void)store.requireStoredLoads();
    return outcome;
}

} // namespace ImportRun
