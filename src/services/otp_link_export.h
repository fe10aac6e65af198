#pragma once

#include "domain/auth_code.h"
#include "services/atomic_file_writer.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

// The accounts as a plain text file of otpauth links, one a line, in UTF-8: what other
// authenticators read. Nothing in it is encrypted, so the file is readable by its owner only.
class OtpLinkExport {
public:
    using FileWriter = std::function<void(const QString& path, const QByteArray& bytes)>;

    struct Lines {
        QByteArray text;
        // Accounts left out because they make no link (a secret that does not decode).
        int skipped = 0;
    };

    // Each account's link followed by a line feed, in the given order.
    [[nodiscard]] static Lines lines(const QList<AuthCode>& codes);

    // Replaces the file at `path` with the links. The default writer puts the file in place
    // atomically with mode 0600. Throws AppError with the system's reason; a failed write leaves
    // no part of the file. Returns how many accounts were left out.
    static int write(const QList<AuthCode>& codes, const QString& path,
                     const FileWriter& writer = AtomicFileWriter::write);
};
