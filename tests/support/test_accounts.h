#pragma once

#include "domain/auth_code.h"

#include <QList>
#include <QString>
#include <QStringList>

// Accounts for tests: every field set, the ones that matter given.
namespace TestAccounts {

inline const QString secret = QStringLiteral("JBSWY3DPEHPK3PXP");

inline AuthCode account(const QString& id, qint64 sortOrder = 0) {
    return {id,
            QStringLiteral("Example (") + id + QStringLiteral(")"),
            secret,
            QStringLiteral("123456"),
            DateTime::parseIso8601(QStringLiteral("2024-01-15T10:30:30.000")),
            0xFF1E88E5u,
            sortOrder,
            AuthCodeCategory::defaultCategory(),
            std::nullopt,
            AuthCodeIcon::key};
}

// An account as a link or QR code gives it: name, secret and parameters; no code worked out yet.
inline AuthCode linkedAccount(const QString& id, const QString& name, const QString& secret,
                              OtpParameters parameters = {}) {
    return {id,
            name,
            secret,
            QStringLiteral("------"),
            DateTime::fromMillisecondsLocal(0),
            0xFF2196F3,
            0,
            AuthCodeCategory::defaultCategory(),
            std::nullopt,
            std::nullopt,
            parameters};
}

// One account per id, numbered as given.
inline QList<AuthCode> accounts(const QStringList& ids, const QList<qint64>& sortOrders = {}) {
    QList<AuthCode> codes;
    for (qsizetype i = 0; i < ids.size(); ++i)
        codes.append(account(ids[i], i < sortOrders.size() ? sortOrders[i] : i));
    return codes;
}

inline QStringList idsOf(const QList<AuthCode>& codes) {
    QStringList ids;
    for (const AuthCode& code : codes)
        ids.append(code.id());
    return ids;
}

inline QList<qint64> sortOrdersOf(const QList<AuthCode>& codes) {
    QList<qint64> numbers;
    for (const AuthCode& code : codes)
        numbers.append(code.sortOrder());
    return numbers;
}

} // namespace TestAccounts
