#pragma once

#include "domain/app_error.h"

#include <QString>

// Why a backup could not be imported. The kind is what the user is told; the text is what the
// log shows.
class BackupError : public AppError {
public:
    enum class Kind {
        // Or a file damaged in a way that looks the same: the contents do not open.
        WrongPassword,
        DamagedFile,
        BadEncoding,
        // Nothing in the file but white space.
        EmptyFile,
        // Not JSON at all, or JSON that is not a backup's envelope.
        NotABackup,
        // A backup's text that stops before its end, as a copy cut short leaves it.
        Truncated,
        Other,
    };

    // The message a failed decryption of an unreadable payload is reported with before it is
    // classified.
    static inline const QString unparsablePayload =
        QStringLiteral("Failed to parse backup file: Invalid format");

    BackupError(Kind kind, const QString& message)
        : AppError(message)
        , _kind(kind)
        , _text(AppError::text()) {}
    // Keeps the text of the error it reports.
    BackupError(Kind kind, const AppError& reported)
        : AppError(reported.message())
        , _kind(kind)
        , _text(reported.text()) {}

    // What went wrong while the file's text was opened and read, from that failure's text. Wrong
    // passwords are by far the most common failure, so both of their faces (a failed padding
    // check, or noise that is not JSON) are named as such.
    [[nodiscard]] static BackupError fromOpeningFailure(const QString& errorText);
    // The kind of any failed import's error text, by the first telling word in it.
    [[nodiscard]] static Kind kindOf(const QString& errorText);

    [[nodiscard]] Kind kind() const { return _kind; }
    [[nodiscard]] QString text() const override { return _text; }

private:
    Kind _kind;
    QString _text;
};
