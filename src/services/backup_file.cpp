/*
 * Builds, writes and reads encrypted backup files. write() turns the accounts and stored
 * categories into a JSON payload, encrypts it, puts it on disk through the file writer, then
 * decrypts the file again and compares it with the payload. read() checks that the bytes are
 * strict UTF-8 and shaped like an envelope, then decrypts and parses them and sorts the result
 * into BackupContents. It accepts an object with "codes" and "categories", or a legacy bare array
 * of codes. Failures while opening become BackupError through fromOpeningFailure.
 */
#include "services/backup_file.h"

#include "domain/app_error.h"
#include "domain/base32.h"
#include "domain/error_text.h"
#include "domain/format_error.h"
#include "domain/type_error.h"
#include "services/backup_error.h"
#include "services/encryption_service.h"
#include "services/json_text.h"
#include "services/log_categories.h"

#include <QDateTime>
#include <QFile>
#include <QStringDecoder>
#include <nlohmann/json.hpp>
#include <utility>

namespace {
using Json = nlohmann::ordered_json;

// Marks the entry that carries the default category's label in a backup's category list.
constexpr int defaultEntryIcon = 0xE7FD;

// Every message goes to the lcStore debug category, printed without quotes around the text.
void log(const QString& line) {
    qCDebug(lcStore).noquote() << line;
}

// True only for a JSON boolean true; a string "true" or the number 1 does not mark an entry as
// default.
bool isDefaultEntry(const Json& entry) {
    const auto flag = entry.find("is_default");
    return flag != entry.end() && flag->is_boolean() && flag->get<bool>();
}

// The entry payload() appends to the stored list so the default label travels in the backup; on
// read, isDefaultEntry and defaultLabelOf recognise it by is_default.
Json defaultCategoryEntry(const QString& label) {
    Json entry = Json::object();
    entry["id"] = "default";
    entry["label"] = label.toStdString();
    entry["is_default"] = true;
    entry["icon"] = defaultEntryIcon;
    return entry;
}

// Throws BackupError of kind BadEncoding on any invalid sequence; the decoded text is what read()
// later hands to _open.
QString decodeUtf8Strictly(const QByteArray& bytes) {
    // Stateless: a sequence cut off at the end of the file is an error, not input still to come.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw BackupError(
            BackupError::Kind::BadEncoding,
            FormatError(QStringLiteral("Malformed UTF-8 encoding in the backup file")));
    return text;
}

// Tells what a file that is no backup at all is before the password is tried on it. The parser's
// own message is not passed on: it quotes the file.
void requireEnvelopeShape(const QByteArray& bytes) {
    // White-space-only files are reported as empty here, before parsing, so they are not reported
    // as "not JSON".
    if (bytes.trimmed().isEmpty())
        throw BackupError(BackupError::Kind::EmptyFile, QStringLiteral("The file is empty"));
    Json envelope;
    try {
        envelope = Json::parse(bytes.cbegin(), bytes.cend());
    } catch (const nlohmann::json::parse_error& error) {
        // An error position past the last byte is taken as input that stops early; any position
        // within the bytes means text that is not JSON.
        if (error.byte > static_cast<std::size_t>(bytes.size()))
            throw BackupError(BackupError::Kind::Truncated,
                              QStringLiteral("The file ends before the backup does"));
        throw BackupError(
            BackupError::Kind::NotABackup,
            QStringLiteral("The file is not JSON (error at byte %1)").arg(error.byte));
    } catch (const nlohmann::json::exception&) {
        // Other library exceptions thrown while parsing, such as an out-of-range number, also give
        // NotABackup.
        throw BackupError(BackupError::Kind::NotABackup,
                          QStringLiteral("The file holds a number out of range"));
    }
    // Either key is enough: an object with only "iv" or only "data" passes, and decryption then
    // judges it.
    if (!envelope.is_object() || (!envelope.contains("iv") && !envelope.contains("data")))
        throw BackupError(BackupError::Kind::NotABackup,
                          QStringLiteral("The file is JSON but not a backup's envelope"));
}

// Whether the secret gives an HMAC key: Base32 with at least one byte in it.
bool secretDecodes(const QString& secret) {
    try {
        // Only FormatError is caught here; anything else Base32 throws reaches the catch-all in
        // parseCodesList, which logs it and skips the record.
        return !Base32::decodeSecret(secret).isEmpty();
    } catch (const FormatError&) {
        return false;
    }
}

