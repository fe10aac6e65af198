/*
 * Keeps the account list in the preference store as base64 of data-protected JSON, and builds and
 * opens password-encrypted backup files. saveCodes queues the latest list with one promise per
 * caller and arms a zero-delay timer. _writePendingCodes then seals that list once and settles
 * every promise from the store's write future. loadCodes unseals through _decode and, when that
 * throws, copies the raw value aside before rethrowing. Export encrypts a JSON payload, writes it
 * and decrypts the file again to compare; import decrypts, accepts an object or a bare array, and
 * merges categories into the stored list.
 */
#include "services/storage_service.h"

#include "domain/app_error.h"
#include "domain/error_text.h"
#include "domain/format_error.h"
#include "domain/invalid_argument_error.h"
#include "domain/material_icons.h"
#include "domain/type_error.h"
#include "services/atomic_file_writer.h"
#include "services/auth_code_category_cache.h"
#include "services/data_protector.h"
#include "services/encryption_service.h"
#include "services/log_categories.h"
#include "services/preference_store.h"

#include <QDateTime>
#include <QFile>
#include <QStringDecoder>
#include <QTimer>
#include <exception>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>

// Holds the three services by reference, so each must outlive this object.
StorageService::StorageService(PreferenceStore& preferences, DataProtector& protector,
                               EncryptionService& encryptionService, QObject* parent)
    : QObject(parent)
    , _preferences(preferences)
    , _protector(protector)
    , _encryptionService(encryptionService) {}

// The zero-delay timer is bound to this object and will not fire once it is destroyed, so a list
// still waiting is written here instead.
StorageService::~StorageService() {
    if (_pendingCodes)
        _writePendingCodes();
}

QFuture<void> StorageService::saveCodes(const QList<AuthCode>& codes) {
    // Only the first save of a turn arms the timer, since _pendingCodes is empty until then. Later
    // saves just replace the list: three saves in one turn give one write of the third list and
    // three futures.
    if (!_pendingCodes)
        QTimer::singleShot(0, this, &StorageService::_writePendingCodes);
    _pendingCodes = codes;
    QPromise<void>& promise = _pendingSaves.emplace_back();
    // Started before it is handed out, so the caller's future reports running until
    // _writePendingCodes finishes it.
    promise.start();
    return promise.future();
}

namespace {
using Promises = std::vector<QPromise<void>>;

// With a failure, every promise gets the same exception before finishing; without one, they all
// finish as successful.
void finishAll(Promises& promises, const std::exception_ptr& failure = nullptr) {
    for (QPromise<void>& promise : promises) {
        if (failure)
            promise.setException(failure);
        promise.finish();
    }
}
} // namespace

void StorageService::_writePendingCodes() {
    if (!_pendingCodes)
        return;
    // Both queues are emptied before sealing. A save made after this returns finds _pendingCodes
    // empty, arms a new timer, and gets its own write. The shared_ptr lets the continuations own
    // the promises after this method has returned.
    const auto promises = std::make_shared<Promises>(std::exchange(_pendingSaves, {}));
    const QList<AuthCode> codes = *std::exchange(_pendingCodes, std::nullopt);
    // If sealing or starting the write throws, the catch below fails every waiting promise instead
    // of letting the exception escape the timer.
    try {
        // Base64 output is plain ASCII, so fromLatin1 converts it exactly.
        const QString sealed = QString::fromLatin1(_seal(codes).toBase64());
        // No context object: the continuations touch only the promises, and one bound to this
        // service would abort when the store finishes the write after the service is gone.
        _preferences.setString(QString::fromLatin1(codesKey), sealed)
            .then([promises] { finishAll(*promises); })
            .onFailed([promises](const AppError& error) {
                // An AppError from the store reaches callers as it is. Any other failure passes
                // this handler and gets the generic message from the next one.
                finishAll(*promises, std::make_exception_ptr(error));
            })
            .onFailed([promises] {
                finishAll(*promises, std::make_exception_ptr(AppError(
                                         QStringLiteral("The account list could not be written"))));
            });
    } catch (...) {
        // current_exception keeps the original exception type for every caller.
        finishAll(*promises, std::current_exception());
    }
}

