#pragma once

#include "domain/auth_code_category.h"
#include "domain/auth_code_icon.h"
#include "domain/date_time.h"
#include "domain/otp_parameters.h"

#include <QString>
#include <optional>

// The fields to replace in AuthCode::copyWith; a field left empty keeps its value. The id is not
// here because it never changes.
struct AuthCodeChanges {
    std::optional<QString> name = std::nullopt;
    std::optional<QString> secret = std::nullopt;
    std::optional<QString> currentCode = std::nullopt;
    std::optional<DateTime> validUntil = std::nullopt;
    std::optional<quint32> color = std::nullopt;
    std::optional<qint64> sortOrder = std::nullopt;
    std::optional<AuthCodeCategory> category = std::nullopt;
    // For the two optional fields an empty outer value keeps the old value and an empty inner
    // value clears it: use cleared<T>() for the latter, as `= std::nullopt` would mean "keep".
    std::optional<std::optional<QString>> customIconUrl = std::nullopt;
    std::optional<std::optional<AuthCodeIcon>> predefinedIcon = std::nullopt;
    std::optional<OtpParameters> parameters = std::nullopt;

    template <typename T>
    [[nodiscard]] static constexpr std::optional<std::optional<T>> cleared() {
        return std::optional<std::optional<T>>(std::in_place);
    }
};
