#include "domain/error_text.h"
#include "domain/theme_state.h"
#include "platform/freed_memory.h"
#include "platform/q_window_platform.h"
#include "platform/single_instance.h"
#include "platform/system_color_scheme.h"
#include "services/account_store.h"
#include "services/auth_code_category_cache.h"
#include "services/backup_file.h"
#include "services/biometric_service.h"
#include "services/category_store.h"
#include "services/data_protector.h"
#include "services/encryption_service.h"
#include "services/log_categories.h"
#include "services/platform_data_protector.h"
#include "services/preference_store.h"
#include "services/stored_preference.h"
#include "services/window_size_service.h"
#include "state/app_scope.h"
#include "state/categories_controller.h"
#include "state/platform_brightness.h"
#include "state/sorted_auth_codes_model.h"
#include "state/sync_controller.h"
#include "state/totp_updater.h"
#include "ui/app_theme.h"
#include "ui/application.h"
#include "ui/cached_network_access_manager_factory.h"
#include "ui/desktop_settings.h"
#include "ui/launch.h"
#include "ui/quick_access.h"
#include "ui/restart_prompt.h"
#include "ui/translations.h"
#include "ui/tray_icon.h"

#include <QApplication>
#include <QDateTime>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>
#include <future>
#include <memory>
#include <optional>
#include <utility>

Q_IMPORT_QML_PLUGIN(TamselPlugin)

namespace {
// Start-up's deferred work (deletions, the first refresh) is done well within this after the
// first frame.
constexpr int settleMs = 1000;

// The long-lived services, created once by start-up and kept for the life of the process.
struct Services {
    std::unique_ptr<PreferenceStore> preferences;
    std::unique_ptr<CategoryStore> categories;
    std::unique_ptr<DataProtector> protector;
    std::unique_ptr<EncryptionService> encryption;
    std::unique_ptr<AccountStore> accounts;
    std::unique_ptr<BackupFile> backup;
    std::unique_ptr<QWindowPlatform> windowPlatform;
    std::unique_ptr<WindowSizeService> windowSize;
    std::unique_ptr<BiometricService> biometric;
};

// Opens the store, fills the category registry, creates the services and installs them.
void startServices(Services& services, AppScope& scope,
                   PreferenceStore::FileContent preferenceFile) {
    services.preferences = std::make_unique<PreferenceStore>(PreferenceStore::defaultFilePath(),
                                                             std::move(preferenceFile));
    services.categories = std::make_unique<CategoryStore>(*services.preferences);
    services.categories->setAsideUnreadable();
    AuthCodeCategoryCache::initCache(*services.categories);
    // A file that had to be set aside was written by an earlier start: no introduction then,
    // the main screen says what happened.
    const bool isFirstLaunch =
        StoredPreference::readBool(*services.preferences,
                                   QString::fromLatin1(Launch::firstLaunchKey))
            .value_or(services.preferences->setAsidePath().isEmpty());
    services.protector = createPlatformDataProtector();
    services.encryption = std::make_unique<EncryptionService>();
    services.accounts = std::make_unique<AccountStore>(*services.preferences, *services.protector);
    services.backup = std::make_unique<BackupFile>(*services.categories, *services.encryption);
    scope.installStores(*services.preferences, *services.accounts, *services.categories,
                        *services.backup);
    // Unlocked: the lock gate decides whether to lock once it starts.
    services.biometric = std::make_unique<BiometricService>(*services.preferences);
    scope.installBiometricService(*services.biometric);
    scope.installFirstLaunch(isFirstLaunch);
}

// Keeps the accounts and categories in step with other computers through the sync folder, once
// started. Without readable categories only the accounts are synced.
std::unique_ptr<SyncController> startSync(Services& services, AppScope& scope) {
    CategoriesController* categories = nullptr;
    try {
        categories = &scope.categoriesControllerProvider();
    } catch (const std::exception&) {
        qCDebug(lcCategories) << "Categories left out of sync: they cannot be read";
    }
    auto sync = std::make_unique<SyncController>(*services.preferences, *services.protector,
                                                 scope.authCodesControllerProvider(), categories);
    scope.installSync(*sync);
    return sync;
}

// Gives the window its last size before it is first shown, and keeps saving its size.
void restoreWindowSize(Services& services, AppScope& scope, QQuickWindow& window) {
    services.windowPlatform = std::make_unique<QWindowPlatform>(&window);
    services.windowSize =
        std::make_unique<WindowSizeService>(*services.preferences, *services.windowPlatform);
    services.windowSize->initializeWindowSize();
    scope.installWindowSizeService(*services.windowSize);
}

// What the root shows, for start-up timing and end-to-end checks.
QString shownPage(const QQuickWindow& window) {
    for (const char* page : {"startupErrorPage", "onboardingPage", "mainScreen"}) {
        if (window.findChild<QObject*>(QLatin1String(page)))
            return QLatin1String(page);
    }
    return QStringLiteral("nothing");
}

// For start-up timing: prints when the first frame reached the screen and what it shows, then
// quits.
void reportFirstFrame(QQuickWindow* window) {
    if (qEnvironmentVariableIsEmpty("TAMSEL_REPORT_FIRST_FRAME"))
        return;
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [window] {
            qCInfo(lcApp).noquote()
                << "First frame at" << QDateTime::currentDateTimeUtc().toMSecsSinceEpoch()
                << "showing" << shownPage(*window);
            QCoreApplication::quit();
        },
        Qt::SingleShotConnection);
}
// The tray icon, where the desktop has a tray; it follows the setting that keeps the program
// running there.
std::unique_ptr<TrayIcon> showTrayIcon(Application& application, AppScope& scope,
                                       QQuickWindow& window) {
    if (!TrayIcon::isAvailable())
        return nullptr;
    auto tray = std::make_unique<TrayIcon>(application.trayMenu(), scope.sortedAuthCodesProvider(),
                                           application.codeClipboard(), application.idleLock());
    tray->setWindow(&window);
    tray->setVisible(true);
    DesktopSettings* settings = application.desktopSettings();
    settings->setTrayAvailable(true);
    tray->setKeepRunning(settings->keepRunningInTray());
    QObject::connect(
        settings, &DesktopSettings::keepRunningInTrayChanged, tray.get(),
        [settings, tray = tray.get()] { tray->setKeepRunning(settings->keepRunningInTray()); });
    return tray;
}

