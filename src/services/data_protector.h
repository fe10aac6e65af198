#pragma once

#include <QByteArray>
#include <functional>

// Seals data so that only the current user on this machine can read it back. Failures throw
// DataProtectionError (or another AppError), whose messages never contain the data; a key that
// cannot be had right now throws KeyUnavailableError.
class DataProtector {
public:
    virtual ~DataProtector() = default;
    virtual QByteArray protect(const QByteArray& plain) = 0;
    virtual QByteArray unprotect(const QByteArray& sealed) = 0;
    // Asks the key's source again on the next use, when it did not answer before.
    virtual void askAgain() {}
    // Called when the key's source, reported unavailable for want of an answer, answers after all.
    // NOLINTNEXTLINE(performance-unnecessary-value-param): by value, as implementations keep it
    virtual void setLateAnswerHandler(std::function<void()> /*handler*/) {}
};
