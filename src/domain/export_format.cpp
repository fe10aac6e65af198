/*
 * Maps each ExportFormat to the app name shown to the user.
 */
#include "domain/export_format.h"

QString exportFormatName(ExportFormat format) {
    // There is no default case, so compilers can warn about an enumerator left without a name. The
    // return after the switch only serves values outside the enumerators, such as a cast integer.
    switch (format) {
    case ExportFormat::tamselBackup:
        return QStringLiteral("Tamsel backup");
    case ExportFormat::otpauthList:
        return QStringLiteral("otpauth link list");
    case ExportFormat::aegis:
        return QStringLiteral("Aegis");
    case ExportFormat::twoFas:
        return QStringLiteral("2FAS");
    case ExportFormat::andOtp:
        return QStringLiteral("andOTP");
    case ExportFormat::bitwardenJson:
        return QStringLiteral("Bitwarden JSON");
    case ExportFormat::bitwardenCsv:
        return QStringLiteral("Bitwarden CSV");
    case ExportFormat::freeOtpPlus:
        return QStringLiteral("FreeOTP+");
    case ExportFormat::proton:
        return QStringLiteral("Proton Authenticator");
    }
    return QStringLiteral("unknown");
}
