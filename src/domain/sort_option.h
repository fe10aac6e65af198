#pragma once

#include <QObject>

// A gadget, not a namespace, so that QML can take the enum over as it is.
struct SortOptions {
    Q_GADGET

public:
    // Orders of the account list.
    enum class SortOption {
        Manual,
        Alphabetical,
        Recent,
    };
    Q_ENUM(SortOption)
};

using SortOption = SortOptions::SortOption;