// Serialises each account with toJson as a compact JSON array in list order, then protects the
// UTF-8 bytes; the caller base64-encodes the result.
QByteArray StorageService::_seal(const QList<AuthCode>& codes) const {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const AuthCode& code : codes)
        array.push_back(code.toJson());
    return _protector.protect(QByteArray::fromStdString(array.dump()));
}

QList<AuthCode> StorageService::loadCodes() {
    const std::optional<QString> stored = _preferences.getString(QString::fromLatin1(codesKey));
    // A missing key means nothing was ever saved and gives an empty list, not an error.
    if (!stored)
        return {};
    try {
        return _decode(*stored);
    } catch (...) {
        // The raw value is copied aside first, then the same exception is rethrown unchanged.
        _setAside(*stored);
        throw;
    }
}

QList<AuthCode> StorageService::_decode(const QString& stored) const {
    // A value starting with '[' is read as plain JSON text; anything else is treated as base64 of
    // a protected blob. The base64 alphabet has no '[', so the two forms cannot be confused.
    const QByteArray text = stored.startsWith(u'[') ? stored.toUtf8() : _unprotect(stored);
    // The parser's own message quotes the text it read, which holds secrets.
    const auto decoded = nlohmann::json::parse(text.toStdString(), nullptr, false);
    // With allow_exceptions false, any syntax error yields a discarded value instead of an
    // exception.
    if (decoded.is_discarded())
        throw AppError(QStringLiteral("The stored account list is not valid JSON"));
    if (!decoded.is_array())
        throw AppError(QStringLiteral("The stored account list is not a JSON array"));
    QList<AuthCode> codes;
    codes.reserve(static_cast<qsizetype>(decoded.size()));
    // A single element that fromJson rejects fails the whole load, and loadCodes then sets the
    // value aside.
    for (const auto& element : decoded)
        codes.append(AuthCode::fromJson(element));
    return codes;
}

