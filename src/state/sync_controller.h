#pragma once

#include "domain/clock.h"
#include "domain/sync_ledger.h"
#include "domain/sync_snapshot.h"
#include "services/sync_file_cipher.h"

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class AuthCodesController;
class CategoriesController;
class DataProtector;
class PreferenceStore;

// Keeps this computer's accounts and categories in step with other computers through a folder
// that a file sync engine carries between them. Each computer writes only its own file,
// "<folder>/Tamsel/<device id>.tmsl-sync", encrypted under the sync password, after every change;
// it merges every other file it finds there (at start, when the folder changes and every few
// minutes) into its own list in one change. Nothing local is deleted for want of a file: only a
// deletion marker newer than the last edit deletes.
class SyncController : public QObject {
    Q_OBJECT
public:
    static constexpr auto subfolder = "Tamsel";
    static constexpr auto fileSuffix = ".tmsl-sync";
    static constexpr int checkIntervalMs = 3 * 60 * 1000;
    // Changes made together are written as one file.
    static constexpr int writeDelayMs = 300;

    struct Device {
        QString id;
        QString name;
        qint64 writtenAt = 0;
        bool isThisComputer = false;
    };

    // Categories may be missing: a stored list that cannot be read is then left out of sync.
    SyncController(PreferenceStore& preferences, DataProtector& protector,
                   AuthCodesController& accounts, CategoriesController* categories,
                   Clock clock = systemClock(), Argon2Cost cost = {}, QObject* parent = nullptr);
    ~SyncController() override;

    // Starts syncing when a folder was set up before.
    void start();

    [[nodiscard]] bool isEnabled() const { return !_folder.isEmpty(); }
    [[nodiscard]] const QString& folder() const { return _folder; }
    [[nodiscard]] const QString& deviceId() const { return _deviceId; }
    [[nodiscard]] QString deviceName() const;
    // What keeps sync from working right now, one problem a line; empty when it works.
    [[nodiscard]] const QString& problem() const { return _problem; }
    [[nodiscard]] const QList<Device>& devices() const { return _devices; }
    // The file this computer writes.
    [[nodiscard]] QString ownFilePath() const;

    // Syncs through the folder from now on, with the password kept under the data protection.
    // Returns the reason when it cannot start (the password does not open the files already
    // there, the folder cannot be used); nothing is changed then.
    QString enable(const QString& folder, const QString& password);
    // Stops syncing; this computer's file stays in the folder.
    void disable();
    // Reads the folder and merges now.
    void syncNow();

signals:
    void statusChanged();

private:
    struct ReadFile {
        QDateTime modified;
        qint64 size = -1;
        SyncSnapshot snapshot;
        // Why it was not merged; empty when it was read.
        QString problem;
    };

    void _localChanged();
    // Reads the others' files; merges when one is new or changed, or when forced.
    void _check(bool force);
    void _merge(const QList<SyncSnapshot>& others);
    void _write();
    void _watch();
    void _loadLedger();
    void _saveLedger();
    void _setProblems(const QStringList& problems);
    void _updateDevices(const QList<SyncSnapshot>& others);
    [[nodiscard]] bool _localListUsable() const;
    [[nodiscard]] QString _folderPath() const;
    [[nodiscard]] QString _password() const;
    [[nodiscard]] QString _nameOf(const QString& deviceId) const;
    [[nodiscard]] SyncLedger::Items _accountItems() const;
    [[nodiscard]] SyncLedger::Items _categoryItems() const;

    PreferenceStore& _preferences;
    DataProtector& _protector;
    AuthCodesController& _accounts;
    CategoriesController* _categories;
    Clock _clock;
    SyncFileCipher _cipher;
    QString _folder;
    QString _deviceId;
    SyncLedger _accountLedger;
    SyncLedger _categoryLedger;
    QHash<QString, QString> _knownNames;
    QHash<QString, ReadFile> _read;
    QFileSystemWatcher _watcher;
    QTimer _writeTimer;
    QTimer _checkTimer;
    QTimer _periodicTimer;
    QStringList _readProblems;
    QString _writeProblem;
    QString _problem;
    QList<Device> _devices;
    qint64 _lastWritten = 0;
    bool _applying = false;
};
