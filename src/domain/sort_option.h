#pragma once

// Orders of the account list.
enum class SortOption {
    manual,
    alphabetical,
    recent,
};
