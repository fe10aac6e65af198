/*
 * Checks that AppScope's WindowSizeService provider throws an UnimplementedError with a fixed
 * message until a service is installed. After installation it must hand back that very object.
 */
#include "domain/unimplemented_error.h"
#include "services/preference_store.h"
#include "services/window_platform.h"
#include "services/window_size_service.h"
#include "state/app_scope.h"

#include <QTemporaryDir>
#include <QTest>

namespace {
// A window platform that ignores placement and size limits and always reports a 500 by 1000 frame.
class StillWindow : public WindowPlatform {
public:
    void placeWindow(const QRectF&) override {}
    void setMinimumSize(const QSizeF&) override {}
    [[nodiscard]] QRectF readFrame() const override { return {0, 0, 500, 1000}; }
};
} // namespace

class WindowSizeServiceProviderTest : public QObject {
    Q_OBJECT

private slots:
    void readingBeforeInstallationFails() {
        const AppScope scope;
        try {
            (void)scope.windowSizeServiceProvider();
            // Reached only when the provider returned instead of throwing.
            QFAIL("the provider handed out a service nobody installed");
        } catch (const UnimplementedError& error) {
            QCOMPARE(error.message(), QStringLiteral("WindowSizeService provider not initialized"));
        }
    }

    void givesTheInstalledService() {
        QTemporaryDir folder;
        PreferenceStore preferences(folder.filePath(QStringLiteral("preferences.json")));
        StillWindow window;
        WindowSizeService service(preferences, window);
        AppScope scope;

        scope.installWindowSizeService(service);

        // Comparing addresses proves the scope returns the installed object itself rather than
        // another service.
        QCOMPARE(&scope.windowSizeServiceProvider(), &service);
    }
};

QTEST_GUILESS_MAIN(WindowSizeServiceProviderTest)
#include "window_size_service_provider_test.moc"
