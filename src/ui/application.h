#pragma once

#include <QObject>
#include <memory>

class AccountIntake;
class AccountList;
class AppLock;
class AppScope;
class Appearance;
class BackupActions;
class SyncSettings;
class CategorySettings;
class CodeClipboard;
class Countdown;
class DesktopSettings;
class EnterKeyActivation;
class Favicons;
class IdleLock;
class Launch;
class QQmlEngine;
class QuickAccess;
class SaveStatus;
class SessionLockWatcher;
class SortAndFilter;
class TrayMenuModel;
class WindowSize;

// The objects QML reaches as singletons, built once over the state scope in dependency order and
// owned here. An engine that shows Tamsel is given this set before it loads anything, and every
// singleton and element it creates takes what it needs from the set.
class Application : public QObject {
    Q_OBJECT
public:
    explicit Application(AppScope& scope, QObject* parent = nullptr);
    ~Application() override;

    // Makes this set the one `engine` hands out.
    void attachTo(QQmlEngine& engine);
    // The set given to the engine; a QML type used without one is a programming error.
    [[nodiscard]] static Application& of(const QQmlEngine* engine);

    [[nodiscard]] AppScope& scope() const { return _scope; }
    [[nodiscard]] AccountIntake* accountIntake() const;
    [[nodiscard]] AccountList* accountList() const;
    [[nodiscard]] AppLock* appLock() const;
    [[nodiscard]] Appearance* appearance() const;
    [[nodiscard]] BackupActions* backupActions() const;
    [[nodiscard]] SyncSettings* syncSettings() const;
    [[nodiscard]] CategorySettings* categorySettings() const;
    [[nodiscard]] Countdown* countdown() const;
    [[nodiscard]] DesktopSettings* desktopSettings() const;
    [[nodiscard]] Favicons* favicons() const;
    [[nodiscard]] Launch* launch() const;
    [[nodiscard]] QuickAccess* quickAccess() const;
    [[nodiscard]] SaveStatus* saveStatus() const;
    [[nodiscard]] SortAndFilter* sortAndFilter() const;
    [[nodiscard]] WindowSize* windowSize() const;
    [[nodiscard]] CodeClipboard& codeClipboard() const { return *_codeClipboard; }
    [[nodiscard]] IdleLock& idleLock() const { return *_idleLock; }
    [[nodiscard]] TrayMenuModel& trayMenu() const { return *_trayMenu; }

private:
    AppScope& _scope;
    std::unique_ptr<Appearance> _appearance;
    std::unique_ptr<Launch> _launch;
    std::unique_ptr<AppLock> _appLock;
    std::unique_ptr<CodeClipboard> _codeClipboard;
    std::unique_ptr<IdleLock> _idleLock;
    std::unique_ptr<SessionLockWatcher> _sessionLock;
    std::unique_ptr<DesktopSettings> _desktopSettings;
    std::unique_ptr<Countdown> _countdown;
    std::unique_ptr<SortAndFilter> _sortAndFilter;
    std::unique_ptr<AccountList> _accountList;
    std::unique_ptr<CategorySettings> _categorySettings;
    std::unique_ptr<BackupActions> _backupActions;
    std::unique_ptr<SyncSettings> _syncSettings;
    std::unique_ptr<Favicons> _favicons;
    std::unique_ptr<WindowSize> _windowSize;
    std::unique_ptr<SaveStatus> _saveStatus;
    std::unique_ptr<AccountIntake> _accountIntake;
    std::unique_ptr<EnterKeyActivation> _enterKeys;
    std::unique_ptr<TrayMenuModel> _trayMenu;
    std::unique_ptr<QuickAccess> _quickAccess;
};
