/*
 * Keeps the accounts and categories of the two controllers in step with files other computers
 * leave in a shared folder. Local edits are timed in two ledgers, which are kept in preferences
 * with known device names, and written after a short delay as one sealed snapshot in this
 * computer's own file. Checks run at start, on folder changes and on a timer; they open the
 * others' files, cache them by time and size, and merge changed ones with the ledgers. The merged
 * lists replace the local ones in one step, while _applying keeps that replacement from reading as
 * a local edit, and the own file is then rewritten. Nothing runs until start or enable has set the
 * folder.
 */
#include "state/sync_controller.h"

#include "domain/app_error.h"
#include "domain/auth_code.h"
#include "domain/category_data.h"
#include "domain/date_time.h"
#include "domain/error_text.h"
#include "domain/sync_merge.h"
#include "services/atomic_file_writer.h"
#include "services/data_protector.h"
#include "services/log_categories.h"
#include "services/preference_keys.h"
#include "services/preference_store.h"
#include "services/random_bytes.h"
#include "services/sync_file_error.h"
#include "state/auth_codes_controller.h"
#include "state/categories_controller.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QUuid>

namespace {

using Json = nlohmann::ordered_json;

// Preference keys as QString, built once for every lookup below.
const QString folderKey = QString::fromLatin1(PreferenceKeys::syncFolder);
const QString deviceIdKey = QString::fromLatin1(PreferenceKeys::syncDeviceId);
const QString deviceNameKey = QString::fromLatin1(PreferenceKeys::syncDeviceName);
const QString passwordKey = QString::fromLatin1(PreferenceKeys::syncPassword);
const QString ledgerKey = QString::fromLatin1(PreferenceKeys::syncLedger);

// A code is worked out again from the secret: the sync file carries neither it nor its validity.
Json accountPayload(const AuthCode& code) {
    Json data = code.toJson();
    data.erase("currentCode");
    data.erase("validUntil");
    return data;
}

// Reverses accountPayload: the two dropped fields are filled in so AuthCode::fromJson gets a full
// object, then the code is worked out for now. A payload that fromJson refuses yields nullopt, and
// _merge leaves that record out. If only the code cannot be worked out, the account is still kept,
// with the empty code filled in here.
std::optional<AuthCode> accountOf(const Json& payload, qint64 now) {
    Json stored = payload;
    stored["currentCode"] = "";
    stored["validUntil"] = DateTime::fromMicroseconds(0, true).toIso8601().toStdString();
    try {
        const AuthCode code = AuthCode::fromJson(stored);
        try {
            return code.withCodeAt(now);
        } catch (const AppError&) {
            return code;
        }
    } catch (const AppError& error) {
        qCDebug(lcStore).noquote() << "Synced account left out: " + error.message();
        return std::nullopt;
    }
}

// Works like accountOf for categories: a payload that CategoryData::fromJson refuses is logged and
// yields nullopt, so _merge drops it.
std::optional<CategoryData> categoryOf(const Json& payload) {
    try {
        return CategoryData::fromJson(payload);
    } catch (const AppError& error) {
        qCDebug(lcCategories).noquote() << "Synced category left out: " + error.message();
        return std::nullopt;
    }
}

// A sync engine's own copies of a file in conflict ("….sync-conflict-….tmsl-sync", "… (conflicted
// copy …).tmsl-sync") keep our suffix at the end; unfinished writes, ours ("….tmp-…") and the
// engines' (".…"), do not.
bool isSyncFileName(const QString& name) {
    // With the suffix ".tmsl-sync": "abc.tmsl-sync" and "abc (conflicted copy).tmsl-sync" pass,
    // "abc.tmsl-sync.tmp-1" fails on the suffix, and ".abc.tmsl-sync" fails on the leading dot.
    return name.endsWith(QLatin1String(SyncController::fileSuffix)) &&
           !name.startsWith(QLatin1Char('.'));
}

QStringList fileNamesIn(const QString& folder) {
    QStringList names;
    // Hidden files are listed too, so a file that a sync engine marks hidden still counts; names
    // starting with a dot are then dropped by isSyncFileName.
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        if (isSyncFileName(name))
            names.append(name);
    }
    return names;
}

} // namespace

