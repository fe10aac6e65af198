#pragma once

#include "test_accounts.h"

#include <QList>
#include <QString>
#include <optional>

// Account lists that carry their own number, so that whoever reads a stored list back knows
// which commit it came from and that it came whole. Their lengths differ from one number to the
// next, so a file that mixed two of them could not pass for either.
namespace NumberedLists {

inline QList<AuthCode> list(qint64 number) {
    const qint64 length = 5 + number % 23;
    QList<AuthCode> codes;
    for (qint64 i = 0; i < length; ++i)
        codes.append(TestAccounts::account(QStringLiteral("%1-%2").arg(number).arg(i), i));
    return codes;
}

// The number of the list, 0 for the empty list none was committed before; nothing when the list
// is not exactly one of them.
inline std::optional<qint64> numberOf(const QList<AuthCode>& codes) {
    if (codes.isEmpty())
        return 0;
    bool ok = false;
    const qint64 number = codes.first().id().section(QLatin1Char('-'), 0, 0).toLongLong(&ok);
    if (!ok || number <= 0 || codes != list(number))
        return std::nullopt;
    return number;
}

} // namespace NumberedLists
