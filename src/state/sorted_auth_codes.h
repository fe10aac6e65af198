/*
 * Caches the controller's list sorted by the current option; a change in either source invalidates
 * it, and value() recomputes it on demand.
 */
#pragma once

#include "domain/auth_code.h"
#include "state/derived_value.h"

#include <QList>

class AuthCodesController;
class SortOptionState;

// The account list in the chosen order.
class SortedAuthCodes : public DerivedValue {
    Q_OBJECT
public:
    SortedAuthCodes(const AuthCodesController& controller, const SortOptionState& sortOption,
                    QObject* parent = nullptr);

    [[nodiscard]] const QList<AuthCode>& value() const;

protected:
    bool recompute() override;

private:
    const AuthCodesController& _controller;
    const SortOptionState& _sortOption;
    // Replaced on each recompute, even when equal.
    QList<AuthCode> _value;
};
