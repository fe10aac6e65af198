/*
 * Keeps preferences in memory and saves them as one JSON file. Each entry is an object with a
 * single member whose name is the type tag; an entry this code cannot read keeps its JSON text in
 * _foreign and is written back as it was. At construction the file is absent, unreadable,
 * unparsable or parsed: unreadable blocks every save, and unparsable is set aside under a
 * timestamped name for readSetAside and takeInSetAside. Each set or remove changes memory at once,
 * emits changed and queues a promise. One queued _flush per event-loop turn rewrites the whole
 * file and settles those promises; a failure starts a one-minute retry.
 */
#include "services/preference_store.h"

#include "domain/app_error.h"
#include "services/json_text.h"
#include "services/log_categories.h"
#include "services/preference_type_error.h"

#include <QDateTime>
#include <QFile>
#include <QStandardPaths>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

using Json = nlohmann::ordered_json;

namespace {

// The message of the AppError a failed write carries.
QString errorMessage(const std::exception_ptr& failure) {
    // The stored exception is rethrown only to learn its type and message.
    try {
        std::rethrow_exception(failure);
    } catch (const AppError& error) {
        return error.message();
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

// The member naming each entry's type in the file, in the order of PreferenceStore::Value.
constexpr std::array<const char*, 4> typeTags{"text", "bool", "int", "double"};

// JSON has no spelling for these, so they are stored as text under "double".
constexpr const char* notANumber = "nan";
constexpr const char* infinity = "inf";
constexpr const char* negativeInfinity = "-inf";

QString typeName(std::size_t index) {
    return QString::fromLatin1(typeTags.at(index));
}

// NaN becomes "nan", +∞ "inf", −∞ "-inf"; any finite value, such as 1.5, stays a number.
Json doubleToJson(double value) {
    if (std::isnan(value)) {
        return notANumber;
    }
    if (std::isinf(value)) {
        return value > 0 ? infinity : negativeInfinity;
    }
    return value;
}

std::optional<double> doubleFromJson(const Json& json) {
    // Integers count as numbers too, so {"double": 3} reads as 3.0.
    if (json.is_number()) {
        return json.get<double>();
    }
    if (!json.is_string()) {
        return std::nullopt;
    }
    const auto& text = json.get_ref<const std::string&>();
    if (text == notANumber) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (text == infinity) {
        return std::numeric_limits<double>::infinity();
    }
    if (text == negativeInfinity) {
        return -std::numeric_limits<double>::infinity();
    }
    return std::nullopt;
}

std::optional<qint64> intFromJson(const Json& json) {
    // An unsigned value above qint64's maximum, such as 9223372036854775808, reads as nothing and
    // the entry is kept as foreign.
    if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())) {
            return std::nullopt;
        }
        return static_cast<qint64>(value);
    }
    // The unsigned case is handled above, so this one covers negative integers; a fraction such as
    // 1.5 fails both checks.
    if (json.is_number_integer()) {
        return json.get<std::int64_t>();
    }
    return std::nullopt;
}

// One entry is an object with a single member: its type tag and the value.
std::optional<PreferenceStore::Value> entryFromJson(const Json& entry) {
    // Exactly one member: {"int": 1, "bool": true} and {} are kept as foreign.
    if (!entry.is_object() || entry.size() != 1) {
        return std::nullopt;
    }
    const std::string& tag = entry.begin().key();
    const Json& json = entry.begin().value();
    // Both the tag and the JSON type must match: {"bool": "yes"} is kept as foreign, not read as
    // text.
    if (tag == typeTags[0] && json.is_string()) {
        return QString::fromStdString(json.get_ref<const std::string&>());
    }
    if (tag == typeTags[1] && json.is_boolean()) {
        return json.get<bool>();
    }
    if (tag == typeTags[2]) {
        if (const auto value = intFromJson(json)) {
            return *value;
        }
    }
    if (tag == typeTags[3]) {
        if (const auto value = doubleFromJson(json)) {
            return *value;
        }
    }
    return std::nullopt;
}

Json entryToJson(const PreferenceStore::Value& value) {
    Json entry = Json::object();
    // The variant's index picks the tag, which relies on typeTags following Value's order.
    const char* tag = typeTags.at(value.index());
    std::visit(
        [&](const auto& held) {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, QString>) {
                entry[tag] = held.toStdString();
            } else if constexpr (std::is_same_v<T, double>) {
                entry[tag] = doubleToJson(held);
            } else {
                // bool and qint64 map directly onto JSON values.
                entry[tag] = held;
            }
        },
        value);
    return entry;
}