// Wires up only the timers and the watcher; nothing is read until start. The cipher gets the
// random byte source and the Argon2 cost it seals with.
SyncController::SyncController(PreferenceStore& preferences, DataProtector& protector,
                               AuthCodesController& accounts, CategoriesController* categories,
                               Clock clock, Argon2Cost cost, QObject* parent)
    : QObject(parent)
    , _preferences(preferences)
    , _protector(protector)
    , _accounts(accounts)
    , _categories(categories)
    , _clock(std::move(clock))
    , _cipher(secureRandomBytes, cost) {
    _writeTimer.setSingleShot(true);
    _writeTimer.setInterval(writeDelayMs);
    connect(&_writeTimer, &QTimer::timeout, this, &SyncController::_write);
    // A file arrives in several steps (the engine's temporary file, then a rename).
    _checkTimer.setSingleShot(true);
    _checkTimer.setInterval(writeDelayMs);
    connect(&_checkTimer, &QTimer::timeout, this, [this] { _check(false); });
    _periodicTimer.setInterval(checkIntervalMs);
    connect(&_periodicTimer, &QTimer::timeout, this, [this] { _check(false); });
    // Each change restarts the single-shot check timer, so a burst of notices leads to one check,
    // writeDelayMs after the last of them.
    connect(&_watcher, &QFileSystemWatcher::directoryChanged, &_checkTimer,
            qOverload<>(&QTimer::start));
    connect(&_watcher, &QFileSystemWatcher::fileChanged, &_checkTimer, qOverload<>(&QTimer::start));
    // Only what the user changed: new codes at each step change nothing that syncs.
    connect(&_accounts, &AuthCodesController::accountsEdited, this, &SyncController::_localChanged);
    // The check is forced: a list that was waiting for its key may now hold accounts the folder
    // has never been merged with.
    connect(&_accounts, &AuthCodesController::loadStatusChanged, this, [this] {
        if (!isEnabled())
            return;
        // A list that loads late (the keyring unlocked) comes without an edit.
        _localChanged();
        _check(true);
    });
    if (_categories)
        connect(_categories, &CategoriesController::stateChanged, this,
                &SyncController::_localChanged);
}

// _write runs synchronously here; the pending single-shot write would otherwise be lost with the
// timer.
SyncController::~SyncController() {
    // A change made just before quitting still reaches the folder.
    if (_writeTimer.isActive())
        _write();
}

// Reads the folder and device id that enable stored; with no folder, sync stays off. The ledger is
// loaded before the first check so the merge weighs local items against their stored times. The
// watcher is set before that check, so changes from then on start checks.
void SyncController::start() {
    _folder = _preferences.getString(folderKey).value_or(QString());
    _deviceId = _preferences.getString(deviceIdKey).value_or(QString());
    if (!isEnabled())
        return;
    _loadLedger();
    // What a write killed half-way left; a younger one may be a write under way.
    AtomicFileWriter::removeLeftovers(ownFilePath(), std::chrono::minutes(1));
    _watch();
    _periodicTimer.start();
    _check(true);
}

// An empty or missing stored name falls back to the host name; this is the name written into this
// computer's snapshot.
QString SyncController::deviceName() const {
    const QString name = _preferences.getString(deviceNameKey).value_or(QString());
    return name.isEmpty() ? QSysInfo::machineHostName() : name;
}

QString SyncController::_folderPath() const {
    return QDir(_folder).filePath(QLatin1String(subfolder));
}

QString SyncController::ownFilePath() const {
    return QDir(_folderPath()).filePath(_deviceId + QLatin1String(fileSuffix));
}

// The password is kept as base64 of the protector's sealed bytes. A missing entry throws AppError,
// which _check turns into a problem line. The decoded bytes are zeroed once they are copied into
// the string.
QString SyncController::_password() const {
    const auto stored = _preferences.getString(passwordKey);
    if (!stored)
        throw AppError(tr("No sync password is set on this computer"));
    QByteArray plain = _protector.unprotect(QByteArray::fromBase64(stored->toLatin1()));
    QString password = QString::fromUtf8(plain);
    plain.fill('\0');
    return password;
}

