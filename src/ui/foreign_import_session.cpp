/*
 * Runs an import of another app's export for QML. load() reads the file off the interface thread,
 * and loadBytes() recognises it into _file, with _loaded marking success. start() opens the file
 * through a ForeignImportFlow. The flow's opened signal fills the MigrationReview, and when
 * addChosen() adds the checked entries, the review's adder calls back into the flow. Both helpers
 * reach the AppScope through the QML engine, so they are made only when first needed.
 */
#include "ui/foreign_import_session.h"

#include "domain/app_error.h"
#include "services/foreign_export_reader.h"
#include "services/foreign_import_error.h"
#include "services/log_categories.h"
#include "state/app_scope.h"
#include "state/foreign_import_flow.h"
#include "ui/application.h"
#include "ui/chosen_file.h"
#include "ui/migration_review.h"

#include <QQmlEngine>

ForeignImportSession::ForeignImportSession(QObject* parent)
    : QObject(parent) {}

// Defined out of line so that the unique_ptr frees MigrationReview where its full type is known,
// since the header only declares it.
ForeignImportSession::~ForeignImportSession() = default;

AppScope& ForeignImportSession::_scope() const {
    return Application::of(qmlEngine(this)).scope();
}

// Built once and parented to the session, so it is deleted with it. busyChanged and failed are
// passed straight on.
ForeignImportFlow& ForeignImportSession::_flow() {
    if (!_flowObject) {
        AppScope& scope = _scope();
        _flowObject =
            new ForeignImportFlow(scope.authCodesControllerProvider(),
                                  scope.categoriesControllerProvider(), scope.clock(), this);
        connect(_flowObject, &ForeignImportFlow::busyChanged, this,
                &ForeignImportSession::busyChanged);
        connect(_flowObject, &ForeignImportFlow::opened, this,
                [this](const ForeignExport& contents) {
                    // The review is filled before opened() is emitted, so a handler already sees
                    // the entries.
                    review()->setEntries(contents.entries);
                    emit opened();
                });
        connect(_flowObject, &ForeignImportFlow::failed, this, &ForeignImportSession::failed);
    }
    return *_flowObject;
}

MigrationReview* ForeignImportSession::review() {
    if (!_review) {
        AppScope& scope = _scope();
        _review =
            std::make_unique<MigrationReview>(scope.authCodesControllerProvider(), scope.clock());
        // The review adds through the flow, which builds the flow if start() never ran.
        _review->setAdder(
            [this](const QList<ForeignEntry>& chosen) { return _flow().add(chosen); });
    }
    return _review.get();
}

QString ForeignImportSession::formatName() const {
    return _loaded ? exportFormatName(_file.format) : QString();
}

// Does not build the flow, so it stays false until one exists.
bool ForeignImportSession::isBusy() const {
    return _flowObject && _flowObject->isBusy();
}

void ForeignImportSession::load(const QUrl& file, const QJSValue& answer) {
    ChosenFile::readLater(file, maxFileBytes)
        .then(this, [this, answer](const ChosenFile::Outcome& outcome) mutable {
            answer.call({_take(outcome)});
        });
}

QString ForeignImportSession::_take(const ChosenFile::Outcome& outcome) {
    if (const auto* bytes = std::get_if<QByteArray>(&outcome))
        return loadBytes(*bytes);
    const auto& error = std::get<AppError>(outcome);
    qCDebug(lcImport).noquote() << "File picker error: " + error.text();
    // A failed read leaves nothing recognised, so formatName becomes empty and encrypted and
    // tamselBackup become false.
    _loaded = false;
    emit fileChanged();
    if (error.message().startsWith(QStringLiteral("The file is larger")))
        return tr("This file is too large to be an export (over 64 MiB)");
    return tr("Failed to select file");
}

QString ForeignImportSession::loadBytes(const QByteArray& bytes) {
    // Cleared first, so a throwing detect() leaves the session not loaded.
    _loaded = false;
    try {
        _file = ForeignExportReader::detect(bytes);
        _loaded = true;
        emit fileChanged();
        return {};
    } catch (const ForeignImportError& error) {
        _file = {};
        emit fileChanged();
        return error.message();
    }
}

void ForeignImportSession::start(const QString& password) {
    if (!_loaded)
        return;
    _flow().open(_file, password);
}

int ForeignImportSession::addChosen() {
    MigrationReview& list = *review();
    // Counted and read before the review adds, so skipped is measured against what was offered.
    // For example, 5 rows with 3 added gives "Imported 3 accounts; skipped 2".
    const int found = list.rowCount();
    const QStringList reasons = list.skippedReasons();
    const int added = list.addChosen();
    const int skipped = found - added;
    QString text = (added == 1 ? tr("Imported %1 account; skipped %2")
                               : tr("Imported %1 accounts; skipped %2"))
                       .arg(added)
                       .arg(skipped);
    if (!reasons.isEmpty())
        text += u'\n' + reasons.join(u'\n');
    _summary = text;
    // Newlines become "; " so that the summary stays one log line.
    qCDebug(lcImport).noquote() << QStringLiteral("Import summary: ") +
                                       QString(text).replace(u'\n', QStringLiteral("; "));
    emit summaryChanged();
    return added;
}
