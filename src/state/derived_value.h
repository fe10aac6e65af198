#pragma once

#include <QObject>

// A value computed from other state. When an input changes it is recomputed on the next read,
// or at the latest once at the end of the event-loop turn, and observers are notified only when
// the result differs. Many input changes in one turn cost one recomputation.
class DerivedValue : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // The value differs from the one last announced.
    void changed();
    // An input changed; derived values built on this one mark themselves stale at once, so a
    // read in the same turn is never stale.
    void invalidated();

protected:
    // Call from an input's change signal, or from an input derived value's invalidated().
    void invalidate();
    // Recomputes if an input changed since the last computation.
    void ensureFresh() const;
    // Stores the new result and tells whether it differs from the previous one.
    virtual bool recompute() = 0;

private:
    void _refresh();

    bool _dirty = true;
    // The first result is what every observer reads first, so it is nothing to announce.
    bool _computed = false;
    bool _refreshScheduled = false;
    bool _unannouncedChange = false;
};