// Checks run in order, and each failure returns its message: the folder, the password, the files'
// folder, then every sync file already there. An empty folder accepts any password. Only a Refused
// error blocks; a file that cannot be opened, or that fails for another reason such as a newer
// format, is passed over. For example, with one refused file among three, the password message is
// returned before anything is stored.
QString SyncController::enable(const QString& folder, const QString& password) {
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return tr("The folder %1 does not exist").arg(folder);
    if (password.isEmpty())
        return tr("Choose a sync password");
    const QString files = QDir(folder).filePath(QLatin1String(subfolder));
    if (!QDir().mkpath(files))
        return tr("Cannot create the folder %1").arg(files);
    // The password must open what the other computers wrote, or nothing would ever merge.
    for (const QString& name : fileNamesIn(files)) {
        QFile file(QDir(files).filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        try {
            (void)_cipher.open(file.readAll(), password);
        } catch (const SyncFileError& error) {
            if (error.kind() == SyncFileError::Kind::Refused)
                return tr("This password does not open the sync files already in the folder. "
                          "Use the sync password of your other computers.");
        }
    }
    try {
        QByteArray plain = password.toUtf8();
        const QByteArray sealed = _protector.protect(plain);
        plain.fill('\0');
        _preferences.setString(passwordKey, QString::fromLatin1(sealed.toBase64()));
    } catch (const AppError& error) {
        return tr("Cannot keep the sync password: %1").arg(error.message());
    }
    // The device id is made once and survives disable, so enabling again writes to the same file
    // name.
    if (_preferences.getString(deviceIdKey).value_or(QString()).isEmpty())
        _preferences.setString(deviceIdKey, QUuid::createUuid().toString(QUuid::WithoutBraces));
    _preferences.setString(folderKey, folder);
    // Cached reads were opened with the old password or none, so every file is read again by the
    // forced check in start.
    _read.clear();
    start();
    emit statusChanged();
    return {};
}

// Stops the write and poll timers and forgets what was read; the device id, the ledger and the
// known names stay in preferences. With _folder empty, isEnabled is false, so every later check,
// write or local change returns at once. _setProblems with empty lists leaves problem empty and
// emits statusChanged.
void SyncController::disable() {
    _writeTimer.stop();
    _periodicTimer.stop();
    if (!_watcher.directories().isEmpty())
        _watcher.removePaths(_watcher.directories());
    _preferences.remove(folderKey);
    _preferences.remove(passwordKey);
    _folder.clear();
    _read.clear();
    _devices.clear();
    _readProblems.clear();
    _writeProblem.clear();
    _setProblems({});
}

void SyncController::syncNow() {
    if (isEnabled())
        _check(true);
}

// Watching a path that is not a directory fails, so only existing ones are added. _check calls
// this again while fewer than two paths are watched, which picks up the files' folder once it
// exists.
void SyncController::_watch() {
    if (!_watcher.directories().isEmpty())
        _watcher.removePaths(_watcher.directories());
    // The folder itself too, to notice the files' folder coming (back).
    for (const QString& path : {_folder, _folderPath()}) {
        if (QFileInfo(path).isDir())
            _watcher.addPath(path);
    }
}

bool SyncController::_localListUsable() const {
    // An empty list that stands for one not read yet must never look like every account deleted.
    return !_accounts.waitingForKey() && _accounts.loadError().isEmpty();
}

// Each account as an id with its payload, without code or validity, in the controller's order;
// sameIds in _merge depends on that order.
SyncLedger::Items SyncController::_accountItems() const {
    SyncLedger::Items items;
    for (const AuthCode& code : _accounts.state())
        items.append({code.id(), accountPayload(code)});
    return items;
}

// Empty when no categories controller was given.
SyncLedger::Items SyncController::_categoryItems() const {
    SyncLedger::Items items;
    if (_categories) {
        for (const CategoryData& category : _categories->state())
            items.append({category.id(), category.toJson()});
    }
    return items;
}

// _applying is set while _merge hands merged lists to the controllers, and their change signals
// land here; returning then keeps the merge's result from being timed as a fresh local edit.
// observe reports whether anything changed. Only then is the ledger saved at once and the file
// write scheduled, and each new change pushes that write back by writeDelayMs.
void SyncController::_localChanged() {
    if (!isEnabled() || _applying || !_localListUsable())
        return;
    const qint64 now = _clock();
    const bool accounts = _accountLedger.observe(_accountItems(), now);
    const bool categories = _categoryLedger.observe(_categoryItems(), now);
    if (!accounts && !categories)
        return;
    _saveLedger();
    _writeTimer.start();
}

// Each early exit replaces the read problems with one line and publishes it, leaving the cache as
// it was.
void SyncController::_check(bool force) {
    if (!isEnabled())
        return;
    if (!QFileInfo(_folder).isDir()) {
        _readProblems = {tr("The sync folder %1 cannot be found. Your accounts stay here and "
                            "sync again once it is back.")
                             .arg(_folder)};
        _setProblems({});
        return;
    }
    if (!QFileInfo(_folderPath()).isDir())
        QDir().mkpath(_folderPath());
    if (_watcher.directories().size() < 2)
        _watch();
    if (!_localListUsable()) {
        _readProblems = {tr("Sync waits until your accounts can be read.")};
        _setProblems({});
        return;
    }
    QString password;
    try {
        password = _password();
    } catch (const AppError& error) {
        _readProblems = {tr("The sync password cannot be read: %1").arg(error.message())};
        _setProblems({});
        return;
    }
    // Forced from start, enable, syncNow and a late list load, so the merge runs even when every
    // file is cached.
    bool changed = force;
    QList<SyncSnapshot> others;
    QSet<QString> seen;
    const QString ownName = _deviceId + QLatin1String(fileSuffix);
    for (const QString& name : fileNamesIn(_folderPath())) {
        if (name == ownName)
            continue;
        const QString path = QDir(_folderPath()).filePath(name);
        seen.insert(path);
        const QFileInfo info(path);
        // A file whose modified time and size both match the cached read is not opened again. A
        // cached failure has an empty device id and adds no snapshot, yet its problem still counts
        // below.
        const auto cached = _read.constFind(path);
        if (cached != _read.cend() && cached->modified == info.lastModified() &&
            cached->size == info.size()) {
            if (!cached->snapshot.deviceId.isEmpty())
                others.append(cached->snapshot);
            continue;
        }
        changed = true;
        ReadFile read{info.lastModified(), info.size(), {}, {}};
        // Used only to name the computer in a problem: the name up to its first dot, then up to
        // its first space, so "abc.sync-conflict-x.tmsl-sync" and "abc (conflicted
        // copy).tmsl-sync" both give "abc".
        const QString fileDevice =
            name.section(QLatin1Char('.'), 0, 0).section(QLatin1Char(' '), 0, 0);
        QFile file(path);
        try {
            if (!file.open(QIODevice::ReadOnly))
                throw SyncFileError(SyncFileError::Kind::Unknown, file.errorString());
            QByteArray plain = _cipher.open(file.readAll(), password);
            const Json json = Json::parse(plain.cbegin(), plain.cend());
            plain.fill('\0');
            // The format is checked before SyncSnapshot::fromJson, so a newer file is reported as
            // such.
            if (json.is_object() && json.value("format", 0) > SyncSnapshot::formatVersion)
                throw SyncFileError(SyncFileError::Kind::Newer,
                                    QStringLiteral("The content is of a newer format"));
            read.snapshot = SyncSnapshot::fromJson(json);
            // Names learned here are saved with the ledger and name computers in later problem
            // lines, even after their file fails to open.
            _knownNames.insert(read.snapshot.deviceId, read.snapshot.deviceName);
            others.append(read.snapshot);
        } catch (const SyncFileError& error) {
            const QString computer = _nameOf(fileDevice);
            if (error.kind() == SyncFileError::Kind::Newer)
                read.problem = (tr("The sync file of %1 comes from a newer version of Tamsel: "
                                   "update Tamsel here to sync with it.")
                                    .arg(computer));
            else if (error.kind() == SyncFileError::Kind::Refused)
                read.problem = (tr("The sync file of %1 was not merged: the sync password "
                                   "differs there, or the file was changed.")
                                    .arg(computer));
            else
                read.problem = tr("The sync file %1 cannot be read.").arg(name);
            qCDebug(lcStore).noquote() << "Sync file not merged: " + name + ": " + error.message();
        } catch (const std::exception&) {
            const QString computer = _nameOf(fileDevice);
            read.problem = tr("The sync file of %1 cannot be read.").arg(computer);
            qCDebug(lcStore).noquote() << "Sync file not merged: " + name;
        }
        _read.insert(path, read);
    }
    // Problems of files that were not read again this time still stand.
    for (auto entry = _read.begin(); entry != _read.end();) {
        if (!seen.contains(entry.key())) {
            entry = _read.erase(entry);
            changed = true;
        } else {
            ++entry;
        }
    }
    // With nothing new, nothing gone and no force, there is no merge, no write and no
    // statusChanged.
    if (!changed)
        return;
    // Read problems are rebuilt from every cached entry, new or old, so a file that failed earlier
    // and has not changed keeps its line.
    _readProblems.clear();
    for (const ReadFile& read : std::as_const(_read)) {
        if (!read.problem.isEmpty())
            _readProblems.append(read.problem);
    }
    _merge(others);
    _updateDevices(others);
    _setProblems({});
}

// Builds one source per computer, this one first, for accounts and for categories, and lets
// SyncMerge::merge pick each record. It keeps what this code can parse, stores the result in the
// ledgers, hands it to the controllers, and then writes this computer's file.
void SyncController::_merge(const QList<SyncSnapshot>& others) {
    const qint64 now = _clock();
    // A change not yet seen gets its time before the merge weighs it.
    _accountLedger.observe(_accountItems(), now);
    _categoryLedger.observe(_categoryItems(), now);

    QList<SyncMerge::Source> accountSources{
        {_deviceId, deviceName(), _accountLedger.records(_accountItems())}};
    QList<SyncMerge::Source> categorySources{
        {_deviceId, deviceName(), _categoryLedger.records(_categoryItems())}};
    for (const SyncSnapshot& other : others) {
        accountSources.append({other.deviceId, other.deviceName, other.accounts});
        categorySources.append({other.deviceId, other.deviceName, other.categories});
    }
    // The callback given to SyncMerge::merge for renaming a record: it copies the record under
    // newId and adds the device to the chosen member, so "Mail" from "Laptop" becomes "Mail (from
    // Laptop)". A missing member gives " (from Laptop)".
    const auto renamed = [](const char* member) {
        return [member](const Json& data, const QString& newId, const QString& device) {
            Json copy = data;
            copy["id"] = newId.toStdString();
            const QString label = QString::fromStdString(copy.value(member, std::string()));
            // Stored data, made the same on every computer: never translated.
            copy[member] = QStringLiteral("%1 (from %2)").arg(label, device).toStdString();
            return copy;
        };
    };
    QList<SyncRecord> accounts = SyncMerge::merge(accountSources, now, renamed("name"));
    QList<SyncRecord> categories = SyncMerge::merge(categorySources, now, renamed("label"));

    // A record this version cannot read is left out, and so never seen as deleted here; what is
    // kept is noted in the form it will be stored in, so storing it is no change of its own.
    QList<AuthCode> codes;
    QList<SyncRecord> readAccounts;
    // Deletion markers are kept as they are; a live record that parses is stored in its parsed
    // form.
    for (SyncRecord& record : accounts) {
        if (!record.isDeleted()) {
            const std::optional<AuthCode> code = accountOf(*record.data, now);
            if (!code)
                continue;
            codes.append(*code);
            record.data = accountPayload(*code);
        }
        readAccounts.append(record);
    }
    accounts = readAccounts;
    QList<CategoryData> categoryList;
    QList<SyncRecord> readCategories;
    for (SyncRecord& record : categories) {
        if (!record.isDeleted()) {
            const std::optional<CategoryData> category = categoryOf(*record.data);
            if (!category)
                continue;
            categoryList.append(*category);
            record.data = category->toJson();
        }
        readCategories.append(record);
    }
    categories = readCategories;

    // The ledgers adopt the merged records and are saved, so preferences hold the merged state
    // before the controllers change.
    _accountLedger.adopt(accounts);
    _categoryLedger.adopt(categories);
    _saveLedger();
    // _applying stays true across both replacements, so _localChanged ignores their signals.
    _applying = true;
    // True when the local items equal the merged live records in the same order, comparing ids and
    // payloads both. A change of order alone counts as a difference and leads to a replacement.
    const auto sameIds = [](const SyncLedger::Items& items, const QList<SyncRecord>& merged) {
        QList<SyncRecord> live = merged;
        live.removeIf([](const SyncRecord& record) { return record.isDeleted(); });
        if (items.size() != live.size())
            return false;
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (items[i].first != live[i].id || items[i].second != *live[i].data)
                return false;
        }
        return true;
    };
    // The controller is replaced only when its list differs, so a merge that changes nothing makes
    // no edit.
    if (!sameIds(_accountItems(), accounts)) {
        qCDebug(lcStore) << "Sync merged other computers' accounts";
        _accounts.replaceWithSynced(codes);
    }
    if (_categories && !sameIds(_categoryItems(), categories))
        _categories->replaceWithSynced(categoryList);
    _applying = false;
    // Written after every merge, changed or not, so this computer's file carries the merged result
    // and the time of this check.
    _write();
}

