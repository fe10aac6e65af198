/*
 * Stores the filter category and emits changed only when it differs.
 */
#include "state/selected_category_state.h"

void SelectedCategoryState::set(const std::optional<Category>& value) {
    if (value == _value)
        return;
    _value = value;
    emit changed();
}
