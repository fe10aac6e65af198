/*
 * Turns a Proton Authenticator export into a ForeignExport. Every element of "entries" must carry
 * an object under "content". Entries of any kind but totp keep only their kind and name, and the
 * others are built from their link.
 */
#include "services/proton_export.h"

#include "services/export_json.h"
#include "services/foreign_import_error.h"

namespace {
using Json = nlohmann::ordered_json;
constexpr ExportFormat format = ExportFormat::proton;
} // namespace

ForeignExport ProtonExport::read(const DetectedExport& file) {
    ForeignExport result{.format = format};
    for (const Json& entry :
         ExportJson::array(file.json, "entries", format, QStringLiteral("its entry list"))) {
        const Json* content = ExportJson::member(entry, "content");
        if (!content || !content->is_object())
            throw ForeignImportError::damaged(format, QStringLiteral("an entry has no content"));
        const QString type = ExportJson::textOr(*content, "entry_type");
        const QString name = ExportJson::textOr(*content, "name");
        // A missing or empty entry_type counts as totp, and the kind is matched regardless of
        // case.
        if (type.compare(QLatin1String("totp"), Qt::CaseInsensitive) != 0 && !type.isEmpty()) {
            // Only the kind and the name: the link of an account that is not taken is not read.
            result.entries.append(ForeignEntry::fromFields({.type = type, .name = name}));
            continue;
        }
        // The name taken from the link wins; the entry's own name fills in only when the link
        // gives none.
        ForeignEntry account = ForeignEntry::fromLink(ExportJson::textOr(*content, "uri"));
        if (account.account.name.isEmpty())
            account.account.name = name;
        result.entries.append(account);
    }
    return result;
}