QByteArray StorageService::_unprotect(const QString& stored) const {
    // AbortOnBase64DecodingErrors makes any character outside the alphabet fail the decode rather
    // than be skipped.
    const auto decoded =
        QByteArray::fromBase64Encoding(stored.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        throw AppError(QStringLiteral("The stored account list is not valid Base64"));
    return _protector.unprotect(*decoded);
}

void StorageService::_setAside(const QString& stored) {
    // Each start that fails to read the same value keeps it once; a different value gets a key
    // of its own so nothing kept earlier is replaced.
    QString key = QString::fromLatin1(unreadableCodesKey);
    // Worked cases: on the first failure the key is empty, so the value is written under
    // auth_codes_unreadable. On a later start with the same value, kept equals stored and nothing
    // is written. With a different value, a UTC timestamp suffix gives it a new key.
    const std::optional<QString> kept = _preferences.getString(key);
    if (kept && *kept != stored)
        key += QDateTime::currentDateTimeUtc().toString(QStringLiteral("_yyyyMMddTHHmmsszzzZ"));
    // The key is written when it is empty or holds another value; when it already holds this exact
    // value, nothing is written.
    if (kept != stored)
        _preferences.setString(key, stored);
    // Set even when nothing was written, so setAsideKey names where the value lies. The write
    // itself is not waited for.
    _setAsideKey = key;
    qCDebug(lcStore).noquote() << "Unreadable stored account list kept under " + key;
}

namespace {
using Json = nlohmann::ordered_json;

// Taken from AuthCodeCategoryCache, so this code and the cache use the same preference keys.
const QString customCategoriesKey = QString::fromLatin1(AuthCodeCategoryCache::customCategoriesKey);
const QString defaultLabelKey = QString::fromLatin1(AuthCodeCategoryCache::defaultCategoryLabelKey);

// Marks the entry that carries the default category's label in a backup's category list.
constexpr int defaultEntryIcon = 0xE7FD;

// Decryption failures that a wrong password produces: either the padding check fails, or it
// passes by chance and the plaintext is noise that is not JSON.
const QString padFailure =
    InvalidArgumentError(QStringLiteral("Invalid or corrupted pad block")).text();
// Thrown by _openBackup for any plaintext that does not parse; classified maps it to the
// wrong-password message.
const QString parseFailureMessage = QStringLiteral("Failed to parse backup file: Invalid format");

void log(const QString& line) {
    qCDebug(lcStore).noquote() << line;
}

QString kindOf(const Json& value) {
    return QString::fromLatin1(value.type_name());
}

// Far deeper than any backup or stored category list: values nested beyond it would later be
// copied and written out recursively, and a crafted file could exhaust the stack.
constexpr int maxJsonDepth = 256;

// The parser's own message quotes the text around the fault, which may be decrypted backup
// content; only the position is kept.
Json parseJson(const QString& text) {
    const std::string utf8 = text.toStdString();
    // Runs for every parse event with the current nesting depth. The FormatError is not a
    // parse_error, so it passes the catch below unchanged. Returning true keeps every value.
    const auto limitDepth = [](int depth, Json::parse_event_t, Json&) {
        if (depth > maxJsonDepth)
            throw FormatError(
                QStringLiteral("JSON nested deeper than %1 levels").arg(maxJsonDepth));
        return true;
    };
    try {
        return Json::parse(utf8, limitDepth);
    } catch (const Json::parse_error& error) {
        // byte is the 1-based position of the last character read. A value beyond the text means
        // the input ran out. Otherwise byte - 1 is a 0-based offset: '[1,x]' fails at byte 4 and
        // is reported as offset 3.
        if (error.byte > utf8.size())
            throw FormatError(QStringLiteral("Unexpected end of input"));
        throw FormatError(QStringLiteral("Unexpected character at offset %1").arg(error.byte - 1));
    }
}

// String ids give their text; any other kind gives its JSON dump. The number 7 and the string "7"
// therefore share the map key "7".
QString idText(const Json& id) {
    return QString::fromStdString(id.is_string() ? id.get<std::string>() : id.dump());
}

// Only a real boolean true counts; the string "true" or the number 1 does not.
bool isDefaultEntry(const Json& entry) {
    const auto flag = entry.find("is_default");
    return flag != entry.end() && flag->is_boolean() && flag->get<bool>();
}

// Drops the map's keys and writes its values as a JSON array in insertion order, the form the
// stored category list takes.
QString arrayText(const Json& map) {
    Json array = Json::array();
    for (const auto& item : map.items())
        array.push_back(item.value());
    return QString::fromStdString(array.dump());
}

// Import recognises this entry by is_default and keeps it out of the category map, using only its
// label.
Json defaultCategoryEntry(const QString& label) {
    Json entry = Json::object();
    entry["id"] = "default";
    entry["label"] = label.toStdString();
    entry["is_default"] = true;
    entry["icon"] = defaultEntryIcon;
    return entry;
}

QString decodeUtf8Strictly(const QByteArray& bytes) {
    // Stateless: a sequence cut off at the end of the file is an error, not input still to come.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    // Any invalid or cut-off sequence sets hasError, so the import fails before decryption is
    // tried.
    if (decoder.hasError())
        throw FormatError(QStringLiteral("Malformed UTF-8 encoding in the backup file"));
    return text;
}

// Wrong passwords are by far the most common failure, so both of their faces get the message
// that names them; everything else keeps its own classification.
QString classified(const QString& errorText) {
    // The padding failure, the parse failure from _openBackup, and any text naming both "Invalid"
    // and "password" all map to the wrong-password message.
    if (errorText == padFailure || errorText == AppError(parseFailureMessage).text() ||
        (errorText.contains(u"Invalid") && errorText.contains(u"password")))
        return QStringLiteral("Invalid password or corrupted file");
    // Checked second, so a text that matched above keeps the wrong-password message even if it
    // also names an IV.
    if (errorText.contains(u"salt") || errorText.contains(u"IV"))
        return QStringLiteral("File corrupted or invalid encryption format");
    return QStringLiteral("Error processing file: ") + errorText;
}
} // namespace

QString StorageService::backupPayload(const QList<AuthCode>& codes) const {
    Json payload = Json::object();
    Json list = Json::array();
    for (const AuthCode& code : codes)
        list.push_back(code.toJson());
    payload["codes"] = std::move(list);
    const std::optional<QString> stored = _preferences.getString(customCategoriesKey);
    // With no stored custom list, the payload has no categories key, even when a default label is
    // stored.
    if (stored) {
        Json categories = parseJson(*stored);
        if (const std::optional<QString> label = _preferences.getString(defaultLabelKey)) {
            try {
                // push_back throws type_error when the stored value is neither an array nor null;
                // it is rethrown as TypeError and aborts the export.
                categories.push_back(defaultCategoryEntry(*label));
            } catch (const Json::type_error& error) {
                throw TypeError(QString::fromUtf8(error.what()));
            }
        }
        payload["categories"] = std::move(categories);
    }
    return QString::fromStdString(payload.dump());
}

QString StorageService::backupFileName(const QDateTime& localTime, int microseconds) {
    QString stamp = localTime.toString(QStringLiteral("yyyy-MM-dd'T'HH-mm-ss.zzz"));
    // Padded to three digits and placed right after the milliseconds, so 7 microseconds appends
    // "007"; values of 1000 or more keep all their digits.
    if (microseconds != 0)
        stamp += QStringLiteral("%1").arg(microseconds, 3, 10, QLatin1Char('0'));
    return QStringLiteral("tamsel_backup_") + stamp + QStringLiteral(".tmsl");
}

QVariantMap StorageService::exportCodes(const QList<AuthCode>& codes, const QString& password,
                                        const std::optional<QString>& filePath) {
    try {
        const QString payload = backupPayload(codes);
        const QString envelope = _encryptionService.encrypt(payload, password);
        if (!filePath)
            throw AppError(QStringLiteral("Export cancelled"));
        _writeBackup(*filePath, envelope, payload, password);
        return {{QStringLiteral("encryptedData"), envelope},
                {QStringLiteral("filePath"), *filePath},
                {QStringLiteral("alreadySaved"), true}};
    } catch (...) {
        // Every failure, cancellation included, is logged and rethrown unchanged.
        log(QStringLiteral("Error exporting codes: ") + currentErrorText());
        throw;
    }
}

void StorageService::_writeBackup(const QString& path, const QString& envelope,
                                  const QString& payload, const QString& password) const {
    _backupFileWriter(path, envelope.toUtf8());
    // A backup is only worth something if it opens again, so the file on disk is checked
    // rather than trusted.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("The backup file could not be read back: ") +
                       file.errorString());
    bool same = false;
    try {
        // The file must decrypt with the same password to exactly the payload text. An AppError
        // from decrypt counts as a mismatch; other exceptions escape.
        same = _encryptionService.decrypt(QString::fromUtf8(file.readAll()), password) == payload;
    } catch (const AppError&) {
        same = false;
    }
    if (!same)
        throw AppError(QStringLiteral("The backup file read back does not hold the exported data"));
}

