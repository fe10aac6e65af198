/*
 * Carries a drag in a filtered view over to the whole list by finding cards by id. The whole-list
 * positions of the dragged card and its neighbour give the move in the same drop-position
 * convention the input uses.
 */
#include "domain/reorder_positions.h"

namespace {
qsizetype indexOfId(const QList<AuthCode>& codes, const QString& id) {
    for (qsizetype index = 0; index < codes.size(); ++index) {
        if (codes.at(index).id() == id)
            return index;
    }
    return -1;
}
} // namespace

std::optional<ReorderPositions> ReorderPositions::inWholeList(const QList<AuthCode>& whole,
                                                              const QList<AuthCode>& visible,
                                                              ReorderPositions move) {
    const auto count = static_cast<int>(visible.size());
    const bool inside =
        move.oldIndex >= 0 && move.oldIndex < count && move.newIndex >= 0 && move.newIndex <= count;
    // A drop at the card's own position or one past it leaves the card where it is.
    if (!inside || move.newIndex == move.oldIndex || move.newIndex == move.oldIndex + 1)
        return std::nullopt;
    const qsizetype from = indexOfId(whole, visible.at(move.oldIndex).id());
    const bool movingDown = move.newIndex > move.oldIndex;
    // With visible A,B,C inside whole A,X,B,Y,C, moving A from 0 to 2 (below B) finds B at 2, so
    // the result is 0 -> 3: A lands after B, and X and Y stay.
    const qsizetype anchor =
        indexOfId(whole, visible.at(movingDown ? move.newIndex - 1 : move.newIndex).id());
    if (from < 0 || anchor < 0)
        return std::nullopt;
    return ReorderPositions{static_cast<int>(from),
                            static_cast<int>(movingDown ? anchor + 1 : anchor)};
}