// Nothing when the bytes are no JSON object at all.
std::optional<PreferenceStore::Entries> parseStore(const QByteArray& bytes) {
    // An entry kept as it stands is written out recursively, so one nested without bound could
    // exhaust the stack; no file this program writes comes near the limit.
    bool tooDeep = false;
    // With exceptions turned off, text that is not JSON parses to a discarded value, which is not
    // an object and so yields nothing.
    const Json root = Json::parse(
        bytes.begin(), bytes.end(),
        [&tooDeep](int depth, Json::parse_event_t, Json&) {
            // Once set, the flag stays set, so the callback rejects every later value as well.
            tooDeep = tooDeep || depth > JsonText::maxDepth;
            return !tooDeep;
        },
        false);
    if (tooDeep || !root.is_object()) {
        return std::nullopt;
    }
    PreferenceStore::Entries store;
    // A member that reads becomes a value; any other member is kept as its compact JSON text under
    // the same key.
    for (const auto& [key, entry] : root.items()) {
        if (const auto value = entryFromJson(entry)) {
            store.values.insert(QString::fromStdString(key), *value);
        } else {
            store.foreign.insert(QString::fromStdString(key),
                                 QByteArray::fromStdString(entry.dump()));
        }
    }
    return store;
}

// Anything at the path, even a dangling link, keeps a set-aside file from taking the name.
bool pathIsTaken(const QString& path) {
    // symlink_status does not follow links, so a dangling link counts as taken; an error counts as
    // free.
    std::error_code error;
    const auto status =
        std::filesystem::symlink_status(std::filesystem::path(path.toStdU16String()), error);
    return !error && status.type() != std::filesystem::file_type::not_found;
}

} // namespace

// The file is read before the object is built, and that content goes to the other constructor.
PreferenceStore::PreferenceStore(const QString& filePath, FileWriter writer, QObject* parent)
    : PreferenceStore(filePath, read(filePath), std::move(writer), parent) {}

PreferenceStore::PreferenceStore(QString filePath, FileContent content, FileWriter writer,
                                 QObject* parent)
    : QObject(parent)
    , _filePath(std::move(filePath))
    , _writer(std::move(writer)) {
    // The retry timer only runs after a failed write; _setWriteFailure starts and stops it.
    _retryTimer.setSingleShot(true);
    _retryTimer.setInterval(std::chrono::minutes(1));
    connect(&_retryTimer, &QTimer::timeout, this, &PreferenceStore::_flush);
    AtomicFileWriter::removeLeftovers(_filePath, std::chrono::minutes(1));
    _takeIn(std::move(content));
}

// The queued flush is tied to this object and cannot run once it is gone, so pending writes are
// written here before destruction.
PreferenceStore::~PreferenceStore() {
    if (!_pendingWrites.empty()) {
        _flush();
    }
}

QString PreferenceStore::defaultFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/preferences.json");
}

PreferenceStore::FileContent PreferenceStore::read(const QString& filePath) {
    QFile file(filePath);
    // A missing file is the absent state: empty values, with saving allowed.
    if (!file.exists())
        return {};
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    // An open failure or a read error both count as unreadable, carrying the system's reason.
    if (!file.isOpen() || file.error() != QFileDevice::NoError)
        return {FileContent::State::unreadable, file.errorString(), {}};
    if (std::optional<Entries> parsed = parseStore(bytes))
        return {FileContent::State::parsed, {}, *std::move(parsed)};
    return {FileContent::State::unparsable, {}, {}};
}

void PreferenceStore::_takeIn(FileContent content) {
    switch (content.state) {
    case FileContent::State::absent:
        return;
    // Setting _saveBlockedReason makes every later flush fail with this text.
    case FileContent::State::unreadable:
        // Unknown content must not be replaced by an empty store.
        _saveBlockedReason = QStringLiteral("Preferences are not saved: cannot read %1: %2")
                                 .arg(_filePath, content.readError);
        qCDebug(lcPreferences).noquote()
            << QStringLiteral("Preferences could not be read, saving is disabled: ") +
                   content.readError;
        return;
    case FileContent::State::unparsable:
        // The store starts empty; once the file has been moved aside, the next save writes a fresh
        // one.
        _setAside(_filePath);
        return;
    case FileContent::State::parsed:
        break;
    }
    _values = std::move(content.entries.values);
    _foreign = std::move(content.entries.foreign);
    // Only the key is logged, never the value.
    for (auto entry = _foreign.cbegin(); entry != _foreign.cend(); ++entry) {
        qCDebug(lcPreferences).noquote()
            << QStringLiteral("Preference \"%1\" is of a kind this version does not read; it "
                              "is kept as it is")
                   .arg(entry.key());
    }
}

