/*
 * Builds, in one fixed order over the shared state scope, every facade that QML reaches, and owns
 * them for the life of the process. It also links the lock sources to each other: a locked session
 * or imminent sleep engages the idle lock, which refreshes the app lock, whose changes then clear
 * the code clipboard and update the tray menu. attachTo() stores this object on a QML engine, and
 * of() later finds it there for any QML type that engine creates. Each accessor hands out a raw
 * pointer that the JavaScript engine is told never to delete.
 */
#include "ui/application.h"

#include "platform/code_clipboard.h"
#include "platform/session_lock_watcher.h"
#include "services/biometric_service.h"
#include "state/app_scope.h"
#include "state/idle_lock.h"
#include "state/sorted_auth_codes_model.h"
#include "state/tray_menu_model.h"
#include "ui/account_intake.h"
#include "ui/account_list.h"
#include "ui/account_qr_image_provider.h"
#include "ui/app_lock.h"
#include "ui/appearance.h"
#include "ui/backup_actions.h"
#include "ui/category_settings.h"
#include "ui/countdown.h"
#include "ui/desktop_settings.h"
#include "ui/enter_key_activation.h"
#include "ui/favicons.h"
#include "ui/launch.h"
#include "ui/quick_access.h"
#include "ui/save_status.h"
#include "ui/sort_and_filter.h"
#include "ui/sync_settings.h"
#include "ui/window_size.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QQmlEngine>

namespace {
// The engine's dynamic property under which attachTo() stores this object and of() reads it back;
// both must use the same name.
constexpr auto engineProperty = "tamselApplication";

// The engine must never delete what the application owns.
template <typename Facade>
Facade* handOver(Facade& facade) {
    QJSEngine::setObjectOwnership(&facade, QJSEngine::CppOwnership);
    return &facade;
}
} // namespace

// Members are initialised in their declaration order in the header, and that order matches this
// list. DesktopSettings, AccountList and QuickAccess dereference _codeClipboard or _idleLock, so
// those must stay declared above them.
Application::Application(AppScope& scope, QObject* parent)
    : QObject(parent)
    , _scope(scope)
    , _appearance(std::make_unique<Appearance>(scope))
    , _launch(std::make_unique<Launch>(scope))
    , _appLock(std::make_unique<AppLock>(scope))
    , _codeClipboard(std::make_unique<CodeClipboard>(scope.clock()))
    , _idleLock(std::make_unique<IdleLock>(scope.clock(), scope.biometricServiceProvider()))
    , _sessionLock(std::make_unique<SessionLockWatcher>(QDBusConnection::sessionBus(),
                                                        QDBusConnection::systemBus()))
    , _desktopSettings(std::make_unique<DesktopSettings>(scope.preferenceStoreProvider(),
                                                         *_codeClipboard, *_idleLock))
    , _countdown(std::make_unique<Countdown>(scope))
    , _sortAndFilter(std::make_unique<SortAndFilter>(scope))
    , _accountList(std::make_unique<AccountList>(scope, *_codeClipboard))
    , _categorySettings(std::make_unique<CategorySettings>(scope))
    , _backupActions(std::make_unique<BackupActions>(scope))
    , _syncSettings(std::make_unique<SyncSettings>(scope.installedSync()))
    , _favicons(std::make_unique<Favicons>(scope))
    , _windowSize(std::make_unique<WindowSize>(scope))
    , _saveStatus(std::make_unique<SaveStatus>(scope.preferenceStoreProvider()))
    , _accountIntake(std::make_unique<AccountIntake>(scope))
    , _enterKeys(std::make_unique<EnterKeyActivation>())
    , _trayMenu(std::make_unique<TrayMenuModel>(scope.sortedAuthCodesProvider()))
    , _quickAccess(
          std::make_unique<QuickAccess>(scope.preferenceStoreProvider(), *_codeClipboard)) {
    // lockedChanged only reports later changes, so the tray is given the lock state it starts
    // with.
    _trayMenu->setLocked(_appLock->locked());
    // When the idle timer engages the lock, the app lock re-reads its state, which can in turn
    // emit lockedChanged below.
    connect(_idleLock.get(), &IdleLock::lockEngaged, _appLock.get(), &AppLock::refresh);
    // Locking the desktop session and the machine going to sleep both lock the app at once,
    // without waiting for the idle timeout.
    connect(_sessionLock.get(), &SessionLockWatcher::sessionLocked, _idleLock.get(),
            &IdleLock::lockNow);
    connect(_sessionLock.get(), &SessionLockWatcher::aboutToSleep, _idleLock.get(),
            &IdleLock::lockNow);
    // A code left on the clipboard would outlive the lock that hides it, and the process.
    connect(_appLock.get(), &AppLock::lockedChanged, _codeClipboard.get(), [this] {
        // The clipboard is cleared only on locking, while the tray follows both locking and
        // unlocking. _codeClipboard is the connection's context, so the lambda stops being called
        // once the clipboard is destroyed.
        if (_appLock->locked())
            _codeClipboard->clearNow();
        _trayMenu->setLocked(_appLock->locked());
    });
    // With no QCoreApplication yet, no quit hook is installed and the clipboard is not cleared on
    // quit.
    if (auto* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, _codeClipboard.get(),
                &CodeClipboard::clearNow);
}

