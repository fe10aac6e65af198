#pragma once

#include "services/random_bytes.h"

#include <QByteArray>
#include <QString>
#include <optional>

// A 32-byte key kept in a file only its owner may access: the stand-in for the secret store
// when none answers. The file is created atomically with mode 0600 and never replaced; a file
// that group or others may access, or that has the wrong size, is refused with an AppError.
// POSIX only: Windows protects data with DPAPI instead.
class KeyFile {
public:
    static constexpr int keySize = 32;

    explicit KeyFile(QString path);

    // "store.key" in the per-user configuration folder.
    [[nodiscard]] static QString defaultPath();

    [[nodiscard]] const QString& path() const { return _path; }

    // Nothing when there is no file.
    [[nodiscard]] std::optional<QByteArray> read() const;

    // The key in the file, after creating the file with a new random key if there is none.
    QByteArray readOrCreate(const RandomBytes& random) const;

private:
    QString _path;
};