// Stopping the timer first lets a direct call, from the destructor or a merge, take the place of
// the pending one.
void SyncController::_write() {
    _writeTimer.stop();
    // Returns before touching the device list too, so a list that cannot be used neither writes
    // nor refreshes it.
    if (!isEnabled() || !_localListUsable())
        return;
    SyncSnapshot snapshot{_deviceId, deviceName(), _clock(),
                          _accountLedger.records(_accountItems()),
                          _categoryLedger.records(_categoryItems())};
    // Any AppError on the way, such as no password or a missing folder, becomes the write problem;
    // _lastWritten then keeps the time of the last write that succeeded.
    try {
        const std::string text = snapshot.toJson().dump();
        QByteArray plain = QByteArray::fromStdString(text);
        const QByteArray sealed = _cipher.seal(plain, _password());
        plain.fill('\0');
        if (!QFileInfo(_folder).isDir())
            throw AppError(tr("The sync folder %1 cannot be found").arg(_folder));
        QDir().mkpath(_folderPath());
        AtomicFileWriter::write(ownFilePath(), sealed);
        _lastWritten = snapshot.writtenAt;
        _writeProblem.clear();
    } catch (const AppError& error) {
        _writeProblem = tr("This computer's changes cannot be written to the sync folder: %1")
                            .arg(error.message());
    }
    // This computer's entry is rebuilt and put first; the other entries stay as the last check
    // left them.
    QList<Device> devices = _devices;
    devices.removeIf([](const Device& device) { return device.isThisComputer; });
    devices.prepend({_deviceId, deviceName(), _lastWritten, true});
    _devices = devices;
    _setProblems({});
}

