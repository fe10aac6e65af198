#include "services/account_store.h"

#include "domain/app_error.h"
#include "domain/base64.h"
#include "services/data_protector.h"
#include "services/key_unavailable_error.h"
#include "services/log_categories.h"
#include "services/preference_store.h"

#include <QDateTime>
#include <QPointer>
#include <QTimer>
#include <exception>
#include <future>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

AccountStore::AccountStore(PreferenceStore& preferences, DataProtector& protector, QObject* parent)
    : QObject(parent)
    , _preferences(preferences)
    , _protector(protector) {
    // The protector may answer after this store is gone; the call is then dropped.
    _protector.setLateAnswerHandler([store = QPointer<AccountStore>(this)] {
        if (store)
            QMetaObject::invokeMethod(store, &AccountStore::keyMayBeAvailable,
                                      Qt::QueuedConnection);
    });
}

AccountStore::~AccountStore() {
    if (_pendingCodes)
        _writePendingCodes();
}

const QString& AccountStore::filePath() const {
    return _preferences.filePath();
}

QFuture<void> AccountStore::saveCodes(const QList<AuthCode>& codes) {
    if (!_pendingCodes)
        QTimer::singleShot(0, this, &AccountStore::_writePendingCodes);
    _pendingCodes = codes;
    QPromise<void>& promise = _pendingSaves.emplace_back();
    promise.start();
    return promise.future();
}

namespace {
using Promises = std::vector<QPromise<void>>;

void finishAll(Promises& promises, const std::exception_ptr& failure = nullptr) {
    for (QPromise<void>& promise : promises) {
        if (failure)
            promise.setException(failure);
        promise.finish();
    }
}
} // namespace

void AccountStore::_writePendingCodes() {
    if (!_pendingCodes)
        return;
    const auto promises = std::make_shared<Promises>(std::exchange(_pendingSaves, {}));
    const QList<AuthCode> codes = *std::exchange(_pendingCodes, std::nullopt);
    try {
        const QString sealed = QString::fromLatin1(_seal(codes).toBase64());
        // No context object: the continuations touch only the promises, and one bound to this
        // store would abort when the preference store finishes the write after it is gone.
        _preferences.setString(QString::fromLatin1(codesKey), sealed)
            .then([promises] { finishAll(*promises); })
            .onFailed([promises](const AppError& error) {
                finishAll(*promises, std::make_exception_ptr(error));
            })
            .onFailed([promises] {
                finishAll(*promises, std::make_exception_ptr(AppError(
                                         QStringLiteral("The account list could not be written"))));
            });
    } catch (...) {
        finishAll(*promises, std::current_exception());
    }
}

QByteArray AccountStore::_seal(const QList<AuthCode>& codes) const {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const AuthCode& code : codes)
        array.push_back(code.toJson());
    return _protector.protect(QByteArray::fromStdString(array.dump()));
}

QList<AuthCode> AccountStore::loadCodes() {
    const std::optional<QString> stored = _preferences.getString(QString::fromLatin1(codesKey));
    if (!stored)
        return {};
    _setAsideKey.reset();
    try {
        return _decode(*stored);
    } catch (const KeyUnavailableError&) {
        throw; // says nothing about the data: it is read again once the key is back
    } catch (...) {
        _setAside(*stored);
        throw;
    }
}

void AccountStore::askForKeyAgain() {
    _protector.askAgain();
}

QStringList AccountStore::setAsideKeys() const {
    return _preferences.keysStartingWith(QString::fromLatin1(unreadableCodesKey));
}

QList<AuthCode> AccountStore::readSetAside(const QString& key) const {
    const std::optional<QString> stored = _preferences.getString(key);
    return stored ? _decode(*stored) : QList<AuthCode>{};
}

QFuture<void> AccountStore::dropSetAside(const QString& key) {
    QFuture<void> removed = _preferences.remove(key);
    emit setAsideKeysChanged();
    return removed;
}

bool AccountStore::isStoredInTheClear() const {
    const std::optional<QString> stored = _preferences.getString(QString::fromLatin1(codesKey));
    return stored && _isPlainList(*stored);
}

bool AccountStore::_isPlainList(const QString& stored) {
    return stored.startsWith(u'[');
}

