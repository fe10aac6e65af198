#pragma once

#include "domain/auth_code.h"

#include <QList>

// What an import decides about the accounts read from a backup, apart from where they go.
struct ImportedCodes {
    // How many of the accounts belong to a category other than the predefined one.
    [[nodiscard]] static qsizetype outsideDefault(const QList<AuthCode>& codes);
    // The accounts with every one outside the predefined category moved into `category`; those
    // in the predefined category stay as they are.
    [[nodiscard]] static QList<AuthCode> assignCategory(const QList<AuthCode>& codes,
                                                        const AuthCodeCategory& category);
};