QList<AuthCode> StorageService::importCodes(const QString& password, const QByteArray& bytes) {
    log(QStringLiteral("Attempting to import %1 bytes").arg(bytes.size()));
    // Two layers: any failure while opening the backup is logged and replaced by an AppError with
    // the classified text. A UTF-8 failure skips classification and keeps its own FormatError. The
    // outer catch logs whatever arrives and rethrows it.
    try {
        const QString text = decodeUtf8Strictly(bytes);
        try {
            return _openBackup(text, password);
        } catch (...) {
            const QString errorText = currentErrorText();
            log(QStringLiteral("Decryption/parsing error: ") + errorText);
            throw AppError(classified(errorText));
        }
    } catch (...) {
        log(QStringLiteral("Import error: ") + currentErrorText());
        throw;
    }
}

QList<AuthCode> StorageService::_openBackup(const QString& text, const QString& password) {
    const QString plaintext = _encryptionService.decrypt(text, password);
    log(QStringLiteral("Decryption successful, attempting to parse JSON"));
    Json value;
    try {
        value = parseJson(plaintext);
    } catch (const AppError& error) {
        log(QStringLiteral("JSON parse error: ") + error.message());
        // Covers the depth limit too; the message never carries decrypted text.
        throw AppError(parseFailureMessage);
    }
    log(QStringLiteral("JSON parsing successful, format: ") + kindOf(value));

    QList<AuthCode> codes;
    std::optional<CategoryMap> categories;
    // An object holds codes and categories; a bare array holds only accounts. Any other top-level
    // value is refused.
    if (value.is_object()) {
        log(QStringLiteral("Processing new format (Map)"));
        if (const auto list = value.find("codes"); list != value.end()) {
            try {
                // A codes value that is not an array gives no accounts instead of failing the
                // import, so categories can still be read.
                if (list->is_array()) {
                    codes = _parseCodesList(*list);
                    log(QStringLiteral("Parsed %1 codes from Map format").arg(codes.size()));
                } else {
                    log(QStringLiteral("Warning: \"codes\" key exists but is not a List: ") +
                        kindOf(*list));
                }
            } catch (...) {
                log(QStringLiteral("Error parsing codes from new format: ") + currentErrorText());
                codes.clear();
            }
        }
        // Read only when it is an array. A failure leaves categories empty, and
        // _ensureCategoriesExist then falls back to the stored list.
        if (const auto entries = value.find("categories");
            entries != value.end() && entries->is_array()) {
            try {
                categories = _importCategories(*entries);
                log(QStringLiteral("Imported categories: %1").arg(categories->size()));
            } catch (...) {
                log(QStringLiteral("Error importing categories: ") + currentErrorText());
                categories.reset();
            }
        }
    } else if (value.is_array()) {
        log(QStringLiteral("Processing legacy format (List with %1 items)").arg(value.size()));
        try {
            // Unlike the object layout, a failure here fails the whole import.
            codes = _parseCodesList(value);
            log(QStringLiteral("Parsed %1 codes from legacy format").arg(codes.size()));
        } catch (...) {
            log(QStringLiteral("Error parsing legacy format: ") + currentErrorText());
            throw AppError(QStringLiteral("Failed to parse legacy backup format"));
        }
    } else {
        log(QStringLiteral("Unrecognized backup format: ") + kindOf(value));
        throw AppError(QStringLiteral("Unrecognized backup format"));
    }

    try {
        // Best effort: any failure is logged and the accounts are still returned.
        _ensureCategoriesExist(codes, std::move(categories));
        AuthCodeCategoryCache::updateCache(_preferences);
    } catch (...) {
        log(QStringLiteral("Warning: Error during category creation: ") + currentErrorText());
    }
    return codes;
}