// Snapshots are keyed by device id, so two files from one computer, such as a conflict copy beside
// the file, give one entry with the later writtenAt and the name of the last one seen. A snapshot
// carrying this computer's id is skipped. The others are sorted by name after this computer's
// entry.
void SyncController::_updateDevices(const QList<SyncSnapshot>& others) {
    QHash<QString, Device> byId;
    for (const SyncSnapshot& other : others) {
        if (other.deviceId == _deviceId)
            continue;
        Device& device = byId[other.deviceId];
        device.id = other.deviceId;
        device.name = other.deviceName;
        device.writtenAt = std::max(device.writtenAt, other.writtenAt);
    }
    QList<Device> devices{{_deviceId, deviceName(), _lastWritten, true}};
    QList<Device> rest = byId.values();
    std::ranges::sort(rest, {}, &Device::name);
    devices += rest;
    _devices = devices;
}

// Read problems come first, then any extras, then the write problem, one a line; statusChanged is
// emitted even when the text has not changed.
void SyncController::_setProblems(const QStringList& extra) {
    QStringList all = _readProblems + extra;
    if (!_writeProblem.isEmpty())
        all.append(_writeProblem);
    _problem = all.join(QLatin1Char('\n'));
    emit statusChanged();
}

// Falls back to the id itself for a computer whose snapshot has never been read.
QString SyncController::_nameOf(const QString& deviceId) const {
    return _knownNames.value(deviceId, deviceId);
}

