#pragma once

#include "domain/sort_option.h"

#include <QObject>

// The order the user chose for the account list; manual at every start, never stored.
class SortOptionState : public QObject {
    Q_OBJECT
    Q_PROPERTY(SortOptions::SortOption value READ value WRITE set NOTIFY changed)
public:
    using QObject::QObject;

    [[nodiscard]] SortOption value() const { return _value; }
    void set(SortOption value);

signals:
    void changed();

private:
    SortOption _value = SortOption::Manual;
};
