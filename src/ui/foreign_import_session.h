#pragma once

#include "domain/foreign_export.h"
#include "services/detected_export.h"
#include "ui/chosen_file.h"

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <memory>

class AppScope;
class ForeignImportFlow;
class MigrationReview;

// An import from another app's export as the settings page runs it: the chosen file, recognised
// by its content; its password when it is encrypted; the review of what it holds; the summary of
// what was added and what was left. A Tamsel backup is handed back to the backup import. Place it
// on the page that starts the import: when the page goes, the import ends there without a word.
class ForeignImportSession : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString formatName READ formatName NOTIFY fileChanged)
    Q_PROPERTY(bool encrypted READ isEncrypted NOTIFY fileChanged)
    // The chosen file is one of this program's own backups.
    Q_PROPERTY(bool tamselBackup READ isTamselBackup NOTIFY fileChanged)
    // The file is being opened (the key derived) off the interface thread.
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)
    Q_PROPERTY(MigrationReview* review READ review CONSTANT)
    // "Imported 3 accounts; skipped 2" and the reasons, one a line, after addChosen().
    Q_PROPERTY(QString summary READ summary NOTIFY summaryChanged)

public:
    // Far above any real export; a larger file is refused before it is read.
    static constexpr qint64 maxFileBytes = qint64(64) * 1024 * 1024;

    explicit ForeignImportSession(QObject* parent = nullptr);
    ~ForeignImportSession() override;

    [[nodiscard]] QString formatName() const;
    [[nodiscard]] bool isEncrypted() const { return _loaded && _file.encrypted; }
    [[nodiscard]] bool isTamselBackup() const {
        return _loaded && _file.format == ExportFormat::tamselBackup;
    }
    [[nodiscard]] bool isBusy() const;
    [[nodiscard]] MigrationReview* review();
    [[nodiscard]] const QString& summary() const { return _summary; }

    // Reads the chosen file on a worker thread and recognises its format, then calls `answer`
    // with an empty text when it is an export this program reads (or a Tamsel backup), else with
    // the message to show.
    Q_INVOKABLE void load(const QUrl& file, const QJSValue& answer);
    // The same for bytes already read, as a test hands them.
    Q_INVOKABLE QString loadBytes(const QByteArray& bytes);
    // Opens the file with the password (ignored for a plain file); answers with opened() or
    // failed().
    Q_INVOKABLE void start(const QString& password);
    // Adds the accounts checked in the review and sets the summary; returns how many were added.
    Q_INVOKABLE int addChosen();

signals:
    void fileChanged();
    void busyChanged();
    void summaryChanged();
    // The review holds the file's accounts.
    void opened();
    // Nothing was added. `retry`: the password was wrong and may be entered again.
    void failed(const QString& message, bool retry);

private:
    [[nodiscard]] AppScope& _scope() const;
    ForeignImportFlow& _flow();
    // Recognises what was read; the text as load() answers it.
    QString _take(const ChosenFile::Outcome& outcome);

    DetectedExport _file;
    bool _loaded = false;
    std::unique_ptr<MigrationReview> _review;
    QPointer<ForeignImportFlow> _flowObject;
    QString _summary;
};
