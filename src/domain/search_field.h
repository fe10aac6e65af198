#pragma once

// What the account search compares: the name, the current code, or either.
enum class SearchField {
    name,
    code,
    all,
};
