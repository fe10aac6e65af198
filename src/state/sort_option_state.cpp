/*
 * Stores the chosen order, emitting changed only when the option differs.
 */
#include "state/sort_option_state.h"

void SortOptionState::set(SortOption value) {
    if (value == _value)
        return;
    _value = value;
    emit changed();
}
