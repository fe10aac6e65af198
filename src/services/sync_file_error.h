#pragma once

#include "domain/app_error.h"

// A sync file that is not read: what kind of problem it has decides the message the user sees.
class SyncFileError : public AppError {
public:
    enum class Kind {
        // Not a sync file at all, or cut off.
        Unknown,
        // Written by a later version of this program.
        Newer,
        // The password does not open it, or it was changed after it was written.
        Refused,
    };

    SyncFileError(Kind kind, const QString& message)
        : AppError(message)
        , _kind(kind) {}

    [[nodiscard]] Kind kind() const { return _kind; }

private:
    Kind _kind;
};
