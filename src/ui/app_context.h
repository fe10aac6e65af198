#pragma once

#include <QString>

class AppScope;

// What start-up hands to the QML types: the state scope they read and change. Installed once
// before the interface loads (and by each QML test before its types are created).
class AppContext {
public:
    // startupError says what failed when start-up could not complete; the scope then holds no
    // services and the interface shows the error instead of the accounts.
    static void install(AppScope& scope, const QString& startupError = {}) {
        _scope = &scope;
        _startupError = startupError;
    }
    // Throws when nothing was installed.
    [[nodiscard]] static AppScope& scope();
    [[nodiscard]] static const QString& startupError() { return _startupError; }

private:
    static inline AppScope* _scope = nullptr;
    static inline QString _startupError;
};
