/*
 * Keeps the decoded custom categories in a static hash keyed by id text, beside a static default
 * label and an initialised flag. rebuild clears the hash and refills it from JSON array text.
 * reset returns all three to their start values. entry and size only read the hash.
 */
#include "domain/category_registry.h"

#include "domain/format_error.h"

#include <QHash>

namespace {
// A function-local static is created on first use, so it does not depend on the order in which
// static objects across files are initialised.
QHash<QString, nlohmann::json>& categoryCache() {
    static QHash<QString, nlohmann::json> _categoryCache;
    return _categoryCache;
}

// The entries are copied recursively into the table, so a list nested without bound would exhaust
// the stack; the stored categories' own readers draw the line at the same depth.
constexpr int maxDepth = 256;

nlohmann::json decode(const QString& text) {
    bool tooDeep = false;
    nlohmann::json decoded;
    try {
        decoded = nlohmann::json::parse(
            text.toStdString(),
            [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
                // The flag is sticky: once any value sits deeper than maxDepth, every later value
                // is discarded too, and the text is refused after parsing.
                tooDeep = tooDeep || depth > maxDepth;
                return !tooDeep;
            });
    } catch (const nlohmann::json::parse_error& error) {
        // Parse errors surface as FormatError, so callers catch a single type.
        throw FormatError(QString::fromUtf8(error.what()));
    }
    if (tooDeep)
        throw FormatError(QStringLiteral("Stored custom categories are nested too deeply"));
    return decoded;
}

// A string id is keyed by its characters, and any other id by its compact JSON text. So the number
// 7 and the string "7" both give the key "7".
QString idText(const nlohmann::json& id) {
    if (id.is_string())
        return QString::fromStdString(id.get<std::string>());
    return QString::fromStdString(id.dump());
}
} // namespace

QString CategoryRegistry::_defaultLabel = QString::fromLatin1(fixedDefaultLabel);
bool CategoryRegistry::_initialised = false;

void CategoryRegistry::rebuild(const std::optional<QString>& defaultLabel,
                               const std::optional<QString>& customCategoriesJson) {
    // The table is cleared before anything can throw, so refused text leaves it empty rather than
    // holding the previous entries.
    categoryCache().clear();
    // The label is set before the JSON is read, so it stays updated even when the text is then
    // refused.
    if (defaultLabel)
        _defaultLabel = *defaultLabel;
    if (!customCategoriesJson)
        return;
    const auto decoded = decode(*customCategoriesJson);
    if (!decoded.is_array())
        throw FormatError(QStringLiteral("Stored custom categories are not a JSON array"));
    for (const auto& element : decoded) {
        // Elements that are not objects or lack an id are skipped. QHash::insert replaces, so of
        // two elements with the same id text the later one stays.
        if (element.is_object() && element.contains("id"))
            categoryCache().insert(idText(element.at("id")), element);
    }
}

void CategoryRegistry::reset() {
    categoryCache().clear();
    _defaultLabel = QString::fromLatin1(fixedDefaultLabel);
    _initialised = false;
}

int CategoryRegistry::size() {
    return static_cast<int>(categoryCache().size());
}

// The pointer points into the hash and dangles once the next rebuild or reset clears it.
const nlohmann::json* CategoryRegistry::entry(const QString& id) {
    const auto found = categoryCache().constFind(id);
    return found == categoryCache().cend() ? nullptr : &found.value();
}
