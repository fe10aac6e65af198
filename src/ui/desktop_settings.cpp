/*
 * Bridges four desktop preferences between QML, the services that apply them and the preference
 * store. At construction the stored values are read once: the clipboard and idle-lock choices are
 * checked against the offered lists and pushed into CodeClipboard and IdleLock, while the tray and
 * login flags are kept here. Each setter ignores an unchanged value, applies the new one, stores
 * it without waiting and emits its change signal, and a failed save is only logged. Tray
 * availability is set from start-up and is not stored.
 */
#include "ui/desktop_settings.h"

#include "domain/app_error.h"
#include "platform/autostart_entry.h"
#include "platform/code_clipboard.h"
#include "services/log_categories.h"
#include "services/preference_keys.h"
#include "services/preference_store.h"
#include "services/stored_preference.h"
#include "state/idle_lock.h"
#include "ui/application.h"

#include <QCoreApplication>
#include <array>

namespace {
// These are the values the settings page offers, with 0 in each meaning never. Setter arguments
// and stored values outside them are refused.
constexpr std::array clearSecondsChoices{0, 15, 30, 60};
constexpr std::array lockMinutesChoices{0, 1, 5, 15, 60};

template <std::size_t N>
bool offered(const std::array<int, N>& choices, qint64 value) {
    // A linear search, since the lists hold four and five entries.
    return std::find(choices.begin(), choices.end(), value) != choices.end();
}

// A stored value that is not one of the choices (a damaged or hand-edited file) counts as absent.
template <std::size_t N>
int readChoice(const PreferenceStore& store, const char* key, const std::array<int, N>& choices,
               int fallback) {
    const std::optional<qint64> stored = StoredPreference::readInt(store, QString::fromLatin1(key));
    // For example, a stored 45 is not among 0, 15, 30 and 60, so the clipboard gets its default
    // instead.
    return stored && offered(choices, *stored) ? static_cast<int>(*stored) : fallback;
}
} // namespace

DesktopSettings::DesktopSettings(PreferenceStore& preferences, CodeClipboard& clipboard,
                                 IdleLock& idleLock, QObject* parent)
    : QObject(parent)
    , _preferences(preferences)
    , _clipboard(clipboard)
    , _idleLock(idleLock) {
    // These are applied in the constructor, so the clipboard and lock follow the stored choices
    // from the start.
    _clipboard.setClearAfterSeconds(readChoice(preferences, PreferenceKeys::clipboardClearSeconds,
                                               clearSecondsChoices,
                                               CodeClipboard::defaultClearAfterSeconds));
    _idleLock.setIdleMinutes(readChoice(preferences, PreferenceKeys::autoLockMinutes,
                                        lockMinutesChoices, IdleLock::defaultIdleMinutes));
    _keepRunningInTray = StoredPreference::readBool(
                             preferences, QString::fromLatin1(PreferenceKeys::keepRunningInTray))
                             .value_or(false);
    // Only the stored flag is read, and the autostart entry itself is not checked here.
    _startOnLogin =
        StoredPreference::readBool(preferences, QString::fromLatin1(PreferenceKeys::startOnLogin))
            .value_or(false);
}

int DesktopSettings::clipboardClearSeconds() const {
    return _clipboard.clearAfterSeconds();
}

int DesktopSettings::autoLockMinutes() const {
    return _idleLock.idleMinutes();
}

void DesktopSettings::setClipboardClearSeconds(int seconds) {
    // The current value comes from the clipboard, so a value it already holds is not stored again.
    if (!offered(clearSecondsChoices, seconds) || seconds == clipboardClearSeconds())
        return;
    _clipboard.setClearAfterSeconds(seconds);
    _store(PreferenceKeys::clipboardClearSeconds, seconds);
    emit clipboardClearSecondsChanged();
}

void DesktopSettings::setAutoLockMinutes(int minutes) {
    if (!offered(lockMinutesChoices, minutes) || minutes == autoLockMinutes())
        return;
    _idleLock.setIdleMinutes(minutes);
    _store(PreferenceKeys::autoLockMinutes, minutes);
    emit autoLockMinutesChanged();
}

void DesktopSettings::setKeepRunningInTray(bool keep) {
    if (keep == _keepRunningInTray)
        return;
    _keepRunningInTray = keep;
    // The write is not awaited, so the value and signal change at once. A failed save is only
    // logged, and the next start may then read the old value.
    _preferences.setBool(QString::fromLatin1(PreferenceKeys::keepRunningInTray), keep)
        .onFailed([](const AppError& error) {
            qCDebug(lcPreferences).noquote() << "Failed to save a desktop setting: " + error.text();
        });
    emit keepRunningInTrayChanged();
}

void DesktopSettings::setStartOnLogin(bool start) {
    if (start == _startOnLogin)
        return;
    // The autostart entry is changed first. If that fails, nothing is stored or emitted and the
    // setting keeps its old value.
    if (!AutostartEntry().setEnabled(start, QCoreApplication::applicationFilePath())) {
        qCDebug(lcApp).noquote() << "Could not change the autostart entry";
        return;
    }
    _startOnLogin = start;
    _preferences.setBool(QString::fromLatin1(PreferenceKeys::startOnLogin), start)
        .onFailed([](const AppError& error) {
            qCDebug(lcPreferences).noquote() << "Failed to save a desktop setting: " + error.text();
        });
    emit startOnLoginChanged();
}

// Kept only in memory, and start-up sets it once it knows whether a tray icon exists.
void DesktopSettings::setTrayAvailable(bool available) {
    if (available == _trayAvailable)
        return;
    _trayAvailable = available;
    emit trayAvailableChanged();
}

void DesktopSettings::_store(const char* key, qint64 value) {
    // Shared by the two number settings, with the same failure logging as the flag setters.
    _preferences.setInt(QString::fromLatin1(key), value).onFailed([](const AppError& error) {
        qCDebug(lcPreferences).noquote() << "Failed to save a desktop setting: " + error.text();
    });
}

DesktopSettings* DesktopSettings::create(QQmlEngine* engine, QJSEngine*) {
    return Application::of(engine).desktopSettings();
}
