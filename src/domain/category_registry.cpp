#include "domain/category_registry.h"

#include "domain/format_error.h"

#include <QHash>

namespace {
QHash<QString, nlohmann::json>& categoryCache() {
    static QHash<QString, nlohmann::json> _categoryCache;
    return _categoryCache;
}

nlohmann::json decode(const QString& text) {
    try {
        return nlohmann::json::parse(text.toStdString());
    } catch (const nlohmann::json::parse_error& error) {
        throw FormatError(QString::fromUtf8(error.what()));
    }
}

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
    categoryCache().clear();
    if (defaultLabel)
        _defaultLabel = *defaultLabel;
    if (!customCategoriesJson)
        return;
    const auto decoded = decode(*customCategoriesJson);
    if (!decoded.is_array())
        throw FormatError(QStringLiteral("Stored custom categories are not a JSON array"));
    for (const auto& element : decoded) {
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

const nlohmann::json* CategoryRegistry::entry(const QString& id) {
    const auto found = categoryCache().constFind(id);
    return found == categoryCache().cend() ? nullptr : &found.value();
}
