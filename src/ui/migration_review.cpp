/*
 * Lists the accounts of a migration export for review and adds the ones the user keeps. Scanned
 * parts (addParts) or another app's entries (setEntries) are stored as sources, and every change
 * to them runs _rebuild, which turns the sources into rows, checks or flags each row and works out
 * the missing-parts text. setChecked changes single rows, and addChosen passes the checked entries
 * to the adder and then clears everything. Only the constructor's default adder writes to the
 * account controller, and it does so in one addCodes call.
 */
#include "ui/migration_review.h"

#include "domain/account_name.h"
#include "domain/auth_code.h"
#include "domain/secret_owner.h"
#include "state/auth_codes_controller.h"

#include <QCoreApplication>
#include <QSet>
#include <algorithm>

namespace {
// The colour a new account gets in the add form.
constexpr quint32 newAccountColor = 0xFF1E88E5;

// Turns one exported entry into a review entry. A HOTP entry gets the HOTP message in place of any
// problem text the export carried. Any other entry that cannot be imported keeps the export's own
// problem and becomes kind other.
ForeignEntry fromMigration(const MigrationEntry& exported) {
    ForeignEntry entry{.account = exported.account, .problem = exported.problem};
    if (exported.kind == MigrationEntry::Kind::hotp) {
        entry.kind = ForeignEntry::Kind::hotp;
        entry.problem =
            QCoreApplication::translate("MigrationReview", "HOTP accounts are not supported");
    } else if (!exported.importable()) {
        entry.kind = ForeignEntry::Kind::other;
    }
    return entry;
}
} // namespace

MigrationReview::MigrationReview(AuthCodesController& codes, Clock clock, QObject* parent)
    : QAbstractListModel(parent)
    , _codes(codes)
    , _clock(std::move(clock)) {
    // The default adder gives every record the same creation time. With now = 5000 and three
    // entries, the ids are "5000", "5001" and "5002", taken from the count of records built so
    // far.
    _adder = [this](const QList<ForeignEntry>& chosen) {
        const qint64 now = _clock();
        QList<AuthCode> records;
        for (const ForeignEntry& entry : chosen) {
            const OtpAccount& account = entry.account;
            // Ids from the clock, one apart; the controller renews any that is taken.
            const AuthCode record(QString::number(now + records.size()),
                                  AccountName::compose(account.name, account.issuer),
                                  account.secret, QString(), DateTime::fromMillisecondsLocal(now),
                                  newAccountColor, 0, AuthCodeCategory::defaultCategory(),
                                  std::nullopt, std::nullopt, account.parameters);
            records.append(record.withCodeAt(now));
        }
        // The whole batch goes to the controller in one call, so one change covers it; an empty
        // batch makes no call and returns 0.
        if (!records.isEmpty())
            _codes.addCodes(records);
        return static_cast<int>(records.size());
    };
}

int MigrationReview::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(_rows.size());
}

QVariant MigrationReview::data(const QModelIndex& index, int role) const {
    // Rejects indexes from another model, indexes out of range and child indexes before _rows is
    // read.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& row = _rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return row.entry.account.name;
    case IssuerRole:
        return row.entry.account.issuer;
    case CheckedRole:
        return row.checked;
    case AvailableRole:
        return row.available;
    case NoteRole:
        return row.note;
    case KindRole:
        return ForeignEntry::kindName(row.entry.kind);
    case GroupRole:
        return row.entry.group;
    default:
        return {};
    }
}

QHash<int, QByteArray> MigrationReview::roleNames() const {
    // These are the names QML reads; CheckedRole appears there as "chosen".
    return {{NameRole, "name"},           {IssuerRole, "issuer"}, {CheckedRole, "chosen"},
            {AvailableRole, "available"}, {NoteRole, "note"},     {KindRole, "kind"},
            {GroupRole, "group"}};
}

int MigrationReview::chosenCount() const {
    return static_cast<int>(
        std::ranges::count_if(_rows, [](const Row& row) { return row.checked; }));
}

void MigrationReview::addParts(const QList<MigrationPayload>& parts) {
    if (parts.isEmpty())
        return;
    // Checked first, so a mixed set changes nothing.
    (void)MigrationPayload::missingBatchIndexes(parts);
    // Only the first part of each list is compared. A new list whose batch id or batch size
    // differs starts afresh and drops the parts read so far.
    const bool sameExport = !_parts.isEmpty() &&
                            _parts.constFirst().batchId == parts.constFirst().batchId &&
                            _parts.constFirst().batchSize == parts.constFirst().batchSize;
    QList<MigrationPayload> merged = sameExport ? _parts : QList<MigrationPayload>();
    for (const MigrationPayload& part : parts) {
        // A part is matched by its batch index, so a part read again keeps the copy read first.
        const bool known = std::ranges::any_of(merged, [&](const MigrationPayload& read) {
            return read.batchIndex == part.batchIndex;
        });
        if (!known)
            merged.append(part);
    }
    // Example: with parts 0 and 2 of a three-part export listed and parts [2, 1] given, the result
    // is [0, 2, 1], which sorts to [0, 1, 2]. No part is then missing.
    std::ranges::sort(merged, {}, &MigrationPayload::batchIndex);
    // Scanned parts replace the entries of any export file listed before.
    _foreign.clear();
    _parts = merged;
    _rebuild();
}

