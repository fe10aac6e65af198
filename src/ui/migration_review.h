#pragma once

#include "domain/clock.h"
#include "domain/foreign_entry.h"
#include "domain/migration_payload.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>

class AuthCodesController;

// The accounts of an export, as the review dialog lists them before anything is added: each with
// a check box, those this program cannot use or already has unchecked with the reason. What is
// chosen is added in one change to the account list, so one save covers the whole export. The
// accounts come from export links scanned part by part, or from another app's export file.
class MigrationReview : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The account intake makes the review")
    Q_PROPERTY(int chosenCount READ chosenCount NOTIFY chosenCountChanged)
    // "Parts 2 and 3 of 3 are missing: scan them too"; empty when the export is complete.
    Q_PROPERTY(QString missingParts READ missingParts NOTIFY partsChanged)

public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        IssuerRole,
        CheckedRole,
        AvailableRole,
        NoteRole,
        KindRole,
        GroupRole
    };
    Q_ENUM(Role)

    // Adds the chosen accounts; returns how many it added.
    using Adder = std::function<int(const QList<ForeignEntry>& chosen)>;

    MigrationReview(AuthCodesController& codes, Clock clock, QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] int chosenCount() const;
    [[nodiscard]] const QString& missingParts() const { return _missingParts; }
    [[nodiscard]] bool isEmpty() const { return _rows.isEmpty(); }

    // Adds the parts to those of the same export already listed (a part read twice counts once);
    // parts of another export start the list afresh. Throws OtpLinkError(mixedBatches) when the
    // parts given come from different exports, leaving the list as it was.
    void addParts(const QList<MigrationPayload>& parts);
    // The accounts of another app's export, in place of whatever was listed.
    void setEntries(const QList<ForeignEntry>& entries);
    Q_INVOKABLE void clear();
    // How addChosen() adds; by default into the predefined category, groups ignored.
    void setAdder(Adder adder) { _adder = std::move(adder); }

    // Unavailable rows stay unchecked.
    Q_INVOKABLE void setChecked(int row, bool checked);
    // Adds the checked accounts in one change and empties the list; returns how many.
    Q_INVOKABLE int addChosen();
    // Why the unchecked rows stay out, each reason once with its count ("Already added (2)"),
    // in the order they first appear.
    [[nodiscard]] QStringList skippedReasons() const;

    // "Part 2 of 3 is missing: scan it too", "Parts 2 and 3 of 3 are missing: scan them too";
    // indexes from 0, shown from 1.
    [[nodiscard]] static QString missingPartsText(const QList<int>& missing, int batchSize);

signals:
    void chosenCountChanged();
    void partsChanged();

private:
    struct Row {
        ForeignEntry entry = {};
        bool checked = false;
        bool available = false;
        QString note = {};
    };

    void _rebuild();

    AuthCodesController& _codes;
    Clock _clock;
    QList<MigrationPayload> _parts;
    QList<ForeignEntry> _foreign;
    Adder _adder;
    QList<Row> _rows;
    QString _missingParts;
};
