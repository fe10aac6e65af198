#pragma once

#include "domain/auth_code.h"

#include <QList>
#include <optional>

// A drag-and-drop move as a reorderable list reports it: the card's position, and the position
// it is dropped at counted before the card was taken out (moving the first card below the
// second is 0 -> 2).
struct ReorderPositions {
    int oldIndex = 0;
    int newIndex = 0;

    friend bool operator==(const ReorderPositions&, const ReorderPositions&) = default;

    // The same move in the whole list when the user dragged in a part of it (one category): the
    // card lands right after the visible account it was dropped below, or right before the one it
    // was dropped above, and no other account moves. None when the move changes nothing or its
    // positions are outside the visible list.
    [[nodiscard]] static std::optional<ReorderPositions> inWholeList(const QList<AuthCode>& whole,
                                                                     const QList<AuthCode>& visible,
                                                                     ReorderPositions move);
};
