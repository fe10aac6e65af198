#pragma once

// Where the application stands towards the user, as the platform adapter reports it. The values
// keep the order in which these states are conventionally numbered.
enum class AppLifecycleState {
    // The process is ending.
    detached = 0,
    // Shown and holding the keyboard focus.
    resumed = 1,
    // Shown, but another window has the focus.
    inactive = 2,
    // Minimised or hidden.
    hidden = 3,
    // Suspended by the system.
    paused = 4,
};
