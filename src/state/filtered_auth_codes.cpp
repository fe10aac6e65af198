/*
 * Recomputes lazily from the sorted list and the selected category. It becomes stale as soon as
 * the sorted list is invalidated or the selection changes.
 */
#include "state/filtered_auth_codes.h"

#include "domain/category_filter.h"
#include "state/selected_category_state.h"
#include "state/sorted_auth_codes.h"

FilteredAuthCodes::FilteredAuthCodes(const SortedAuthCodes& sorted,
                                     const SelectedCategoryState& selected, QObject* parent)
    : DerivedValue(parent)
    , _sorted(sorted)
    , _selected(selected) {
    connect(&sorted, &SortedAuthCodes::invalidated, this, &FilteredAuthCodes::invalidate);
    connect(&selected, &SelectedCategoryState::changed, this, &FilteredAuthCodes::invalidate);
}

const QList<AuthCode>& FilteredAuthCodes::value() const {
    ensureFresh();
    return _value;
}

bool FilteredAuthCodes::recompute() {
    QList<AuthCode> filtered = CategoryFilter::filtered(_sorted.value(), _selected.value());
    // Taken even when equal: unfiltered, this stays the sorted list itself, not an older copy.
    const bool differs = filtered != _value;
    _value = std::move(filtered);
    return differs;
}
