#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class AppScope;
class QJSEngine;
class QQmlEngine;

// What the export and delete-all flows of the settings page do to the accounts and files.
class BackupActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit BackupActions(AppScope& scope, QObject* parent = nullptr);
    [[nodiscard]] static BackupActions* create(QQmlEngine* engine, QJSEngine*);

    // Where backups are offered to be saved and looked for: the documents folder.
    [[nodiscard]] Q_INVOKABLE QUrl backupFolderUrl() const;
    // Where the save dialog starts: "tamsel_backup_<local time>.tmsl" in the backup folder.
    [[nodiscard]] Q_INVOKABLE QUrl suggestedFileUrl() const;
    // Writes every account and the stored categories, encrypted with the password, to the file
    // and checks that it opens again. Empty on success, else the error's text; an empty address
    // means the save dialog was cancelled.
    Q_INVOKABLE QString exportCodes(const QString& password, const QUrl& file);
    // Where the links' save dialog starts: "tamsel_links_<local time>.txt" in the backup folder.
    [[nodiscard]] Q_INVOKABLE QUrl suggestedLinksFileUrl() const;
    // Writes every account's otpauth link, one a line, unencrypted, to the file (a "file:"
    // address or a plain local path, as the save dialog hands either). Empty on success, else
    // the error's text.
    Q_INVOKABLE QString exportLinks(const QString& file);
    // How many accounts the last exportLinks() left out for a secret that does not decode.
    [[nodiscard]] Q_INVOKABLE int linksLeftOut() const { return _linksLeftOut; }
    Q_INVOKABLE void deleteAllCodes();

private:
    [[nodiscard]] static QString _backupFolder();
    // Why the file cannot be written there before anything is tried, or nothing.
    [[nodiscard]] static QString _folderProblem(const QString& path);

    AppScope& _scope;
    int _linksLeftOut = 0;
};
