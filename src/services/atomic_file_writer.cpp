/*
 * Implements AtomicFileWriter on POSIX calls. The call operator creates the target's folder,
 * writes the bytes to a mkstemp file beside the target, syncs and closes it, runs the test hook,
 * renames it over the target and then syncs the folder. TempFile owns the descriptor and the name,
 * and unlinks the file on destruction unless the rename succeeded, so a failure at any step leaves
 * no temporary file. removeLeftovers finds such files by the same suffix. Failures throw AppError
 * as "<what> <path>: <reason>".
 */
#include "services/atomic_file_writer.h"

#include "domain/app_error.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace {

[[noreturn]] void fail(const QString& what, const QString& path, const QString& reason) {
    throw AppError(QStringLiteral("%1 %2: %3").arg(what, path, reason));
}

// The default argument reads errno at the moment of the call, so callers must call this before
// anything that may change errno.
QString systemReason(int error = errno) {
    return QString::fromLocal8Bit(std::strerror(error));
}

void createFolder(const QString& folder) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(folder.toStdU16String()), error);
    if (error) {
        fail(QStringLiteral("Cannot create folder"), folder,
             QString::fromLocal8Bit(error.message()));
    }
}

// Loops because write may take fewer bytes than asked; EINTR is retried, and a zero return counts
// as failure so the loop cannot spin forever.
void writeAll(int fd, const QByteArray& bytes, const QString& path) {
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t result =
            ::write(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (result < 0 && errno == EINTR) {
            continue;
        }
        if (result <= 0) {
            fail(QStringLiteral("Cannot write"), path, systemReason());
        }
        written += result;
    }
}

void syncFolder(const QString& folder) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        fail(QStringLiteral("Cannot open folder"), folder, systemReason());
    }
    const int result = ::fsync(fd);
    // errno is saved right after fsync because the close below may overwrite it.
    const int error = errno;
    ::close(fd);
    if (result != 0) {
        fail(QStringLiteral("Cannot sync folder"), folder, systemReason(error));
    }
}

// A named temporary file beside the target; it is deleted unless it was renamed into place.
const QString tempSuffix = QStringLiteral(".tmp-XXXXXX");

class TempFile {
public:
    explicit TempFile(const QString& target) {
        QByteArray name = QFile::encodeName(target + tempSuffix);
        // mkstemp replaces the six X characters in the buffer itself, so afterwards name holds the
        // real path of the file it created.
        _fd = ::mkstemp(name.data());
        if (_fd < 0) {
            fail(QStringLiteral("Cannot create a temporary file for"), target, systemReason());
        }
        _name = name;
        _path = QFile::decodeName(name);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() {
        _closeQuietly();
        if (!_kept) {
            ::unlink(_name.constData());
        }
    }

    void writeAndSync(const QByteArray& bytes) {
        writeAll(_fd, bytes, _path);
        if (::fsync(_fd) != 0) {
            fail(QStringLiteral("Cannot sync"), _path, systemReason());
        }
        // The descriptor is forgotten before the result is checked, so the destructor never closes
        // it a second time.
        const int result = ::close(_fd);
        _fd = -1;
        if (result != 0) {
            fail(QStringLiteral("Cannot write"), _path, systemReason());
        }
    }

    void renameTo(const QString& target) {
        if (std::rename(_name.constData(), QFile::encodeName(target).constData()) != 0) {
            fail(QStringLiteral("Cannot replace"), target, systemReason());
        }
        // Set only after a successful rename; if anything before it throws, the destructor unlinks
        // the temporary file.
        _kept = true;
    }

private:
    void _closeQuietly() {
        if (_fd >= 0) {
            ::close(_fd);
            _fd = -1;
        }
    }

    int _fd = -1;
    QByteArray _name;
    QString _path;
    bool _kept = false;
};

} // namespace

void AtomicFileWriter::operator()(const QString& path, const QByteArray& bytes) const {
    const QString folder = QFileInfo(path).absolutePath();
    createFolder(folder);
    TempFile temp(path);
    temp.writeAndSync(bytes);
    // Runs when the new bytes are durable in the temporary file but the target still holds the old
    // content.
    if (_afterTempWritten) {
        _afterTempWritten();
    }
    temp.renameTo(path);
    syncFolder(folder);
}

void AtomicFileWriter::removeLeftovers(const QString& path, std::chrono::seconds minAge) {
    const QFileInfo target(path);
    const QString pattern = target.fileName() + QString(tempSuffix).replace(u'X', u'?');
    const QDateTime newest = QDateTime::currentDateTimeUtc().addSecs(-minAge.count());
    const QFileInfoList leftovers =
        target.dir().entryInfoList({pattern}, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& leftover : leftovers) {
        // Only files modified before now minus minAge go; with minAge at 60 s, a file written 30 s
        // ago is kept.
        if (leftover.lastModified().toUTC() < newest)
            QFile::remove(leftover.filePath());
    }
}
