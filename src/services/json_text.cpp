#include "services/json_text.h"

#include "domain/format_error.h"

#include <string>

nlohmann::ordered_json JsonText::parse(const QString& text) {
    using Json = nlohmann::ordered_json;
    const std::string utf8 = text.toStdString();
    const auto limitDepth = [](int depth, Json::parse_event_t, Json&) {
        if (depth > maxDepth)
            throw FormatError(QStringLiteral("JSON nested deeper than %1 levels").arg(maxDepth));
        return true;
    };
    try {
        return Json::parse(utf8, limitDepth);
    } catch (const Json::parse_error& error) {
        if (error.byte > utf8.size())
            throw FormatError(QStringLiteral("Unexpected end of input"));
        throw FormatError(QStringLiteral("Unexpected character at offset %1").arg(error.byte - 1));
    }
}

QString JsonText::text(const nlohmann::ordered_json& value) {
    return QString::fromStdString(value.is_string() ? value.get<std::string>() : value.dump());
}

QString JsonText::typeName(const nlohmann::ordered_json& value) {
    return QString::fromLatin1(value.type_name());
}