// Non-objects and entries that fromJson rejects are each skipped with a log line, so one bad entry
// costs only itself.
QList<AuthCode> StorageService::_parseCodesList(const nlohmann::ordered_json& list) const {
    QList<AuthCode> codes;
    for (const Json& element : list) {
        if (!element.is_object()) {
            log(QStringLiteral("Warning: Skipping invalid code entry: ") + kindOf(element));
            continue;
        }
        try {
            codes.append(AuthCode::fromJson(element));
        } catch (...) {
            log(QStringLiteral("Error parsing individual code: ") + currentErrorText());
        }
    }
    return codes;
}

// Maps id text to entry, keeping list order; a later entry with the same id replaces the earlier
// one in place. Entries that are not objects or lack an id are dropped. Any parse failure yields
// an empty map.
StorageService::CategoryMap StorageService::_storedCategories() const {
    CategoryMap map = Json::object();
    try {
        if (const std::optional<QString> stored = _preferences.getString(customCategoriesKey)) {
            const Json decoded = parseJson(*stored);
            if (decoded.is_array()) {
                for (const Json& element : decoded) {
                    if (element.is_object() && element.contains("id"))
                        map[idText(element.at("id")).toStdString()] = element;
                }
            }
        }
    } catch (...) {
        log(QStringLiteral("Error decoding existing categories: ") + currentErrorText());
        map = Json::object();
    }
    return map;
}