namespace {
// Below this a list reads faster on one thread than it takes to start a second.
constexpr std::size_t splitFromBytes = std::size_t{256} * 1024;

// The text of an array as two arrays, "[A]" and "[B]", split at a comma between two elements
// near the middle; nothing when the text is not that simple. When both halves read as arrays that
// are not empty, the whole is the array of A's elements followed by B's, whatever the split.
std::optional<std::pair<std::string, std::string>> halvesOf(std::string_view text) {
    const std::size_t open = text.find_first_not_of(" \t\n\r");
    const std::size_t close = text.find_last_not_of(" \t\n\r");
    if (open == std::string_view::npos || text[open] != '[' || text[close] != ']')
        return std::nullopt;
    int depth = 0;
    bool inString = false;
    for (std::size_t at = open + 1; at < close; ++at) {
        const char c = text[at];
        if (inString) {
            if (c == '\\')
                ++at;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            ++depth;
        } else if (c == ']' || c == '}') {
            --depth;
        } else if (c == ',' && depth == 0 && at >= text.size() / 2) {
            return std::pair{std::string("[").append(text.substr(open + 1, at - open - 1)) + ']',
                             std::string("[").append(text.substr(at + 1, close - at - 1)) + ']'};
        }
    }
    return std::nullopt;
}

// What reading one half came to: its accounts, or why not.
struct Half {
    bool parsed = false;
    QList<AuthCode> codes;
    // An account that could not be read; the half is parsed and holds at least that one.
    std::exception_ptr failure;
};

// Each account is converted as soon as it is parsed and then dropped from the tree, so no tree of
// thousands of accounts is built and then freed.
Half readHalf(const std::string& text) {
    using Event = nlohmann::json::parse_event_t;
    Half half;
    const auto takeAccount = [&half](int depth, Event event, nlohmann::json& parsed) {
        const bool ended =
            event == Event::object_end || event == Event::array_end || event == Event::value;
        if (depth != 1 || !ended)
            return true;
        try {
            if (!half.failure)
                half.codes.append(AuthCode::fromJson(parsed));
        } catch (...) {
            half.failure = std::current_exception();
        }
        return false;
    };
    // The parser's own message quotes the text it read, which holds secrets.
    const auto decoded = nlohmann::json::parse(text, takeAccount, false);
    half.parsed = !decoded.is_discarded() && decoded.is_array();
    return half;
}

// A long list is read as two halves at once, one on another thread: reading it is most of what
// a start with thousands of accounts does before its first frame. Nothing unless both halves are
// arrays that are not empty; the caller then reads the whole text, for its exact error. An
// account that cannot be read fails as it would in one pass: the first half's first.
std::optional<QList<AuthCode>> accountsInHalves(std::string_view text) {
    if (text.size() < splitFromBytes || std::thread::hardware_concurrency() < 2)
        return std::nullopt;
    const auto halves = halvesOf(text);
    if (!halves)
        return std::nullopt;
    auto pending = std::async(std::launch::async, [&halves] { return readHalf(halves->second); });
    Half first = readHalf(halves->first);
    Half second = pending.get();
    const auto holdsAccounts = [](const Half& half) {
        return half.parsed && (half.failure || !half.codes.isEmpty());
    };
    if (!holdsAccounts(first) || !holdsAccounts(second))
        return std::nullopt;
    for (const Half* half : {&first, &second}) {
        if (half->failure)
            std::rethrow_exception(half->failure);
    }
    first.codes.append(std::move(second.codes));
    return std::move(first.codes);
}
} // namespace

QList<AuthCode> AccountStore::_decode(const QString& stored) const {
    const QByteArray text = _isPlainList(stored) ? stored.toUtf8() : _unprotect(stored);
    if (std::optional<QList<AuthCode>> codes = accountsInHalves(
            std::string_view(text.constData(), static_cast<std::size_t>(text.size()))))
        return std::move(*codes);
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

QByteArray AccountStore::_unprotect(const QString& stored) const {
    const Base64::Decoded decoded = Base64::decode(stored.toLatin1());
    if (decoded.status != Base64::Status::Ok)
        throw AppError(QStringLiteral("The stored account list is not valid Base64"));
    return _protector.unprotect(decoded.bytes);
}

void AccountStore::_setAside(const QString& stored) {
    // Each start that fails to read the same value keeps it once; a different value gets a key
    // of its own so nothing kept earlier is replaced.
    QString key = QString::fromLatin1(unreadableCodesKey);
    const std::optional<QString> kept = _preferences.getString(key);
    if (kept && *kept != stored)
        key += QDateTime::currentDateTimeUtc().toString(QStringLiteral("_yyyyMMddTHHmmsszzzZ"));
    if (kept != stored)
        _preferences.setString(key, stored);
    _setAsideKey = key;
    emit setAsideKeysChanged();
    qCDebug(lcStore).noquote() << "Unreadable stored account list kept under " + key;
}
