#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <functional>
#include <utility>

// Replaces a file so that a crash at any moment leaves either the old or the new content:
// the bytes go to a temporary file in the same folder, are synced, renamed over the target,
// and the folder is synced so the rename itself survives a power loss.
class AtomicFileWriter {
public:
    // The hook runs after the temporary file is written and synced, before the rename; tests
    // use it to stop the process at the worst moment.
    explicit AtomicFileWriter(std::function<void()> afterTempWritten = {})
        : _afterTempWritten(std::move(afterTempWritten)) {}

    // Throws AppError naming the path and the system's reason; the old file is then untouched
    // and no temporary file is left behind.
    void operator()(const QString& path, const QByteArray& bytes) const;

    static void write(const QString& path, const QByteArray& bytes) {
        AtomicFileWriter{}(path, bytes);
    }

    // Deletes the temporary files that writes to `path` left behind when the process was killed
    // half-way. Only those older than `minAge`: a younger one may belong to a write under way.
    static void removeLeftovers(const QString& path, std::chrono::seconds minAge);

private:
    std::function<void()> _afterTempWritten;
};
