/*
 * Checks SyncLedger, which keeps one record per account id with the time its content last changed.
 * observe takes the current items and a time in milliseconds, stamps only the ids whose content
 * fingerprint differs, and reports whether anything changed. Accounts that vanish become deletion
 * markers, which are dropped once markerLifetimeMs has passed. records lists what the ledger
 * holds, and toJson and fromJson carry it across storage. describe prints each record relative to
 * start so the expected lists stay short.
 */
#include "domain/sync_ledger.h"

#include <QTest>

namespace {

using Json = nlohmann::ordered_json;

// A fixed base time, so describe can print seconds after it.
constexpr qint64 start = 1'780'000'000'000;
constexpr qint64 day = 24LL * 60 * 60 * 1000;

SyncLedger::Items items(std::initializer_list<std::pair<const char*, const char*>> entries) {
    SyncLedger::Items list;
    for (const auto& [id, name] : entries)
        list.append({QString::fromLatin1(id), Json{{"id", id}, {"name", name}}});
    return list;
}

// "id@time" for each record, markers as "id@time deleted", in the ledger's order.
QStringList describe(const QList<SyncRecord>& records) {
    QStringList out;
    for (const SyncRecord& record : records) {
        // The time is printed as whole seconds after start, so a change at start + 7000 ms shows
        // as "@7".
        out.append(QStringLiteral("%1@%2%3")
                       .arg(record.id)
                       .arg((record.modifiedAt - start) / 1000)
                       .arg(record.isDeleted() ? QStringLiteral(" deleted") : QString()));
    }
    return out;
}

} // namespace

class SyncLedgerTest : public QObject {
    Q_OBJECT

private slots:
    void stampsOnlyWhatChanged();
    void forgetsMarkersAfterTheirLifetime();
    void aDeletedAccountThatComesBackIsNewAgain();
    void fingerprintIgnoresMemberOrder();
    void survivesItsStoredForm();
};

// The first observe records everything. The same content 5 s later returns false and keeps the old
// stamp. A new name at +7 s restamps only "1". Dropping "2" at +9 s leaves a marker stamped with
// the time of removal.
void SyncLedgerTest::stampsOnlyWhatChanged() {
    SyncLedger ledger;
    QVERIFY(ledger.observe(items({{"1", "Mail"}, {"2", "Bank"}}), start));
    QVERIFY(!ledger.observe(items({{"1", "Mail"}, {"2", "Bank"}}), start + 5000));
    QVERIFY(ledger.observe(items({{"1", "Work"}, {"2", "Bank"}}), start + 7000));
    QVERIFY(ledger.observe(items({{"1", "Work"}}), start + 9000));
    QCOMPARE(describe(ledger.records(items({{"1", "Work"}}))), QStringList({"1@7", "2@9 deleted"}));
}

// The marker is made at +1 s. At exactly its lifetime later it is still kept and nothing changes.
// One millisecond past that it is dropped, and observe reports the change.
void SyncLedgerTest::forgetsMarkersAfterTheirLifetime() {
    SyncLedger ledger;
    ledger.observe(items({{"1", "Mail"}, {"2", "Bank"}}), start);
    ledger.observe(items({{"1", "Mail"}}), start + 1000);
    QVERIFY(!ledger.observe(items({{"1", "Mail"}}), start + 1000 + SyncLedger::markerLifetimeMs));
    QCOMPARE(ledger.records(items({{"1", "Mail"}})).size(), 2);
    QVERIFY(ledger.observe(items({{"1", "Mail"}}), start + 1001 + SyncLedger::markerLifetimeMs));
    QCOMPARE(describe(ledger.records(items({{"1", "Mail"}}))), QStringList({"1@0"}));
}

// The account is deleted at +1 s and returns two days later. Its stamp is the return time, not the
// original start.
void SyncLedgerTest::aDeletedAccountThatComesBackIsNewAgain() {
    SyncLedger ledger;
    ledger.observe(items({{"1", "Mail"}}), start);
    ledger.observe({}, start + 1000);
    ledger.observe(items({{"1", "Mail"}}), start + 2 * day);
    QCOMPARE(describe(ledger.records(items({{"1", "Mail"}}))),
             QStringList({QStringLiteral("1@%1").arg(2 * day / 1000)}));
}

// ordered_json keeps members in insertion order, yet both orders give the same fingerprint.
// Dropping a member changes it.
void SyncLedgerTest::fingerprintIgnoresMemberOrder() {
    const Json one{{"id", "1"}, {"name", "Mail"}};
    const Json other{{"name", "Mail"}, {"id", "1"}};
    QCOMPARE(SyncLedger::fingerprint(one), SyncLedger::fingerprint(other));
    QVERIFY(SyncLedger::fingerprint(one) != SyncLedger::fingerprint(Json{{"id", "1"}}));
}

void SyncLedgerTest::survivesItsStoredForm() {
    SyncLedger ledger;
    ledger.observe(items({{"1", "Mail"}, {"2", "Bank"}}), start);
    ledger.observe(items({{"1", "Mail"}}), start + 3000);
    Json stored = ledger.toJson();
    // Stored entries that are not objects, or whose id is not text, are dropped on reading rather
    // than failing the whole ledger.
    stored.push_back({{"id", 7}});           // not text: left out
    stored.push_back("not an entry at all"); // left out
    SyncLedger read = SyncLedger::fromJson(stored);
    QCOMPARE(describe(read.records(items({{"1", "Mail"}}))),
             describe(ledger.records(items({{"1", "Mail"}}))));
    // Read back, it still knows the content: nothing is stamped anew.
    QVERIFY(!read.observe(items({{"1", "Mail"}}), start + 9000));
    // Input that is not an array gives an empty ledger.
    QCOMPARE(SyncLedger::fromJson(Json("garbage")).records({}).size(), 0);
}

QTEST_GUILESS_MAIN(SyncLedgerTest)
#include "sync_ledger_test.moc"
