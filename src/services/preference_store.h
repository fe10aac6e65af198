#pragma once

#include "services/atomic_file_writer.h"

#include <QFuture>
#include <QHash>
#include <QObject>
#include <QPromise>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

// The per-user key-value store everything the program keeps lives in: typed values held in
// memory and read synchronously; writes change memory at once and reach the file later, coalesced
// into one atomic replacement per event-loop turn, in the order they were started.
class PreferenceStore : public QObject {
    Q_OBJECT
public:
    using Value = std::variant<QString, bool, qint64, double>;
    using FileWriter = std::function<void(const QString& path, const QByteArray& bytes)>;
    // What a store file holds: the entries this version reads, and the others as they stand in
    // the file, by key (compact JSON).
    struct Entries {
        QHash<QString, Value> values;
        QHash<QString, QByteArray> foreign;
    };

    // The file as found, read and parsed without changing anything on disk, so it may be done
    // on another thread while start-up goes on.
    struct FileContent {
        enum class State { absent, unreadable, unparsable, parsed };
        State state = State::absent;
        // Why the file could not be read, when unreadable.
        QString readError;
        Entries entries;
    };
    [[nodiscard]] static FileContent read(const QString& filePath);

    // Loads the file at once. An entry of a kind this version does not read is ignored and kept
    // in the file as it is. A file that cannot be parsed is moved aside (never overwritten)
    // and the store starts empty; setAsidePath() then names where it went. When it can be
    // neither read nor moved aside, the store starts empty and every write fails.
    explicit PreferenceStore(const QString& filePath, FileWriter writer = AtomicFileWriter::write,
                             QObject* parent = nullptr);
    // The same with the file already read by read(filePath).
    PreferenceStore(QString filePath, FileContent content,
                    FileWriter writer = AtomicFileWriter::write, QObject* parent = nullptr);
    // Writes still waiting for their turn are saved before the store goes.
    ~PreferenceStore() override;

    // "preferences.json" in the per-user configuration folder.
    [[nodiscard]] static QString defaultFilePath();

    // Each returns nothing for an absent key and throws PreferenceTypeError when the key holds
    // a value of another type.
    [[nodiscard]] std::optional<QString> getString(const QString& key) const;
    [[nodiscard]] std::optional<bool> getBool(const QString& key) const;
    [[nodiscard]] std::optional<qint64> getInt(const QString& key) const;
    [[nodiscard]] std::optional<double> getDouble(const QString& key) const;
    [[nodiscard]] bool contains(const QString& key) const { return _values.contains(key); }
    // The keys that begin with the prefix, sorted.
    [[nodiscard]] QStringList keysStartingWith(const QString& prefix) const;

    // The future finishes when the file holding this write is in place, or carries the
    // failure (an AppError); memory keeps the new value either way.
    QFuture<void> setString(const QString& key, const QString& value);
    QFuture<void> setBool(const QString& key, bool value);
    QFuture<void> setInt(const QString& key, qint64 value);
    QFuture<void> setDouble(const QString& key, double value);
    QFuture<void> remove(const QString& key);

    [[nodiscard]] const QString& filePath() const { return _filePath; }
    [[nodiscard]] const QString& setAsidePath() const { return _setAsidePath; }
    // The file set aside at start, read again: the user may have repaired it. Throws AppError
    // while it still cannot be read.
    [[nodiscard]] Entries readSetAside() const;
    // Takes in the entries this store holds nothing under; the set-aside file is then renamed
    // "<name>.restored" and no longer named here.
    void takeInSetAside(const Entries& entries);
    // Why the file does not hold everything memory does, after a write failed; empty once a
    // later write succeeded. A failed write is tried again with the next change and after the
    // retry interval (a minute unless a test sets another).
    [[nodiscard]] const QString& writeFailure() const { return _writeFailure; }
    void setRetryInterval(std::chrono::milliseconds interval) { _retryTimer.setInterval(interval); }

signals:
    // A value was set or removed; memory holds the change already, the file gets it later.
    void changed(const QString& key);
    void writeFailureChanged();

private:
    void _takeIn(FileContent content);
    void _setAside(const QString& path);
    [[nodiscard]] QByteArray _serialize() const;
    template <typename T>
    [[nodiscard]] std::optional<T> _get(const QString& key) const;
    QFuture<void> _write(const QString& key, std::optional<Value> value);
    // Schedules the file write that takes in the change under `key`, made in memory already.
    QFuture<void> _enqueue(const QString& key);
    void _flush();
    void _setWriteFailure(const QString& reason);

    QString _filePath;
    FileWriter _writer;
    QHash<QString, Value> _values;
    // Entries of a kind or form this version does not read, as compact JSON: ignored, and
    // written back as they are.
    QHash<QString, QByteArray> _foreign;
    QString _setAsidePath;
    // Set when an unreadable file could not be moved aside: saving would destroy it.
    QString _saveBlockedReason;
    std::vector<QPromise<void>> _pendingWrites;
    bool _flushScheduled = false;
    QString _writeFailure;
    QTimer _retryTimer;
};
