/*
 * Turns a parsed Bitwarden JSON export into foreign entries. An export flagged as encrypted is
 * refused first. Folder ids are then mapped to names, and each item with a login object goes to
 * BitwardenLogin with its folder's name. Items without a login are skipped, and an item that is
 * not an object makes the whole file damaged.
 */
#include "services/bitwarden_json_export.h"

#include "services/bitwarden_login.h"
#include "services/export_json.h"
#include "services/foreign_import_error.h"

#include <QHash>

namespace {
using Json = nlohmann::ordered_json;
constexpr ExportFormat format = ExportFormat::bitwardenJson;
} // namespace

ForeignExport BitwardenJsonExport::read(const DetectedExport& file) {
    const Json* sealed = ExportJson::member(file.json, "encrypted");
    // Only a true boolean refuses the file; a missing flag, false, or a value of another type goes
    // on to read the items.
    if (sealed && sealed->is_boolean() && sealed->get<bool>())
        throw ForeignImportError(ForeignImportError::Kind::unsupported,
                                 QStringLiteral("Encrypted Bitwarden exports cannot be read: "
                                                "export the vault again as unencrypted JSON"));
    const Json& root = file.json;
    QHash<QString, QString> folderNames;
    // Folders are optional: without an array, every folder name looks up as empty. A duplicate id
    // keeps the name inserted last.
    if (const Json* folders = ExportJson::member(root, "folders"); folders && folders->is_array()) {
        for (const Json& folder : *folders)
            folderNames.insert(ExportJson::textOr(folder, "id"),
                               ExportJson::textOr(folder, "name"));
    }
    ForeignExport result{.format = format};
    for (const Json& item :
         ExportJson::array(root, "items", format, QStringLiteral("its item list"))) {
        if (!item.is_object())
            throw ForeignImportError::damaged(format,
                                              QStringLiteral("an item is not a JSON object"));
        const Json* login = ExportJson::member(item, "login");
        if (!login || !login->is_object())
            continue;
        // An absent or unknown folderId yields an empty folder name, since QHash::value returns a
        // default string.
        if (std::optional<ForeignEntry> entry = BitwardenLogin::entry(
                ExportJson::textOr(item, "name"), ExportJson::textOr(*login, "username"),
                ExportJson::textOr(*login, "totp"),
                folderNames.value(ExportJson::textOr(item, "folderId")))) {
            result.entries.append(*entry);
        }
    }
    return result;
}