// The readable records of the list into contents.codes; a record whose secret cannot give
// codes is counted and left out, since it could never show one.
void parseCodesList(const Json& list, BackupContents& contents) {
    // Reset first so the results describe only this list, even when contents already held codes.
    contents.codes.clear();
    contents.invalidSecrets = 0;
    for (const Json& element : list) {
        // Non-object elements are logged by their JSON type only and are not counted in
        // invalidSecrets.
        if (!element.is_object()) {
            log(QStringLiteral("Warning: Skipping invalid code entry: ") +
                JsonText::typeName(element));
            continue;
        }
        try {
            AuthCode code = AuthCode::fromJson(element);
            if (secretDecodes(code.secret())) {
                contents.codes.append(std::move(code));
            } else {
                log(QStringLiteral("Skipping a code whose secret is not valid Base32"));
                ++contents.invalidSecrets;
            }
        } catch (...) {
            log(QStringLiteral("Error parsing individual code: ") + currentErrorText());
        }
    }
}

// The custom categories of a backup's list: entries with an id, other than the default one.
std::vector<Json> customEntries(const Json& list) {
    std::vector<Json> entries;
    for (const Json& entry : list) {
        // Entries are copied as they are; the default entry is left out despite its id, since its
        // label goes to defaultLabel instead.
        if (entry.is_object() && entry.contains("id") && !isDefaultEntry(entry))
            entries.push_back(entry);
    }
    return entries;
}

// The label of the list's first default entry, when it has one that is not empty.
std::optional<QString> defaultLabelOf(const Json& list) {
    try {
        for (const Json& entry : list) {
            // Only the first default entry is examined: if its label is missing, null or empty,
            // the loop stops and none is returned, even when a later default entry has one.
            if (!entry.is_object() || !isDefaultEntry(entry))
                continue;
            const auto label = entry.find("label");
            if (label != entry.end() && !label->is_null()) {
                const QString text = JsonText::text(*label);
                if (!text.isEmpty())
                    return text;
            }
            break;
        }
    } catch (...) {
        log(QStringLiteral("Error setting default category label: ") + currentErrorText());
    }
    return std::nullopt;
}
} // namespace

BackupFile::BackupFile(CategoryStore categories, const EncryptionService& encryption)
    : _categories(categories)
    , _encryption(encryption) {}

// Codes go under "codes" in list order. "categories" is added only when the store holds
// custom-categories JSON, and the default entry is appended only when a default label is stored
// too.
QString BackupFile::payload(const QList<AuthCode>& codes) const {
    Json payload = Json::object();
    Json list = Json::array();
    for (const AuthCode& code : codes)
        list.push_back(code.toJson());
    payload["codes"] = std::move(list);
    if (const std::optional<QString> stored = _categories.customCategoriesJson()) {
        // A stored text that does not parse makes payload throw, and write then logs and rethrows
        // that failure.
        Json categories = JsonText::parse(*stored);
        if (const std::optional<QString> label = _categories.defaultLabel()) {
            try {
                // nlohmann's push_back turns null into an array but throws type_error for any
                // other non-array value; that is reported as TypeError.
                categories.push_back(defaultCategoryEntry(*label));
            } catch (const Json::type_error& error) {
                throw TypeError(QString::fromUtf8(error.what()));
            }
        }
        payload["categories"] = std::move(categories);
    }
    // dump() without indentation gives compact JSON, and ordered_json keeps the keys in insertion
    // order: codes, then categories.
    return QString::fromStdString(payload.dump());
}

QString BackupFile::fileName(const QDateTime& localTime, int microseconds) {
    // The time of day uses '-' between hours, minutes and seconds; zzz adds milliseconds after the
    // dot.
    QString stamp = localTime.toString(QStringLiteral("yyyy-MM-dd'T'HH-mm-ss.zzz"));
    if (microseconds != 0)
        stamp += QStringLiteral("%1").arg(microseconds, 3, 10, QLatin1Char('0'));
    return QStringLiteral("tamsel_backup_") + stamp + QStringLiteral(".tmsl");
}

QVariantMap BackupFile::write(const QList<AuthCode>& codes, const QString& password,
                              const std::optional<QString>& filePath) const {
    try {
        // The payload is built and encrypted before the path is checked, so a cancelled save still
        // reports encryption errors rather than the cancellation.
        const QString plaintext = payload(codes);
        const QString envelope = _encryption.encrypt(plaintext, password);
        // No path means the save dialog was cancelled; this is thrown as an AppError and logged
        // like any other failure.
        if (!filePath)
            throw AppError(QStringLiteral("Export cancelled"));
        _writeAndCheck(*filePath, envelope, plaintext, password);
        return {{QStringLiteral("encryptedData"), envelope},
                {QStringLiteral("filePath"), *filePath},
                {QStringLiteral("alreadySaved"), true}};
    } catch (...) {
        // Every failure, whatever its type, is logged here and rethrown unchanged.
        log(QStringLiteral("Error exporting codes: ") + currentErrorText());
        throw;
    }
}

