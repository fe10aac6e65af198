#include "storage_service.h"

#include "app_error.h"
#include "data_protector.h"
#include "preference_store.h"

#include <QDateTime>
#include <QDebug>
#include <QTimer>
#include <nlohmann/json.hpp>

StorageService::StorageService(PreferenceStore& preferences, DataProtector& protector,
                               EncryptionService& encryptionService, QObject* parent)
    : QObject(parent)
    , _preferences(preferences)
    , _protector(protector)
    , _encryptionService(encryptionService) {}

StorageService::~StorageService() = default;

QFuture<void> StorageService::saveCodes(const QList<AuthCode>& codes) {
    if (!_pendingSave) {
        _pendingSave = std::make_shared<QPromise<void>>();
        _pendingSave->start();
        QTimer::singleShot(0, this, &StorageService::_writePendingCodes);
    }
    _pendingCodes = codes;
    return _pendingSave->future();
}

namespace {
void fail(QPromise<void>& promise, const std::exception_ptr& failure) {
    promise.setException(failure);
    promise.finish();
}
} // namespace

void StorageService::_writePendingCodes() {
    const auto promise = std::exchange(_pendingSave, nullptr);
    const QList<AuthCode> codes = *std::exchange(_pendingCodes, std::nullopt);
    try {
        const QString sealed = QString::fromLatin1(_seal(codes).toBase64());
        _preferences.setString(QString::fromLatin1(codesKey), sealed)
            .then(this, [promise] { promise->finish(); })
            .onFailed(this,
                      [promise](const AppError& error) {
                          fail(*promise, std::make_exception_ptr(error));
                      })
            .onFailed(this, [promise] {
                fail(*promise, std::make_exception_ptr(AppError(
                                   QStringLiteral("The account list could not be written"))));
            });
    } catch (...) {
        fail(*promise, std::current_exception());
    }
}

QByteArray StorageService::_seal(const QList<AuthCode>& codes) const {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const AuthCode& code : codes)
        array.push_back(code.toJson());
    return _protector.protect(QByteArray::fromStdString(array.dump()));
}

QList<AuthCode> StorageService::loadCodes() {
    const std::optional<QString> stored = _preferences.getString(QString::fromLatin1(codesKey));
    if (!stored)
        return {};
    try {
        return _decode(*stored);
    } catch (...) {
        _setAside(*stored);
        throw;
    }
}

QList<AuthCode> StorageService::_decode(const QString& stored) const {
    const QByteArray text = stored.startsWith(u'[') ? stored.toUtf8() : _unprotect(stored);
    // The parser's own message quotes the text it read, which holds secrets.
    const auto decoded = nlohmann::json::parse(text.toStdString(), nullptr, false);
    if (decoded.is_discarded())
        throw AppError(QStringLiteral("The stored account list is not valid JSON"));
    if (!decoded.is_array())
        throw AppError(QStringLiteral("The stored account list is not a JSON array"));
    QList<AuthCode> codes;
    codes.reserve(static_cast<qsizetype>(decoded.size()));
    for (const auto& element : decoded)
        codes.append(AuthCode::fromJson(element));
    return codes;
}

QByteArray StorageService::_unprotect(const QString& stored) const {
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
    const std::optional<QString> kept = _preferences.getString(key);
    if (kept && *kept != stored)
        key += QDateTime::currentDateTimeUtc().toString(QStringLiteral("_yyyyMMddTHHmmsszzzZ"));
    if (kept != stored)
        _preferences.setString(key, stored);
    _setAsideKey = key;
    qDebug().noquote() << "Unreadable stored account list kept under " + key;
}
