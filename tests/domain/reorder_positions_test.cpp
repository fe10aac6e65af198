/*
 * Checks ReorderPositions::inWholeList, which turns a move made in a filtered view into old and
 * new positions in the whole account list. Each row builds accounts from space-separated ids and
 * treats those starting with "a" as the visible ones. It applies any returned move with afterMove
 * and compares the resulting id order. A row whose expected order equals the input must get no
 * move at all.
 */
#include "domain/reorder_positions.h"
#include "test_accounts.h"

#include <QTest>

using TestAccounts::accounts;
using TestAccounts::idsOf;

namespace {
// The list after a move as the controller carries it out, newIndex counted before the removal.
QStringList afterMove(QStringList ids, ReorderPositions move) {
    // The item is removed first. When it moves down, the insert point counted before the removal
    // drops by one. For example, "a1 b1 a2" with old 0 and new 2 takes a1, leaving "b1 a2", then
    // inserts at 1 to give "b1 a1 a2".
    const QString moved = ids.takeAt(move.oldIndex);
    ids.insert(move.oldIndex < move.newIndex ? move.newIndex - 1 : move.newIndex, moved);
    return ids;
}

// Keeps the matching codes in their original order, which is how the visible indices are counted.
QList<AuthCode> only(const QList<AuthCode>& codes, QChar prefix) {
    QList<AuthCode> kept;
    for (const AuthCode& code : codes) {
        if (code.id().startsWith(prefix))
            kept.append(code);
    }
    return kept;
}
} // namespace

class ReorderPositionsTest : public QObject {
    Q_OBJECT

private slots:
    void aMoveInOneCategoryKeepsEveryOtherAccountInPlace_data();
    void aMoveInOneCategoryKeepsEveryOtherAccountInPlace();
};

void ReorderPositionsTest::aMoveInOneCategoryKeepsEveryOtherAccountInPlace_data() {
    QTest::addColumn<QString>("whole");
    QTest::addColumn<int>("oldIndex");
    QTest::addColumn<int>("newIndex");
    QTest::addColumn<QString>("expected");

    // Visible are the accounts whose id starts with "a"; the others belong to other categories.
    const QString mixed = QStringLiteral("a1 b1 a2 b2 a3 b3");
    // The visible a1, a2, a3 sit at whole indices 0, 2 and 4. Visible new index 2 means just above
    // a3, so a1 lands right after a2 and every b stays where it was.
    QTest::newRow("first below second") << mixed << 0 << 2 << "b1 a2 a1 b2 a3 b3";
    QTest::newRow("first to the end") << mixed << 0 << 3 << "b1 a2 b2 a3 a1 b3";
    QTest::newRow("last to the top") << mixed << 2 << 0 << "a3 a1 b1 a2 b2 b3";
    QTest::newRow("last above the middle one") << mixed << 2 << 1 << "a1 b1 a3 a2 b2 b3";
    QTest::newRow("middle one down") << mixed << 1 << 3 << "a1 b1 b2 a3 a2 b3";
    QTest::newRow("dropped where it began") << mixed << 1 << 1 << mixed;
    // Because the new index is counted before removal, dropping at old + 1 puts the item back
    // where it was.
    QTest::newRow("dropped just below itself") << mixed << 1 << 2 << mixed;
    QTest::newRow("nothing else in the list") << "a1 a2 a3" << 0 << 2 << "a2 a1 a3";
    QTest::newRow("others at both ends") << "b1 a1 a2 b2" << 1 << 0 << "b1 a2 a1 b2";
    // There are three visible items, so old index 3 is outside the list. New index 3 (the end) is
    // allowed, as the "first to the end" row shows, while 4 is outside.
    QTest::newRow("old position outside") << mixed << 3 << 0 << mixed;
    QTest::newRow("new position outside") << mixed << 0 << 4 << mixed;
    QTest::newRow("negative position") << mixed << -1 << 0 << mixed;
}

void ReorderPositionsTest::aMoveInOneCategoryKeepsEveryOtherAccountInPlace() {
    QFETCH(QString, whole);
    QFETCH(int, oldIndex);
    QFETCH(int, newIndex);
    QFETCH(QString, expected);

    const QList<AuthCode> codes = accounts(whole.split(u' '));
    const std::optional<ReorderPositions> move =
        ReorderPositions::inWholeList(codes, only(codes, u'a'), {oldIndex, newIndex});

    const QStringList result = move ? afterMove(idsOf(codes), *move) : idsOf(codes);
    QCOMPARE(result.join(u' '), expected);
    // A move is returned exactly when the order changes, so drops that change nothing give an
    // empty optional.
    QCOMPARE(move.has_value(), expected != whole);
}

QTEST_APPLESS_MAIN(ReorderPositionsTest)

#include "reorder_positions_test.moc"
