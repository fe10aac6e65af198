#pragma once

#include <QtGlobal>

// The live codes and the countdown move just after the clock's whole second turns. Timers armed
// with this delay from the same clock expire at the same instant, so one wake-up serves them all
// and a step change is drawn in one frame.
[[nodiscard]] constexpr int msToJustAfterNextSecond(qint64 nowMs) {
    // A few milliseconds late, so a timer that fires early still lands in the new second.
    constexpr int lateness = 5;
    constexpr qint64 second = 1000;
    return static_cast<int>(second - (((nowMs % second) + second) % second)) + lateness;
}
