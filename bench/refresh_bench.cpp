// Measures the live refresh with 1,000 accounts: the cost of a tick inside a step (no code can
// change there), and what one change of step costs in time, state replacements and file writes.
#include "bench_protector.h"
#include "domain/auth_code.h"
#include "domain/totp_service.h"
#include "services/account_store.h"
#include "services/preference_store.h"
#include "state/auth_codes_controller.h"
#include "state/totp_updater.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int accountCount = 1000;
constexpr int quietPasses = 2000;

struct WriteLog {
    int writes = 0;
    qint64 bytes = 0;
};

QString secretFor(int index) {
    static const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ234567");
    QString secret;
    for (int position = 0; position < 32; ++position)
        secret += alphabet.at((index * 7 + position * 13) % alphabet.size());
    return secret;
}

void addAccounts(AuthCodesController& controller, qint64 now) {
    for (int index = 0; index < accountCount; ++index) {
        controller.addCode(AuthCode(QString::number(1700000000000LL + index),
                                    QStringLiteral("Account %1").arg(index), secretFor(index),
                                    QStringLiteral("000000"), TOTPService::getValidUntil(now),
                                    0xFF1E88E5, 0, AuthCodeCategory::defaultCategory()));
    }
}

void settle() {
    for (int turn = 0; turn < 10; ++turn)
        QCoreApplication::processEvents();
}
} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    WriteLog log;
    PreferenceStore preferences(folder.filePath(QStringLiteral("preferences.json")),
                                [&log](const QString& path, const QByteArray& bytes) {
                                    ++log.writes;
                                    log.bytes += bytes.size();
                                    AtomicFileWriter::write(path, bytes);
                                });
    BenchProtector protector;
    AccountStore store(preferences, protector);
    AuthCodesController controller(store);

    qint64 now = 1765800000000; // at the start of a step
    addAccounts(controller, now);
    TOTPUpdater updater(controller, [&now] { return now; });
    settle(); // the first pass fills every code

    QElapsedTimer timer;
    std::vector<double> passMicroseconds;
    for (int pass = 0; pass < quietPasses; ++pass) {
        now += 10; // still the same step
        timer.start();
        updater._updateCodes();
        passMicroseconds.push_back(static_cast<double>(timer.nsecsElapsed()) / 1000.0);
    }
    std::sort(passMicroseconds.begin(), passMicroseconds.end());

    int replacements = 0;
    QObject::connect(&controller, &AuthCodesController::stateChanged, [&] { ++replacements; });
    settle();
    log = {};
    now += TOTPService::stepMs;
    timer.start();
    updater._updateCodes();
    const double stepPassMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    settle();

    std::printf("accounts: %d\n", accountCount);
    std::printf("tick inside a step: median %.1f us, 99th percentile %.1f us\n",
                passMicroseconds[passMicroseconds.size() / 2],
                passMicroseconds[passMicroseconds.size() * 99 / 100]);
    std::printf("pass at a step change: %.1f ms, %d state replacements\n", stepPassMs,
                replacements);
    std::printf("file writes for that step: %d (%lld bytes)\n", log.writes,
                static_cast<long long>(log.bytes));
    return 0;
}