// Draws with the software scene graph unless the user asks for another: this interface needs no
// shaders, and loading an OpenGL driver costs more start-up time than the whole window does.
void chooseRenderer() {
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") &&
        qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}
} // namespace

// Shows what made start-up fail, and nothing else: no part of the application exists.
int showStartupError(QQmlApplicationEngine& engine, const QString& message, bool dark) {
    engine.setInitialProperties(
        {{QStringLiteral("message"), message},
         {QStringLiteral("scheme"), AppTheme::getTheme(ThemeState{}.accentColor, dark)}});
    engine.load(QUrl(QStringLiteral("qrc:/Tamsel/StartupErrorWindow.qml")));
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    if (!window)
        return 1;
    reportFirstFrame(window);
    window->show();
    return QGuiApplication::exec();
}

int main(int argc, char* argv[]) {
    reuseFreedMemoryDuringStartUp();
    chooseRenderer();
    // A widgets application only for the tray icon's menu; the window is Qt Quick.
    QApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("tamsel"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Tamsel"));
    Translations::install();

    // Before anything opens the store: a second process would write it beside the first.
    SingleInstance instance;
    if (!instance.becomeInstance(QCoreApplication::arguments().mid(1))) {
        qCDebug(lcApp).noquote() << "Handed over to the running instance";
        return 0;
    }
    RestartPrompt::installSingleInstance(&instance);
    // Read once this is the only instance (a leaving one has saved by then), on a worker while
    // the interface's types load: a long account list makes the file megabytes of JSON.
    std::future<PreferenceStore::FileContent> preferenceFile =
        std::async(std::launch::async, &PreferenceStore::read, PreferenceStore::defaultFilePath());

    // Built in dependency order: the services, the state over them, the platform's colour
    // scheme, then the objects QML reaches; the engine that shows them loads its types first.
    Services services;
    AppScope scope;
    SystemColorScheme platformColorScheme(scope.platformBrightnessProvider());
    // Images (favicons) are fetched with a disk cache; the factory outlives the engine.
    CachedNetworkAccessManagerFactory networkAccessFactory;
    // Before the application, which shows it, and after the state it keeps in step.
    std::unique_ptr<SyncController> sync;
    std::unique_ptr<Application> application;
    // Made before the application exists, gone before it goes.
    QQmlApplicationEngine engine;
    engine.setNetworkAccessManagerFactory(&networkAccessFactory);
    engine.addImportPath(QStringLiteral("qrc:/"));
    const QUrl mainUrl(QStringLiteral("qrc:/Tamsel/Main.qml"));
    // Loads the types the window is made of; creating it later finds them loaded.
    const QQmlComponent mainTypes(&engine, mainUrl);
    try {
        startServices(services, scope, preferenceFile.get());
        // The live refresh runs from the first frame to the end of the process.
        [[maybe_unused]] const TOTPUpdater& liveRefresh = scope.totpProvider();
        sync = startSync(services, scope);
        application = std::make_unique<Application>(scope);
    } catch (const std::exception& error) {
        const QString startupError = errorText(error);
        qCDebug(lcApp).noquote() << "Initialization error: " + startupError;
        return showStartupError(engine, startupError, scope.platformBrightnessProvider().isDark());
    }

    application->attachTo(engine);
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app,
        [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(mainUrl);
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    if (!window)
        return 1;
    restoreWindowSize(services, scope, *window);
    QuickAccess* quickAccess = application->quickAccess();
    quickAccess->setWindow(window);
    // A later start (the launcher, or --search from the desktop file's action) comes here.
    QObject::connect(&instance, &SingleInstance::activated, quickAccess,
                     [quickAccess](const QStringList& arguments) {
                         quickAccess->bringToFront(
                             arguments.contains(QLatin1String(QuickAccess::searchOption)));
                     });
    const std::unique_ptr<TrayIcon> tray = showTrayIcon(*application, scope, *window);
    reportFirstFrame(window);
    // Once start-up has settled after the first frame, so the user waits for none of it.
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [] { QTimer::singleShot(settleMs, [] { returnFreedMemoryToTheSystem(); }); },
        Qt::SingleShotConnection);
    window->show();
    // The first merge derives keys: after the first frame, not before it.
    QTimer::singleShot(0, sync.get(), &SyncController::start);
    if (QCoreApplication::arguments().contains(QLatin1String(QuickAccess::searchOption)))
        QTimer::singleShot(0, quickAccess, [quickAccess] { quickAccess->bringToFront(true); });
    return QGuiApplication::exec();
}
