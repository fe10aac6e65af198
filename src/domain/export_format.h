#pragma once

#include <QString>

// The files the import from another app recognises, by what they hold rather than their name.
enum class ExportFormat {
    tamselBackup,
    otpauthList,
    aegis,
    twoFas,
    andOtp,
    bitwardenJson,
    bitwardenCsv,
    freeOtpPlus,
    proton,
};

// How messages and the review name the app a file comes from.
[[nodiscard]] QString exportFormatName(ExportFormat format);
