/*
 * Reads and creates the owner-only key file with POSIX calls. read opens the path and, on the open
 * descriptor, requires a regular file with no group or other permission bits. It then reads one
 * byte more than keySize to demand exactly keySize bytes. readOrCreate calls read first and, only
 * when no file exists, writes a new random key under a temporary name, syncs it, hard-links it to
 * the final name and syncs the folder. When the link finds the name taken, it returns the key that
 * file holds. Descriptor and TemporaryName undo their resources on every exit, and other platforms
 * throw on both calls.
 */
#include "services/key_file.h"

#include "services/data_protection_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

KeyFile::KeyFile(QString path)
    : _path(std::move(path)) {}

QString KeyFile::defaultPath() {
    // The file lives in the per-user configuration folder that QStandardPaths reports for this
    // application.
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/store.key");
}

#ifdef Q_OS_UNIX

namespace {

// Closes the descriptor on every path out.
class Descriptor {
public:
    // A negative descriptor, as a failed open returns, is stored too and is simply not closed.
    explicit Descriptor(int fd)
        : _fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (_fd >= 0) {
            ::close(_fd);
        }
    }
    [[nodiscard]] int get() const { return _fd; }

private:
    int _fd = -1;
};

// The caller passes errno as an argument, so the message names the failing call's own reason even
// though building the text may run more code.
[[noreturn]] void failSystem(const QString& what, const QString& path, int error) {
    throw DataProtectionError(what + QStringLiteral(" the key file ") + path +
                              QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error)));
}

void writeAll(int fd, const QByteArray& data, const QString& path) {
    qsizetype done = 0;
    while (done < data.size()) {
        // A write may store fewer bytes than asked, so the loop continues from where it stopped;
        // EINTR is retried, and a result of zero is treated as a failure so the loop cannot spin.
        const ssize_t written = ::write(fd, data.constData() + done, data.size() - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            failSystem(QStringLiteral("Could not write"), path, errno);
        }
        done += written;
    }
}

// Reads at most one byte more than a key, enough to tell a key from anything else.
QByteArray readKeySized(int fd, const QString& path) {
    // One byte more than a key: a 32-byte file reads 32 bytes and then hits end of file, while a
    // longer file fills all 33 bytes and stops, so read can tell the two apart without reading the
    // whole file.
    QByteArray data(KeyFile::keySize + 1, '\0');
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t count = ::read(fd, data.data() + done, data.size() - done);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            failSystem(QStringLiteral("Could not read"), path, errno);
        }
        // End of file; whatever has been read so far is the content.
        if (count == 0) {
            break;
        }
        done += count;
    }
    data.truncate(done);
    return data;
}

// Removes the temporary file on every path out; after a successful link it is a second name.
class TemporaryName {
public:
    // The pattern holds the real name once mkostemp has filled in its X characters.
    explicit TemporaryName(QByteArray name)
        : _name(std::move(name)) {}
    TemporaryName(const TemporaryName&) = delete;
    TemporaryName& operator=(const TemporaryName&) = delete;
    // unlink's result is ignored; after a successful link only the final name remains.
    ~TemporaryName() { ::unlink(_name.constData()); }
    [[nodiscard]] const char* get() const { return _name.constData(); }

private:
    QByteArray _name;
};

// Makes the new directory entry survive a crash.
void syncFolder(const QString& path) {
    // The parent folder is opened read-only only to fsync it; if it cannot be opened the sync is
    // skipped, as the key has already been written.
    const Descriptor folder(::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                                   O_RDONLY | O_CLOEXEC));
    if (folder.get() >= 0) {
        ::fsync(folder.get());
    }
}

} // namespace