StorageService::CategoryMap
StorageService::_importCategories(const nlohmann::ordered_json& imported) {
    try {
        CategoryMap map = _storedCategories();
        for (const Json& entry : imported) {
            try {
                // Imported entries overwrite stored ones with the same id text, and new ids are
                // appended at the end.
                if (entry.is_object() && entry.contains("id") && !isDefaultEntry(entry))
                    map[idText(entry.at("id")).toStdString()] = entry;
            } catch (...) {
                log(QStringLiteral("Error processing category: ") + currentErrorText());
            }
        }
        // Not waited for: the store's memory already holds the value for every later read.
        _preferences.setString(customCategoriesKey, arrayText(map));
        try {
            // Only the first default entry is used, and the loop stops there even when its label
            // is unusable. A null or empty label leaves the stored one alone; a non-string label
            // is stored as its JSON text.
            for (const Json& entry : imported) {
                if (!entry.is_object() || !isDefaultEntry(entry))
                    continue;
                const auto label = entry.find("label");
                if (label != entry.end() && !label->is_null()) {
                    const QString text = idText(*label);
                    if (!text.isEmpty())
                        _preferences.setString(defaultLabelKey, text);
                }
                break;
            }
        } catch (...) {
            log(QStringLiteral("Error setting default category label: ") + currentErrorText());
        }
        return map;
    } catch (...) {
        log(QStringLiteral("Error in _importCategories: ") + currentErrorText());
        // An empty result makes _ensureCategoriesExist read the stored list instead.
        return Json::object();
    }
}

void StorageService::_ensureCategoriesExist(const QList<AuthCode>& codes,
                                            std::optional<CategoryMap> map) {
    try {
        if (codes.isEmpty())
            return;
        // Also covers a backup that carried no categories.
        if (!map || map->empty())
            map = _storedCategories();
        Json collected = Json::object();
        for (const AuthCode& code : codes) {
            const AuthCodeCategory& category = code.category();
            // Keeps one entry per id with the custom prefix removed, taken from the first account
            // that names it.
            if (category.isDefault() || !category.id().startsWith(AuthCodeCategory::customPrefix))
                continue;
            const QString rawId = category.id().mid(AuthCodeCategory::customPrefix.size());
            if (collected.contains(rawId.toStdString()))
                continue;
            Json entry = Json::object();
            entry["id"] = rawId.toStdString();
            entry["label"] = category.label().toStdString();
            entry["icon"] = category.icon().codePoint;
            if (category.customIconUrl())
                entry["customIconUrl"] = category.customIconUrl()->toStdString();
            collected[rawId.toStdString()] = std::move(entry);
            log(QStringLiteral("Found category in code: ID=") + rawId + QStringLiteral(", Label=") +
                category.label());
        }
        bool appended = false;
        for (const auto& item : collected.items()) {
            // Existing entries are never overwritten, so a stored label wins over the one an
            // account carries; with nothing missing, nothing is written.
            if (map->contains(item.key()))
                continue;
            log(QStringLiteral("Creating missing category: ") +
                QString::fromStdString(item.value().at("label").get<std::string>()) +
                QStringLiteral(" (ID: ") + QString::fromStdString(item.key()) +
                QStringLiteral(")"));
            (*map)[item.key()] = item.value();
            appended = true;
        }
        // The import returns before the file is written; a failed write is still reported.
        if (appended)
            _preferences.setString(customCategoriesKey, arrayText(*map))
                .onFailed([](const AppError& error) {
                    log(QStringLiteral("Error ensuring categories exist: ") + error.text());
                });
    } catch (...) {
        log(QStringLiteral("Error ensuring categories exist: ") + currentErrorText());
    }
}
