/*
 * invalidate() marks the value stale, announcing invalidated() once per stale period, and queues a
 * single refresh. The refresh recomputes and emits changed() only when a computation after the
 * first found a difference.
 */
#include "state/derived_value.h"

#include <utility>

void DerivedValue::invalidate() {
    if (!_dirty) {
        _dirty = true;
        emit invalidated();
    }
    if (_refreshScheduled)
        return;
    _refreshScheduled = true;
    QMetaObject::invokeMethod(this, &DerivedValue::_refresh, Qt::QueuedConnection);
}

void DerivedValue::ensureFresh() const {
    // Recomputing a stale cache does not change the value a reader observes.
    auto* self = const_cast<DerivedValue*>(this);
    if (!self->_dirty)
        return;
    self->_dirty = false;
    if (self->recompute() && self->_computed)
        self->_unannouncedChange = true;
    self->_computed = true;
}

void DerivedValue::_refresh() {
    _refreshScheduled = false;
    ensureFresh();
    if (std::exchange(_unannouncedChange, false))
        emit changed();
}
