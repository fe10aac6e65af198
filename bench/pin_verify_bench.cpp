// Time of one PIN check at the production argon2id cost, the figure that decides whether the
// lock screen can check synchronously on the interface thread.
#include "services/biometric_service.h"
#include "services/preference_store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <vector>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // A temporary preference file gives the service an empty store to hold the PIN.
    QTemporaryDir folder;
    PreferenceStore preferences(folder.filePath(QStringLiteral("preferences.json")));
    BiometricService service(preferences);
    const QString pin = QStringLiteral("482913");
    // setPin works asynchronously; events are pumped until its future finishes, so every timed
    // check runs against the stored PIN.
    QFuture<bool> stored = service.setPin(pin);
    while (!stored.isFinished())
        QCoreApplication::processEvents();

    constexpr int runs = 25;
    std::vector<double> milliseconds;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        const bool opened = service.verifyPin(pin);
        milliseconds.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        // A check that fails ends the run with status 1 before anything is printed.
        if (!opened)
            return 1;
    }
    // After sorting, the median is element runs / 2, the 13th of the 25 values.
    std::sort(milliseconds.begin(), milliseconds.end());
    QTextStream(stdout) << "verifyPin over " << runs << " runs: min " << milliseconds.front()
                        << " ms, median " << milliseconds[runs / 2] << " ms, max "
                        << milliseconds.back() << " ms\n";
    return 0;
}
