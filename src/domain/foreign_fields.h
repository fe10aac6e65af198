#pragma once

#include <QString>
#include <optional>

// One account as another app's export spells it, before anything is checked. Members the source
// leaves out stay empty; the defaults apply to them.
struct ForeignFields {
    // The kind in the source's spelling ("totp", "TOTP", "Steam", …); empty means time-based.
    QString type = {};
    QString name = {};
    QString issuer = {};
    // Base32 as the source has it; none when the source has no secret at all.
    std::optional<QString> secret = {};
    std::optional<QString> algorithm = {};
    std::optional<qint64> digits = {};
    std::optional<qint64> period = {};
    // The source's group, tag or folder; empty for none.
    QString group = {};
};
