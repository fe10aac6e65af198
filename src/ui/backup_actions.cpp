/*
 * Carries out the settings page's export and delete-all requests from QML against the state in the
 * AppScope. Dialog addresses are turned into local paths before anything is written. exportCodes
 * hands the current accounts, the password and an optional path to the backup file provider.
 * exportLinks hands the accounts to the link exporter and keeps its count of skipped accounts for
 * linksLeftOut(). Suggested file addresses combine the scope's clock with the documents folder,
 * and both exports report failure as text, an empty string meaning success.
 */
#include "ui/backup_actions.h"

#include "domain/app_error.h"
#include "domain/error_text.h"
#include "services/backup_file.h"
#include "services/log_categories.h"
#include "services/otp_link_export.h"
#include "state/app_scope.h"
#include "state/auth_codes_controller.h"
#include "ui/application.h"
#include "ui/chosen_file.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <optional>

BackupActions::BackupActions(AppScope& scope, QObject* parent)
    : QObject(parent)
    , _scope(scope) {}

QUrl BackupActions::backupFolderUrl() const {
    return QUrl::fromLocalFile(_backupFolder());
}

QUrl BackupActions::suggestedFileUrl() const {
    // The clock gives milliseconds since the epoch, and fromMSecsSinceEpoch turns them into the
    // local time the file name carries.
    const qint64 now = _scope.clock()();
    const QString name = BackupFile::fileName(QDateTime::fromMSecsSinceEpoch(now));
    return QUrl::fromLocalFile(QDir(_backupFolder()).filePath(name));
}

QString BackupActions::_backupFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // writableLocation gives an empty string when no documents folder can be found, and the home
    // folder then stands in.
    return documents.isEmpty() ? QDir::homePath() : documents;
}

QString BackupActions::exportCodes(const QString& password, const QUrl& file) {
    try {
        // Reading the accounts inside the try lets a failure there come back as text like any
        // other.
        const QList<AuthCode> codes = _scope.authCodesControllerProvider().state();
        std::optional<QString> path;
        // An empty address, from a cancelled dialog, skips the checks and leaves path unset for
        // write().
        if (!file.isEmpty()) {
            path = ChosenFile::pathToWrite(file, QStringLiteral("tmsl"));
            // A remote address yields no path, and a folder that does not exist is refused before
            // write() is tried. For example, "/tmp/backup" becomes "/tmp/backup.tmsl", and because
            // /tmp exists the problem is empty and the write goes ahead.
            const QString problem = !path
                                        ? QStringLiteral("The chosen location is not a local file")
                                        : _folderProblem(*path);
            if (!problem.isEmpty()) {
                QString text = AppError(problem).text();
                qCDebug(lcExport).noquote() << "Error exporting codes: " + text;
                return text;
            }
        }
        // Whatever write() throws lands in the catch below and goes back to QML as text.
        _scope.backupFileProvider().write(codes, password, path);
        return {};
    } catch (const std::exception& error) {
        return errorText(error);
    }
}

QString BackupActions::_folderProblem(const QString& path) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isDir())
        return tr("The folder %1 does not exist").arg(QDir::toNativeSeparators(folder));
    return {};
}

QUrl BackupActions::suggestedLinksFileUrl() const {
    const QString name =
        QDateTime::fromMSecsSinceEpoch(_scope.clock()())
            .toString(QStringLiteral("'tamsel_links_'yyyy-MM-dd'T'HH-mm-ss'.txt'"));
    return QUrl::fromLocalFile(QDir(_backupFolder()).filePath(name));
}

QString BackupActions::exportLinks(const QString& file) {
    // Cleared first so that a failed call does not leave the count from an earlier export.
    _linksLeftOut = 0;
    QString path;
    // A "file:" address is converted and a plain absolute path is kept. A relative path or any
    // other address leaves path empty, and it is refused below.
    if (file.startsWith(QStringLiteral("file:"), Qt::CaseInsensitive))
        path = QUrl(file).toLocalFile();
    else if (QDir::isAbsolutePath(file))
        path = file;
    if (path.isEmpty()) {
        QString text = AppError(QStringLiteral("The chosen location is not a local file")).text();
        qCDebug(lcExport).noquote() << "Error exporting links: " + text;
        return text;
    }
    try {
        // cleanPath drops "." and ".." parts and doubled separators. write() returns how many
        // accounts it left out, which linksLeftOut() then reports.
        _linksLeftOut = OtpLinkExport::write(_scope.authCodesControllerProvider().state(),
                                             QDir::cleanPath(path));
        return {};
    } catch (const std::exception& error) {
        QString text = errorText(error);
        qCDebug(lcExport).noquote() << "Error exporting links: " + text;
        return text;
    }
}

void BackupActions::deleteAllCodes() {
    _scope.authCodesControllerProvider().deleteAllCodes();
}

// QML's singleton factory, which hands back the instance the engine's Application holds.
BackupActions* BackupActions::create(QQmlEngine* engine, QJSEngine*) {
    return Application::of(engine).backupActions();
}