std::optional<QByteArray> KeyFile::read() const {
    // O_CLOEXEC keeps the descriptor from being inherited by programs this process starts.
    const Descriptor file(::open(QFile::encodeName(_path).constData(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        // Only a missing file counts as no key; any other open failure throws, so readOrCreate
        // never writes a new key beside a file it could not open.
        if (errno == ENOENT) {
            return std::nullopt;
        }
        failSystem(QStringLiteral("Could not open"), _path, errno);
    }
    // Checked on the open descriptor, so the file judged is the file read.
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        failSystem(QStringLiteral("Could not inspect"), _path, errno);
    }
    if (!S_ISREG(status.st_mode)) {
        throw DataProtectionError(QStringLiteral("The key file ") + _path +
                                  QStringLiteral(" is not a regular file"));
    }
    // Any group or other bit refuses the file: mode 0600 passes, while 0640 is refused and shown
    // as "0640" (four octal digits, zero-padded).
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        throw DataProtectionError(
            QStringLiteral("The key file %1 can be accessed by other users (mode %2); allow only "
                           "its owner (chmod 600)")
                .arg(_path)
                .arg(status.st_mode & 07777, 4, 8, QLatin1Char('0')));
    }
    const QByteArray key = readKeySized(file.get(), _path);
    // Both a short file and one with extra bytes end here, since readKeySized returns at most
    // keySize + 1 bytes.
    if (key.size() != keySize) {
        throw DataProtectionError(QStringLiteral("The key file ") + _path +
                                  QStringLiteral(" is damaged: it does not hold a 32-byte key"));
    }
    return key;
}

QByteArray KeyFile::readOrCreate(const RandomBytes& random) const {
    // An existing valid key always wins; a new one is made only when read finds no file.
    if (auto existing = read()) {
        return *existing;
    }
    QByteArray key = random(keySize);
    // A short result from the random source would otherwise be written as a key that read later
    // refuses.
    if (key.size() != keySize) {
        throw DataProtectionError(QStringLiteral("The random source gave a key of wrong size"));
    }
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(QFileInfo(_path).absolutePath())) {
        throw DataProtectionError(QStringLiteral("Could not create the folder of the key file ") +
                                  _path);
    }
    // Written in full under a temporary name (mkostemp creates it with mode 0600), then linked to
    // the final name, which fails rather than replaces when another instance got there first.
    QByteArray pattern = QFile::encodeName(_path) + ".XXXXXX";
    // mkostemp replaces the X characters in pattern in place, which is why TemporaryName is built
    // from pattern only after this call succeeds; a failed create leaves nothing to unlink.
    const Descriptor file(::mkostemp(pattern.data(), O_CLOEXEC));
    if (file.get() < 0) {
        failSystem(QStringLiteral("Could not create"), _path, errno);
    }
    const TemporaryName temporary(pattern);
    writeAll(file.get(), key, _path);
    // The data is made durable before the final name points to it, so a crash cannot leave that
    // name on an empty file.
    if (::fsync(file.get()) != 0) {
        failSystem(QStringLiteral("Could not write"), _path, errno);
    }
    // Unlike rename, link refuses an existing target with EEXIST, so a key that another instance
    // already wrote is never replaced.
    if (::link(temporary.get(), QFile::encodeName(_path).constData()) != 0) {
        if (errno != EEXIST) {
            failSystem(QStringLiteral("Could not create"), _path, errno);
        }
        // Another instance created it meanwhile: its key wins, ours was never used.
        if (auto theirs = read()) {
            return *theirs;
        }
        // If the other file vanished between the link and the read, this fails with EEXIST rather
        // than trying again.
        failSystem(QStringLiteral("Could not create"), _path, EEXIST);
    }
    // The folder is synced last so the new name itself survives a crash.
    syncFolder(_path);
    return key;
}

#else

// Without POSIX file calls, both read and readOrCreate refuse.
std::optional<QByteArray> KeyFile::read() const {
    throw DataProtectionError(QStringLiteral("Key files are not supported on this platform"));
}

QByteArray KeyFile::readOrCreate(const RandomBytes&) const {
    throw DataProtectionError(QStringLiteral("Key files are not supported on this platform"));
}

#endif
