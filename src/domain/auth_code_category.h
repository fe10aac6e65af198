#pragma once

#include "domain/icon_glyph.h"

#include <QHashFunctions>
#include <QString>
#include <optional>

// The category as an account holds it: "default" or "custom_" + the custom category's id.
// Stored with the account as its id alone and resolved through the CategoryRegistry on reading.
class AuthCodeCategory {
public:
    AuthCodeCategory(QString id, QString label, IconGlyph icon,
                     std::optional<QString> customIconUrl = std::nullopt);

    static const QString defaultId;
    static const QString customPrefix;

    // The predefined category with its fixed label "Personal".
    [[nodiscard]] static AuthCodeCategory defaultCategory();
    [[nodiscard]] static AuthCodeCategory withLabel(const QString& label);
    [[nodiscard]] static AuthCodeCategory custom(const QString& id, const QString& label,
                                                 const IconGlyph& icon);
    // Resolves a stored identifier with the registry's current data; throws FormatError when
    // the registry entry's "label" or "customIconUrl" is present but not text.
    [[nodiscard]] static AuthCodeCategory fromJson(const QString& id);

    [[nodiscard]] QString toJson() const { return _id; }
    [[nodiscard]] const QString& id() const { return _id; }
    [[nodiscard]] const QString& label() const { return _label; }
    [[nodiscard]] const IconGlyph& icon() const { return _icon; }
    [[nodiscard]] const std::optional<QString>& customIconUrl() const { return _customIconUrl; }
    [[nodiscard]] bool isDefault() const { return _id == defaultId; }
    // "AuthCodeCategory(id: …, label: …)"
    [[nodiscard]] QString toString() const;

    friend bool operator==(const AuthCodeCategory& a, const AuthCodeCategory& b) {
        return a._id == b._id;
    }

private:
    QString _id;
    QString _label;
    IconGlyph _icon;
    std::optional<QString> _customIconUrl;
};

inline size_t qHash(const AuthCodeCategory& category, size_t seed = 0) {
    return qHash(category.id(), seed);
}