void MigrationReview::setEntries(const QList<ForeignEntry>& entries) {
    _parts.clear();
    _foreign = entries;
    _rebuild();
}

void MigrationReview::clear() {
    _parts.clear();
    _foreign.clear();
    _rebuild();
}

void MigrationReview::_rebuild() {
    const QList<AuthCode>& existing = _codes.state();
    QList<Row> rows;
    QSet<QString> listed;
    // File entries come first, then the entries of each part in batch-index order. This order sets
    // the row order and decides which of two equal secrets counts as the first.
    QList<ForeignEntry> entries = _foreign;
    for (const MigrationPayload& part : std::as_const(_parts)) {
        for (const MigrationEntry& entry : part.entries)
            entries.append(fromMigration(entry));
    }
    for (const ForeignEntry& entry : std::as_const(entries)) {
        Row row{.entry = entry};
        // Rows that cannot be imported stay unavailable and unchecked, so setChecked cannot tick
        // them. Their note is the entry's problem.
        if (!entry.importable()) {
            row.note = entry.problem;
        } else if (SecretOwner::find(existing, entry.account.secret) ||
                   listed.contains(SecretOwner::canonical(entry.account.secret))) {
            // Shown, since the user may want it twice, but not chosen unless asked for.
            row.available = true;
            row.note = tr("Already added");
        } else {
            row.available = true;
            row.checked = true;
        }
        // Only importable secrets are recorded. A later row with the same canonical secret in the
        // same export is then noted "Already added" even if the account list does not hold it.
        if (entry.importable())
            listed.insert(SecretOwner::canonical(entry.account.secret));
        rows.append(row);
    }
    beginResetModel();
    _rows = rows;
    endResetModel();

    // With no parts listed, for example after setEntries or clear, the text is empty.
    QString missing;
    if (!_parts.isEmpty()) {
        missing = missingPartsText(MigrationPayload::missingBatchIndexes(_parts),
                                   _parts.constFirst().batchSize);
    }
    // partsChanged fires only when the text changes, but the chosen count is announced after every
    // rebuild because the rows were all replaced.
    if (missing != _missingParts) {
        _missingParts = missing;
        emit partsChanged();
    }
    emit chosenCountChanged();
}

void MigrationReview::setChecked(int row, bool checked) {
    if (row < 0 || row >= _rows.size())
        return;
    Row& entry = _rows[row];
    // A row that is not available is always kept unchecked. No signal is sent when the value does
    // not change.
    const bool value = checked && entry.available;
    if (value == entry.checked)
        return;
    entry.checked = value;
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed, {CheckedRole});
    emit chosenCountChanged();
}

int MigrationReview::addChosen() {
    QList<ForeignEntry> chosen;
    for (const Row& row : std::as_const(_rows)) {
        if (row.checked)
            chosen.append(row.entry);
    }
    // clear() runs even when nothing was chosen or added, so the review always ends empty.
    const int added = chosen.isEmpty() ? 0 : _adder(chosen);
    clear();
    return added;
}

QStringList MigrationReview::skippedReasons() const {
    QStringList reasons;
    QHash<QString, int> counts;
    for (const Row& row : std::as_const(_rows)) {
        if (row.checked)
            continue;
        // An unchecked row with no note is one the user unticked. Example: notes "Already added",
        // "" and "Already added" on unchecked rows give ["Already added (2)", "Left unchecked
        // (1)"].
        const QString reason = row.note.isEmpty() ? tr("Left unchecked") : row.note;
        if (!counts.contains(reason))
            reasons.append(reason);
        ++counts[reason];
    }
    for (QString& reason : reasons)
        reason += QStringLiteral(" (%1)").arg(counts.value(reason));
    return reasons;
}

QString MigrationReview::missingPartsText(const QList<int>& missing, int batchSize) {
    if (missing.isEmpty())
        return {};
    if (missing.size() == 1) {
        return tr("Part %1 of %2 is missing: scan it too")
            .arg(missing.constFirst() + 1)
            .arg(batchSize);
    }
    // Indexes count from 0 but are shown from 1. Example: missing [0, 1, 3] of 5 gives "Parts 1, 2
    // and 4 of 5 are missing: scan them too".
    QStringList numbers;
    for (const int index : missing)
        numbers.append(QString::number(index + 1));
    const QString last = numbers.takeLast();
    return tr("Parts %1 and %2 of %3 are missing: scan them too")
        .arg(numbers.join(QStringLiteral(", ")), last)
        .arg(batchSize);
}
