/*
 * Classifies a failed backup import from its error text alone. fromOpeningFailure first picks out
 * wrong passwords and damaged encryption fields and rewrites the message for them. Everything else
 * goes to kindOf, whose ordered word list gives the kind.
 */
#include "services/backup_error.h"

#include "domain/invalid_argument_error.h"

#include <QList>
#include <utility>

BackupError BackupError::fromOpeningFailure(const QString& errorText) {
    // The text of this InvalidArgumentError, built once and compared whole with errorText rather
    // than searched for a word.
    static const QString padFailure =
        InvalidArgumentError(QStringLiteral("Invalid or corrupted pad block")).text();
    if (errorText == padFailure || errorText == AppError(unparsablePayload).text() ||
        (errorText.contains(u"Invalid") && errorText.contains(u"password")))
        return {Kind::WrongPassword, QStringLiteral("Invalid password or corrupted file")};
    // Reached only when no password rule matched, so a text mentioning salt ends here as
    // DamagedFile and never reaches the salt rule in kindOf.
    if (errorText.contains(u"salt") || errorText.contains(u"IV"))
        return {Kind::DamagedFile, QStringLiteral("File corrupted or invalid encryption format")};
    return {kindOf(errorText), QStringLiteral("Error processing file: ") + errorText};
}

BackupError::Kind BackupError::kindOf(const QString& errorText) {
    // Order matters because the first contained needle wins, case-sensitively: "Invalid password"
    // must come before "Invalid", so "Invalid key length" gives DamagedFile while "Cannot decrypt
    // payload" gives WrongPassword.
    static const QList<std::pair<QString, Kind>> rules = {
        {QStringLiteral("Invalid password"), Kind::WrongPassword},
        {QStringLiteral("decrypt"), Kind::WrongPassword},
        {QStringLiteral("salt"), Kind::WrongPassword},
        {QStringLiteral("parse"), Kind::DamagedFile},
        {QStringLiteral("format"), Kind::DamagedFile},
        {QStringLiteral("Invalid"), Kind::DamagedFile},
        {QStringLiteral("encoding"), Kind::BadEncoding}};
    for (const auto& [needle, kind] : rules) {
        if (errorText.contains(needle))
            return kind;
    }
    return Kind::Other;
}
