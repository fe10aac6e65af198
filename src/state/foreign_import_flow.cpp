/*
 * Runs an import from another program's export in two steps. open() reads the file on a worker
 * thread and reports opened() or failed(); add() then turns the entries the user chose into
 * categories and accounts. A busy flag refuses a second open while a read is running. Categories
 * are matched by trimmed, case-folded label, so new ones are made only for groups that no category
 * already covers.
 */
#include "state/foreign_import_flow.h"

#include "domain/account_name.h"
#include "domain/auth_code.h"
#include "domain/category_registry.h"
#include "domain/error_text.h"
#include "domain/material_icons.h"
#include "services/foreign_export_reader.h"
#include "services/foreign_import_error.h"
#include "services/log_categories.h"
#include "state/auth_codes_controller.h"
#include "state/categories_controller.h"

#include <QHash>
#include <QSet>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// The colour a new account gets in the add form.
constexpr quint32 newAccountColor = 0xFF1E88E5;

void log(const QString& line) {
    qCDebug(lcImport).noquote() << line;
}

// Trimmed and case-folded, so " Work" and "work" map to one key.
QString labelKey(const QString& label) {
    return label.trimmed().toCaseFolded();
}

} // namespace

ForeignImportFlow::ForeignImportFlow(AuthCodesController& codes, CategoriesController& categories,
                                     Clock clock, QObject* parent)
    : QObject(parent)
    , _codes(codes)
    , _categories(categories)
    , _clock(std::move(clock)) {}

void ForeignImportFlow::_setBusy(bool busy) {
    if (_busy == busy)
        return;
    _busy = busy;
    emit busyChanged();
}

void ForeignImportFlow::open(const DetectedExport& file, const QString& password) {
    // A second open while one is running is ignored silently, without a failed() signal.
    if (_busy)
        return;
    if (_codes.waitingForKey()) {
        // The accounts could be neither stored nor checked against the ones the keyring hides.
        emit failed(QStringLiteral("Your keyring is locked: unlock it, then import again"), false);
        return;
    }
    _setBusy(true);
    log(QStringLiteral("Opening an export of the format ") + exportFormatName(file.format));
    // The lambda captures file and password by value, since it runs after open() returns. Any
    // exception is carried back in the outcome instead of being thrown across threads.
    QtConcurrent::run([file, password] {
        Outcome outcome;
        try {
            outcome.contents = ForeignExportReader::read(file, password);
        } catch (...) {
            outcome.failure = std::current_exception();
        }
        return outcome;
    }).then(this, [this](const Outcome& outcome) { _finish(outcome); });
}

void ForeignImportFlow::_finish(const Outcome& outcome) {
    // Busy is cleared before either signal, so a handler may call open() again.
    _setBusy(false);
    if (!outcome.failure) {
        // The reasons only: a name could be all an attacker needs to aim a phishing mail.
        for (const ForeignEntry& entry : outcome.contents.entries) {
            if (!entry.importable())
                log(QStringLiteral("Not importable: ") + entry.problem);
        }
        emit opened(outcome.contents);
        return;
    }
    try {
        std::rethrow_exception(outcome.failure);
    } catch (const ForeignImportError& error) {
        log(QStringLiteral("Import error: ") + error.message());
        // The flag is true only for a wrong password or one that is needed; every other failure
        // passes false.
        emit failed(error.message(), error.kind() == ForeignImportError::Kind::wrongPassword ||
                                         error.kind() == ForeignImportError::Kind::passwordNeeded);
    } catch (...) {
        log(QStringLiteral("Import error: ") + currentErrorText());
        emit failed(QStringLiteral("The file could not be read"), false);
    }
}

int ForeignImportFlow::add(const QList<ForeignEntry>& chosen) {
    QHash<QString, AuthCodeCategory> byLabel;
    for (const CategoryData& category : _categories.state()) {
        byLabel.insert(labelKey(category.label()),
                       AuthCodeCategory::custom(category.id(), category.label(), category.icon()));
    }
    const QString defaultKey = labelKey(CategoryRegistry::defaultLabel());
    QStringList newLabels;
    QSet<QString> newKeys;
    for (const ForeignEntry& entry : chosen) {
        const QString key = labelKey(entry.group);
        // Skips unimportable entries, empty groups, the default category's label, labels that
        // already exist, and labels repeated within this import.
        if (!entry.importable() || key.isEmpty() || key == defaultKey || byLabel.contains(key) ||
            newKeys.contains(key)) {
            continue;
        }
        newKeys.insert(key);
        newLabels.append(entry.group.trimmed());
    }
    // All new categories are made in one call, with one save; the categories it returns are then
    // added to the label lookup.
    for (const CategoryData& category :
         _categories.addCategories(newLabels, MaterialIcons::category)) {
        byLabel.insert(labelKey(category.label()),
                       AuthCodeCategory::custom(category.id(), category.label(), category.icon()));
    }

    const qint64 now = _clock();
    QList<AuthCode> codes;
    for (const ForeignEntry& entry : chosen) {
        if (!entry.importable())
            continue;
        const OtpAccount& account = entry.account;
        const AuthCodeCategory category =
            byLabel.value(labelKey(entry.group), AuthCodeCategory::defaultCategory());
        // Ids from the clock, one apart; the controller renews any that is taken.
        const AuthCode record(QString::number(now + codes.size()),
                              AccountName::compose(account.name, account.issuer), account.secret,
                              QString(), DateTime::fromMillisecondsLocal(now), newAccountColor, 0,
                              category, std::nullopt, std::nullopt, account.parameters);
        codes.append(record.withCodeAt(now));
    }
    // When no entry could be imported, nothing reaches the account list and the returned count is
    // 0.
    if (!codes.isEmpty())
        _codes.addCodes(codes);
    log(QStringLiteral("Added %1 accounts from the export, %2 new categories")
            .arg(codes.size())
            .arg(newLabels.size()));
    return static_cast<int>(codes.size());
}