void PreferenceStore::_setAside(const QString& path) {
    // The new name is the path plus ".corrupt-" and the UTC time as yyyyMMddTHHmmssZ; when that
    // name is taken, -1, -2 and so on are appended until one is free.
    const QString base =
        path + QStringLiteral(".corrupt-") +
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    QString target = base;
    for (int attempt = 1; pathIsTaken(target); ++attempt) {
        target = base + QLatin1Char('-') + QString::number(attempt);
    }
    // If the rename fails, saving is blocked instead, so the unparsable file is never overwritten.
    if (std::rename(QFile::encodeName(path).constData(), QFile::encodeName(target).constData()) ==
        0) {
        _setAsidePath = target;
        qCDebug(lcPreferences).noquote()
            << QStringLiteral("Unreadable preferences moved aside to: ") + target;
        return;
    }
    const QString reason = QString::fromLocal8Bit(std::strerror(errno));
    _saveBlockedReason =
        QStringLiteral("Preferences are not saved: %1 is unreadable and could not be moved "
                       "aside: %2")
            .arg(path, reason);
    qCDebug(lcPreferences).noquote()
        << QStringLiteral("Unreadable preferences could not be moved aside, saving is disabled: ") +
               reason;
}

// An empty path means nothing was set aside or it has already been taken in.
PreferenceStore::Entries PreferenceStore::readSetAside() const {
    QFile file(_setAsidePath);
    if (_setAsidePath.isEmpty() || !file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("The kept settings file cannot be opened"));
    if (std::optional<Entries> entries = parseStore(file.readAll()))
        return *std::move(entries);
    throw AppError(QStringLiteral("The kept settings file is not valid JSON"));
}

// Keys this store already holds, readable or not, are skipped, so current values win over the old
// file's.
void PreferenceStore::takeInSetAside(const Entries& entries) {
    for (auto entry = entries.values.cbegin(); entry != entries.values.cend(); ++entry) {
        if (!_values.contains(entry.key()) && !_foreign.contains(entry.key()))
            (void)_write(entry.key(), entry.value());
    }
    for (auto entry = entries.foreign.cbegin(); entry != entries.foreign.cend(); ++entry) {
        if (!_values.contains(entry.key()) && !_foreign.contains(entry.key())) {
            _foreign.insert(entry.key(), entry.value());
            (void)_enqueue(entry.key());
        }
    }
    // Renamed rather than deleted: what this store already held won over the file's entries.
    const QString restored = _setAsidePath + QStringLiteral(".restored");
    // Only a successful rename clears the path; otherwise readSetAside can still read the file.
    if (std::rename(QFile::encodeName(_setAsidePath).constData(),
                    QFile::encodeName(restored).constData()) == 0)
        _setAsidePath.clear();
}

// A missing key gives nothing, while a key of another type throws: a bool read with getInt reports
// "holds bool, not int".
template <typename T>
std::optional<T> PreferenceStore::_get(const QString& key) const {
    const auto it = _values.constFind(key);
    if (it == _values.cend()) {
        return std::nullopt;
    }
    if (const T* value = std::get_if<T>(&*it)) {
        return *value;
    }
    throw PreferenceTypeError(QStringLiteral("Preference \"%1\" holds %2, not %3")
                                  .arg(key, typeName(it->index()), typeName(Value(T{}).index())));
}

QStringList PreferenceStore::keysStartingWith(const QString& prefix) const {
    QStringList keys;
    for (auto entry = _values.cbegin(); entry != _values.cend(); ++entry) {
        if (entry.key().startsWith(prefix))
            keys.append(entry.key());
    }
    // Sorted, so callers see the same order whatever the hash order.
    keys.sort();
    return keys;
}

std::optional<QString> PreferenceStore::getString(const QString& key) const {
    return _get<QString>(key);
}

std::optional<bool> PreferenceStore::getBool(const QString& key) const {
    return _get<bool>(key);
}