void BackupFile::_writeAndCheck(const QString& path, const QString& envelope,
                                const QString& payload, const QString& password) const {
    // Writes the envelope's UTF-8 bytes; they are read back below with fromUtf8, so the decrypted
    // text can be compared with the plaintext.
    _fileWriter(path, envelope.toUtf8());
    // A backup is only worth something if it opens again, so the file on disk is checked
    // rather than trusted.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("The backup file could not be read back: ") +
                       file.errorString());
    bool same = false;
    try {
        // The file is decrypted with the same password and compared with the exact plaintext
        // written, so a file that decrypts to anything else also fails.
        same = _encryption.decrypt(QString::fromUtf8(file.readAll()), password) == payload;
    } catch (const AppError&) {
        same = false;
    }
    if (!same)
        throw AppError(QStringLiteral("The backup file read back does not hold the exported data"));
}

BackupContents BackupFile::read(const QString& password, const QByteArray& bytes) const {
    log(QStringLiteral("Attempting to import %1 bytes").arg(bytes.size()));
    try {
        // Decoding comes first, so bytes that are not UTF-8 are reported as BadEncoding even when
        // they are not JSON either.
        const QString text = decodeUtf8Strictly(bytes);
        // Shape errors are thrown outside the inner try, so they keep their own kind and
        // fromOpeningFailure never reclassifies them.
        requireEnvelopeShape(bytes);
        try {
            return _open(text, password);
        } catch (...) {
            const QString errorText = currentErrorText();
            log(QStringLiteral("Decryption/parsing error: ") + errorText);
            throw BackupError::fromOpeningFailure(errorText);
        }
    } catch (...) {
        // Each failure is logged once more here and rethrown unchanged.
        log(QStringLiteral("Import error: ") + currentErrorText());
        throw;
    }
}

BackupContents BackupFile::_open(const QString& text, const QString& password) const {
    // A wrong password can still decrypt to noise; that shows up as a JSON failure below, which is
    // reported with unparsablePayload so fromOpeningFailure treats it as WrongPassword.
    const QString plaintext = _encryption.decrypt(text, password);
    log(QStringLiteral("Decryption successful, attempting to parse JSON"));
    Json value;
    try {
        value = JsonText::parse(plaintext);
    } catch (const AppError& error) {
        log(QStringLiteral("JSON parse error: ") + error.message());
        throw AppError(BackupError::unparsablePayload);
    }
    log(QStringLiteral("JSON parsing successful, format: ") + JsonText::typeName(value));

    BackupContents contents;
    // In the object form, "codes" and "categories" are both optional: a missing or mistyped one
    // leaves no codes or no categories rather than failing the import.
    if (value.is_object()) {
        log(QStringLiteral("Processing new format (Map)"));
        if (const auto list = value.find("codes"); list != value.end()) {
            try {
                if (list->is_array()) {
                    parseCodesList(*list, contents);
                    log(QStringLiteral("Parsed %1 codes from Map format")
                            .arg(contents.codes.size()));
                } else {
                    log(QStringLiteral("Warning: \"codes\" key exists but is not a List: ") +
                        JsonText::typeName(*list));
                }
            } catch (...) {
                // Any failure escaping the list read discards the codes gathered so far; the
                // categories are still read below.
                log(QStringLiteral("Error parsing codes from new format: ") + currentErrorText());
                contents.codes.clear();
            }
        }
        // Categories are set only when the key holds an array, so without one both optional fields
        // stay empty.
        if (const auto entries = value.find("categories");
            entries != value.end() && entries->is_array()) {
            contents.categories = customEntries(*entries);
            contents.defaultLabel = defaultLabelOf(*entries);
        }
    } else if (value.is_array()) {
        log(QStringLiteral("Processing legacy format (List with %1 items)").arg(value.size()));
        try {
            parseCodesList(value, contents);
            log(QStringLiteral("Parsed %1 codes from legacy format").arg(contents.codes.size()));
        } catch (...) {
            log(QStringLiteral("Error parsing legacy format: ") + currentErrorText());
            throw AppError(QStringLiteral("Failed to parse legacy backup format"));
        }
    } else {
        // Any other top-level JSON value, such as a string or number, is not a backup.
        log(QStringLiteral("Unrecognized backup format: ") + JsonText::typeName(value));
        throw AppError(QStringLiteral("Unrecognized backup format"));
    }
    return contents;
}
