/*
 * Reads the sync controller's state for the settings screen and passes its actions through. Every
 * getter and action first checks for a null controller, returning empty values or a message. A
 * controller's statusChanged is sent on as changed, which refreshes every property.
 */
#include "ui/sync_settings.h"

#include "state/sync_controller.h"
#include "ui/application.h"

#include <QDateTime>
#include <QLocale>
#include <QVariantMap>

SyncSettings::SyncSettings(SyncController* sync, QObject* parent)
    : QObject(parent)
    , _sync(sync) {
    if (_sync)
        connect(_sync, &SyncController::statusChanged, this, &SyncSettings::changed);
}

SyncSettings* SyncSettings::create(QQmlEngine* engine, QJSEngine*) {
    return Application::of(engine).syncSettings();
}

bool SyncSettings::enabled() const {
    return _sync && _sync->isEnabled();
}

QString SyncSettings::folder() const {
    return _sync ? _sync->folder() : QString();
}

QString SyncSettings::problem() const {
    return _sync ? _sync->problem() : QString();
}

QVariantList SyncSettings::devices() const {
    QVariantList devices;
    if (!_sync)
        return devices;
    for (const SyncController::Device& device : _sync->devices()) {
        const QString written =
            device.writtenAt > 0
                ? QLocale().toString(QDateTime::fromMSecsSinceEpoch(device.writtenAt),
                                     QLocale::ShortFormat)
                : tr("not yet");
        devices.append(QVariantMap{{QStringLiteral("name"), device.name},
                                   {QStringLiteral("lastWrite"), written},
                                   {QStringLiteral("thisComputer"), device.isThisComputer}});
    }
    return devices;
}

QString SyncSettings::enable(const QUrl& folder, const QString& password) {
    if (!_sync)
        return tr("Sync is not available");
    // A "file:" URL becomes a local path. Any other URL, such as a plain path without a scheme, is
    // passed on as its text.
    const QString path = folder.isLocalFile() ? folder.toLocalFile() : folder.toString();
    return _sync->enable(path, password);
}

void SyncSettings::disable() {
    if (_sync)
        _sync->disable();
}

void SyncSettings::syncNow() {
    if (_sync)
        _sync->syncNow();
}
