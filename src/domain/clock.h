#pragma once

#include <QDateTime>
#include <functional>

// Milliseconds since the Unix epoch. Passed in wherever time matters so tests can drive it.
using Clock = std::function<qint64()>;

inline Clock systemClock() {
    return [] { return QDateTime::currentMSecsSinceEpoch(); };
}