// A ledger that is missing, or that does not parse as an object, leaves the ledgers and known
// names as they were; parse runs without exceptions and gives a discarded value on bad text.
// Device names are optional, and entries that are not strings are skipped.
void SyncController::_loadLedger() {
    const auto stored = _preferences.getString(ledgerKey);
    if (!stored)
        return;
    const Json json = Json::parse(stored->toStdString(), nullptr, false);
    if (!json.is_object())
        return;
    _accountLedger = SyncLedger::fromJson(json.value("accounts", Json::array()));
    _categoryLedger = SyncLedger::fromJson(json.value("categories", Json::array()));
    const auto devices = json.find("devices");
    if (devices == json.end() || !devices->is_object())
        return;
    for (const auto& [id, name] : devices->items()) {
        if (name.is_string())
            _knownNames.insert(QString::fromStdString(id),
                               QString::fromStdString(name.get<std::string>()));
    }
}

// Saves both ledgers and every known device name as one JSON string under one key, in the form
// _loadLedger reads back.
void SyncController::_saveLedger() {
    Json devices = Json::object();
    for (auto name = _knownNames.cbegin(); name != _knownNames.cend(); ++name)
        devices[name.key().toStdString()] = name.value().toStdString();
    const Json json{{"accounts", _accountLedger.toJson()},
                    {"categories", _categoryLedger.toJson()},
                    {"devices", devices}};
    _preferences.setString(ledgerKey, QString::fromStdString(json.dump()));
}
