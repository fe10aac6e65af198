/*
 * Writes the accounts as otpauth links, one per line. Each account is built through
 * OtpAuthUri::build; an AppError skips and counts that account instead of stopping the export.
 * write passes the finished text to the writer in a single call.
 */
#include "services/otp_link_export.h"

#include "domain/app_error.h"
#include "domain/otp_auth_uri.h"
#include "services/log_categories.h"

OtpLinkExport::Lines OtpLinkExport::lines(const QList<AuthCode>& codes) {
    Lines lines;
    for (const AuthCode& code : codes) {
        try {
            // build runs before anything is appended, so a failing account adds neither a partial
            // link nor a line feed.
            lines.text += OtpAuthUri::build(code).toUtf8();
            lines.text += '\n';
        } catch (const AppError& error) {
            // The errors' texts are fixed ones that never quote the secret.
            qCDebug(lcExport).noquote()
                << QStringLiteral("Account %1 left out of the link export: %2")
                       .arg(code.id(), error.message());
            ++lines.skipped;
        }
    }
    return lines;
}

int OtpLinkExport::write(const QList<AuthCode>& codes, const QString& path,
                         const FileWriter& writer) {
    const Lines exported = lines(codes);
    writer(path, exported.text);
    return exported.skipped;
}
