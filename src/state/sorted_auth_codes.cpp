#include "state/sorted_auth_codes.h"

#include "domain/auth_code_sorter.h"
#include "state/auth_codes_controller.h"
#include "state/sort_option_state.h"

SortedAuthCodes::SortedAuthCodes(const AuthCodesController& controller,
                                 const SortOptionState& sortOption, QObject* parent)
    : DerivedValue(parent)
    , _controller(controller)
    , _sortOption(sortOption) {
    connect(&controller, &AuthCodesController::stateChanged, this, &SortedAuthCodes::invalidate);
    connect(&sortOption, &SortOptionState::changed, this, &SortedAuthCodes::invalidate);
}

const QList<AuthCode>& SortedAuthCodes::value() const {
    ensureFresh();
    return _value;
}

bool SortedAuthCodes::recompute() {
    QList<AuthCode> sorted = AuthCodeSorter::sorted(_controller.state(), _sortOption.value());
    // Taken even when equal, so that in manual order this stays the controller's own list
    // instead of keeping an older copy alive.
    const bool differs = sorted != _value;
    _value = std::move(sorted);
    return differs;
}
