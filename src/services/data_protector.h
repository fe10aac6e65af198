#pragma once

#include <QByteArray>

// Seals data so that only the current user on this machine can read it back. Failures throw
// DataProtectionError (or another AppError), whose messages never contain the data.
class DataProtector {
public:
    virtual ~DataProtector() = default;
    virtual QByteArray protect(const QByteArray& plain) = 0;
    virtual QByteArray unprotect(const QByteArray& sealed) = 0;
};