// Defined here, where every owned type is complete, so each unique_ptr can delete its object;
// members are destroyed in reverse declaration order.
Application::~Application() = default;

void Application::attachTo(QQmlEngine& engine) {
    // Stored as a plain QObject* so that of() can qobject_cast it back.
    engine.setProperty(engineProperty, QVariant::fromValue<QObject*>(this));
    // The engine owns and deletes its image providers.
    engine.addImageProvider(QLatin1String(AccountQrImageProvider::name),
                            new AccountQrImageProvider(_scope));
    // Installed once however many engines are attached.
    if (auto* app = QCoreApplication::instance()) {
        // Filters on the application object see the events of every window, not only those of this
        // engine.
        app->installEventFilter(_enterKeys.get());
        app->installEventFilter(_idleLock.get());
    }
}

// Never returns without an application: a null engine, or one that attachTo() was not called on,
// ends the process through qFatal.
Application& Application::of(const QQmlEngine* engine) {
    auto* application =
        engine ? qobject_cast<Application*>(engine->property(engineProperty).value<QObject*>())
               : nullptr;
    if (!application)
        qFatal("A Tamsel QML type was created by an engine that was given no application");
    return *application;
}

// Each accessor sets C++ ownership again before returning the pointer, so QML never takes over
// deleting a facade, whichever accessor reaches it first.
AccountIntake* Application::accountIntake() const {
    return handOver(*_accountIntake);
}

AccountList* Application::accountList() const {
    return handOver(*_accountList);
}

QuickAccess* Application::quickAccess() const {
    return handOver(*_quickAccess);
}

SaveStatus* Application::saveStatus() const {
    return handOver(*_saveStatus);
}

AppLock* Application::appLock() const {
    return handOver(*_appLock);
}

Appearance* Application::appearance() const {
    return handOver(*_appearance);
}

BackupActions* Application::backupActions() const {
    return handOver(*_backupActions);
}

SyncSettings* Application::syncSettings() const {
    return handOver(*_syncSettings);
}

CategorySettings* Application::categorySettings() const {
    return handOver(*_categorySettings);
}

Countdown* Application::countdown() const {
    return handOver(*_countdown);
}

DesktopSettings* Application::desktopSettings() const {
    return handOver(*_desktopSettings);
}

Favicons* Application::favicons() const {
    return handOver(*_favicons);
}

Launch* Application::launch() const {
    return handOver(*_launch);
}

SortAndFilter* Application::sortAndFilter() const {
    return handOver(*_sortAndFilter);
}

WindowSize* Application::windowSize() const {
    return handOver(*_windowSize);
}
