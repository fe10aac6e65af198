#pragma once

#include "domain/auth_code.h"

#include <QList>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

// What a backup file holds, as read and before anything of it is stored.
struct BackupContents {
    // The accounts in file order; records that could not be read are left out, and so are
    // those whose secret is not valid Base32, counted in invalidSecrets.
    QList<AuthCode> codes;
    int invalidSecrets = 0;
    // The file's custom categories in file order, each a JSON object with an "id", kept as the
    // file has them; none when the file holds no category list (as files of the legacy form do).
    std::optional<std::vector<nlohmann::ordered_json>> categories;
    // The label the file's list gives the predefined category; none when it gives none or an
    // empty one.
    std::optional<QString> defaultLabel;
};
