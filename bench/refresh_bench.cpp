// Measures the live refresh (1,000 accounts unless told): the cost of a tick inside a step (no
// code can change there), and what one change of step costs in time, state replacements, model
// signals and file writes, with the list model and its sorting and filtering views attached as the
// main screen has them.
// Usage: refresh_bench [ACCOUNTS]
#include "bench_protector.h"
#include "domain/auth_code.h"
#include "domain/totp_service.h"
#include "services/account_store.h"
#include "services/preference_store.h"
#include "state/auth_code_list_model.h"
#include "state/auth_codes_controller.h"
#include "state/category_filter_model.h"
#include "state/selected_category_state.h"
#include "state/sort_option_state.h"
#include "state/sorted_auth_codes_model.h"
#include "state/totp_updater.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// 2,000 ticks of 10 ms move the clock 20 s in all, which the loop counts on to stay inside the
// step begun at the start time.
constexpr int quietPasses = 2000;

// Filled by the writer hook handed to the preference store, and reset just before the step change.
struct WriteLog {
    int writes = 0;
    qint64 bytes = 0;
};

// Position p takes character (index * 7 + 13p) mod 32, so index 1 starts with H (7), U (20), B (33
// mod 32 = 1).
QString secretFor(int index) {
    static const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ234567");
    QString secret;
    for (int position = 0; position < 32; ++position)
        secret += alphabet.at((index * 7 + position * 13) % alphabet.size());
    return secret;
}

// All accounts share the code "000000", one colour, sort order 0 and the default category, and go
// to the controller in a single addCodes call.
void addAccounts(AuthCodesController& controller, int count, qint64 now) {
    QList<AuthCode> codes;
    codes.reserve(count);
    for (int index = 0; index < count; ++index) {
        codes.append(AuthCode(QString::number(1700000000000LL + index),
                              QStringLiteral("Account %1").arg(index), secretFor(index),
                              QStringLiteral("000000"), TOTPService::getValidUntil(now), 0xFF1E88E5,
                              0, AuthCodeCategory::defaultCategory()));
    }
    controller.addCodes(codes);
}

// Ten turns of the event loop, to let queued signals and writes run; it waits on no condition.
void settle() {
    for (int turn = 0; turn < 10; ++turn)
        QCoreApplication::processEvents();
}
} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int accountCount = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000;
    QTemporaryDir folder;
    WriteLog log;
    // The writer counts each write and its size, then still writes atomically to the file, so the
    // store behaves as usual.
    PreferenceStore preferences(folder.filePath(QStringLiteral("preferences.json")),
                                [&log](const QString& path, const QByteArray& bytes) {
                                    ++log.writes;
                                    log.bytes += bytes.size();
                                    AtomicFileWriter::write(path, bytes);
                                });
    BenchProtector protector;
    AccountStore store(preferences, protector);
    AuthCodesController controller(store);

    // The updater reads the time through the lambda below, so the benchmark moves the clock by
    // hand and never depends on the wall clock.
    qint64 now = 1765800000000; // at the start of a step
    addAccounts(controller, accountCount, now);
    AuthCodeListModel model(controller);
    const SortOptionState sortOption;
    const SelectedCategoryState selection;
    SortedAuthCodesModel sorted(model, sortOption);
    CategoryFilterModel filtered(sorted, model, selection);
    TOTPUpdater updater(controller, [&now] { return now; });
    settle(); // the first pass fills every code

    QElapsedTimer timer;
    std::vector<double> passMicroseconds;
    for (int pass = 0; pass < quietPasses; ++pass) {
        now += 10; // still the same step
        timer.start();
        // Called directly rather than from a timer, so each pass is timed alone.
        updater._updateCodes();
        passMicroseconds.push_back(static_cast<double>(timer.nsecsElapsed()) / 1000.0);
    }
    std::sort(passMicroseconds.begin(), passMicroseconds.end());

    // The counters are attached only after the quiet passes, so they count the step change alone.
    int replacements = 0;
    QObject::connect(&controller, &AuthCodesController::stateChanged, [&] { ++replacements; });
    int edits = 0;
    QObject::connect(&controller, &AuthCodesController::accountsEdited, [&] { ++edits; });
    // What the views see: each model's ranged changes, and any structural change at all.
    int listChanges = 0;
    int shownChanges = 0;
    int structural = 0;
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&] { ++listChanges; });
    QObject::connect(&filtered, &QAbstractItemModel::dataChanged, [&] { ++shownChanges; });
    for (QAbstractItemModel* each :
         {static_cast<QAbstractItemModel*>(&model), static_cast<QAbstractItemModel*>(&sorted),
          static_cast<QAbstractItemModel*>(&filtered)}) {
        QObject::connect(each, &QAbstractItemModel::layoutChanged, [&] { ++structural; });
        QObject::connect(each, &QAbstractItemModel::rowsMoved, [&] { ++structural; });
        QObject::connect(each, &QAbstractItemModel::rowsInserted, [&] { ++structural; });
        QObject::connect(each, &QAbstractItemModel::rowsRemoved, [&] { ++structural; });
        QObject::connect(each, &QAbstractItemModel::modelReset, [&] { ++structural; });
    }
    // Pending work from earlier passes runs before the log is cleared, keeping its writes out of
    // the step's figures.
    settle();
    log = {};
    // A whole step forward, so every account's code falls due in the one pass timed below.
    now += TOTPService::stepMs;
    timer.start();
    updater._updateCodes();
    const double stepPassMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    // Queued signals and writes land in the counters here, outside the timed span.
    settle();

    std::printf("accounts: %d\n", accountCount);
    // With 2,000 sorted samples the median is element 1,000 and the 99th percentile is element
    // 1,980.
    std::printf("tick inside a step: median %.1f us, 99th percentile %.1f us\n",
                passMicroseconds[passMicroseconds.size() / 2],
                passMicroseconds[passMicroseconds.size() * 99 / 100]);
    std::printf("pass at a step change: %.1f ms, %d state replacements, %d edits\n", stepPassMs,
                replacements, edits);
    std::printf("model signals for that step: %d ranged changes in the list, %d in the shown "
                "list, %d structural\n",
                listChanges, shownChanges, structural);
    std::printf("file writes for that step: %d (%lld bytes)\n", log.writes,
                static_cast<long long>(log.bytes));
    return 0;
}
