#pragma once

#include "domain/app_error.h"
#include "domain/export_format.h"

// Why another app's export could not be read. The message is for the user; it never quotes the
// file, which may hold secrets.
class ForeignImportError : public AppError {
public:
    enum class Kind {
        // No format this program knows, or no file content at all.
        unrecognised,
        // A known format whose content is broken.
        damaged,
        // An encrypted file read without a password.
        passwordNeeded,
        // The password does not open the file, or the ciphertext was changed.
        wrongPassword,
        // A known format in a variant this program does not read.
        unsupported,
    };

    ForeignImportError(Kind kind, const QString& message)
        : AppError(message)
        , _kind(kind) {}

    [[nodiscard]] Kind kind() const { return _kind; }

    // "This Aegis file cannot be read: <what>".
    [[nodiscard]] static ForeignImportError damaged(ExportFormat format, const QString& what);
    [[nodiscard]] static ForeignImportError wrongPassword();

private:
    Kind _kind;
};
