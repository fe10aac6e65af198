#pragma once

#include <QString>
#include <nlohmann/json.hpp>

// Reading and writing the JSON that backups and the stored categories hold, without ever quoting
// it in an error: the parser's own messages quote the text around a fault, which may be decrypted
// backup content.
class JsonText {
public:
    // Far deeper than any backup or stored category list: values nested beyond it would later be
    // copied and written out recursively, and a crafted file could exhaust the stack.
    static constexpr int maxDepth = 256;

    // Member order is kept. Throws FormatError naming only the position of a fault.
    [[nodiscard]] static nlohmann::ordered_json parse(const QString& text);
    // A string as itself, any other value as compact JSON.
    [[nodiscard]] static QString text(const nlohmann::ordered_json& value);
    // The JSON type's name ("object", "array", "number", …), for log lines.
    [[nodiscard]] static QString typeName(const nlohmann::ordered_json& value);
};
