/*
 * Exposes the filtered list through value(), which brings it up to date before returning. The
 * DerivedValue base drives recompute() after an input invalidates the list.
 */
#pragma once

#include "domain/auth_code.h"
#include "state/derived_value.h"

#include <QList>

class SelectedCategoryState;
class SortedAuthCodes;

// The sorted account list, narrowed to the selected category.
class FilteredAuthCodes : public DerivedValue {
    Q_OBJECT
public:
    FilteredAuthCodes(const SortedAuthCodes& sorted, const SelectedCategoryState& selected,
                      QObject* parent = nullptr);

    [[nodiscard]] const QList<AuthCode>& value() const;

protected:
    bool recompute() override;

private:
    const SortedAuthCodes& _sorted;
    const SelectedCategoryState& _selected;
    QList<AuthCode> _value;
};