std::optional<qint64> PreferenceStore::getInt(const QString& key) const {
    return _get<qint64>(key);
}

std::optional<double> PreferenceStore::getDouble(const QString& key) const {
    return _get<double>(key);
}

// Every setter returns a future that finishes once the flush carrying it has run, holding the
// AppError when that write failed.
QFuture<void> PreferenceStore::setString(const QString& key, const QString& value) {
    return _write(key, value);
}

QFuture<void> PreferenceStore::setBool(const QString& key, bool value) {
    return _write(key, value);
}

QFuture<void> PreferenceStore::setInt(const QString& key, qint64 value) {
    return _write(key, value);
}

QFuture<void> PreferenceStore::setDouble(const QString& key, double value) {
    return _write(key, value);
}

// Removing clears the key from both maps, so a foreign entry under it goes too.
QFuture<void> PreferenceStore::remove(const QString& key) {
    return _write(key, std::nullopt);
}

QFuture<void> PreferenceStore::_write(const QString& key, std::optional<Value> value) {
    // A value this version writes replaces one it could not read.
    _foreign.remove(key);
    if (value) {
        _values.insert(key, *value);
    } else {
        _values.remove(key);
    }
    return _enqueue(key);
}

QFuture<void> PreferenceStore::_enqueue(const QString& key) {
    // Started now and finished by the flush that takes it from _pendingWrites.
    QPromise<void> promise;
    promise.start();
    QFuture<void> future = promise.future();
    _pendingWrites.push_back(std::move(promise));
    // Every write of this event-loop turn goes out in one file replacement.
    if (!_flushScheduled) {
        _flushScheduled = true;
        QMetaObject::invokeMethod(
            this, [this] { _flush(); }, Qt::QueuedConnection);
    }
    // changed is emitted before the file is written, as soon as memory holds the new value.
    emit changed(key);
    return future;
}

QByteArray PreferenceStore::_serialize() const {
    // A key is in at most one map, since _write drops the foreign one and takeInSetAside skips
    // keys already held. Sorting puts members in key order, not the order of the file read.
    QStringList keys = _values.keys() + _foreign.keys();
    std::sort(keys.begin(), keys.end());
    Json root = Json::object();
    for (const QString& key : keys) {
        // A foreign entry is parsed back from the compact text it was kept as.
        root[key.toStdString()] = _values.contains(key)
                                      ? entryToJson(_values.value(key))
                                      : Json::parse(_foreign.value(key).toStdString());
    }
    // Two-space indentation and a final line feed.
    return QByteArray::fromStdString(root.dump(2) + '\n');
}

void PreferenceStore::_flush() {
    _flushScheduled = false;
    // Writes started while the file is being written belong to the next flush.
    auto promises = std::exchange(_pendingWrites, {});
    // A retry has no write of its own waiting: it puts in place what an earlier one could not.
    if (promises.empty() && _writeFailure.isEmpty()) {
        return;
    }
    std::exception_ptr failure;
    try {
        // A blocked store fails here before any write, and its reason reaches every waiting
        // future.
        if (!_saveBlockedReason.isEmpty()) {
            throw AppError(_saveBlockedReason);
        }
        _writer(_filePath, _serialize());
    } catch (const AppError&) {
        failure = std::current_exception();
    } catch (const std::exception& error) {
        // Failures that are not AppError are wrapped with the path, so every waiting future holds
        // an AppError.
        failure = std::make_exception_ptr(
            AppError(QStringLiteral("Cannot save %1: %2")
                         .arg(_filePath, QString::fromLocal8Bit(error.what()))));
    } catch (...) {
        failure = std::make_exception_ptr(
            AppError(QStringLiteral("Cannot save %1: unknown error").arg(_filePath)));
    }
    // An empty reason marks success.
    _setWriteFailure(failure ? errorMessage(failure) : QString());
    // Every promise of this batch gets the same exception, and each is finished either way.
    for (auto& promise : promises) {
        if (failure) {
            promise.setException(failure);
        }
        promise.finish();
    }
}

// A success stops the retry and a failure starts the one-minute wait again; the signal fires only
// when the failure text changes, so the same failure repeated signals once.
void PreferenceStore::_setWriteFailure(const QString& reason) {
    if (reason.isEmpty())
        _retryTimer.stop();
    else
        _retryTimer.start();
    if (_writeFailure == reason)
        return;
    _writeFailure = reason;
    emit writeFailureChanged();
}
