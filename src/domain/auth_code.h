#pragma once

#include "domain/auth_code_category.h"
#include "domain/auth_code_changes.h"
#include "domain/auth_code_icon.h"
#include "domain/date_time.h"
#include "domain/otp_parameters.h"

#include <QSharedData>
#include <QSharedDataPointer>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// One two-factor account together with the last code computed for it. Immutable: every change
// makes a new record. The fields are implicitly shared, so copying a record only bumps a count;
// the code and its expiry are kept beside them, so a new code shares everything the user entered.
class AuthCode {
public:
    // Throws InvalidArgumentError for parameters out of range: such a record could be written
    // but never read back.
    AuthCode(QString id, QString name, QString secret, QString currentCode, DateTime validUntil,
             quint32 color, qint64 sortOrder, AuthCodeCategory category,
             std::optional<QString> customIconUrl = std::nullopt,
             std::optional<AuthCodeIcon> predefinedIcon = std::nullopt,
             OtpParameters parameters = {});

    // Reads the stored JSON form. Throws FormatError naming the offending key; never a partial
    // record, and never the secret in the message.
    [[nodiscard]] static AuthCode fromJson(const nlohmann::json& object);
    [[nodiscard]] static AuthCode fromJson(const nlohmann::ordered_json& object);
    // The ten keys in their fixed order; the two optional ones are always written, null if absent.
    // Then "algorithm", "digits" and "period", each only where it differs from the default, so
    // that the stored form of an account with the defaults is the same as before they existed.
    [[nodiscard]] nlohmann::ordered_json toJson() const;

    // Throws InvalidArgumentError for parameters out of range, as the constructor does.
    [[nodiscard]] AuthCode copyWith(const AuthCodeChanges& changes) const;
    // The record with its code for the given time under its own parameters, valid until the end
    // of that step. Throws FormatError when the secret does not decode.
    [[nodiscard]] AuthCode withCodeAt(qint64 nowMs) const;

    [[nodiscard]] const QString& id() const { return _fields->id; }
    [[nodiscard]] const QString& name() const { return _fields->name; }
    [[nodiscard]] const QString& secret() const { return _fields->secret; }
    [[nodiscard]] const QString& currentCode() const { return _currentCode; }
    [[nodiscard]] const DateTime& validUntil() const { return _validUntil; }
    // ARGB: alpha in bits 24-31, then red, green and blue.
    [[nodiscard]] quint32 color() const { return _fields->color; }
    [[nodiscard]] qint64 sortOrder() const { return _fields->sortOrder; }
    [[nodiscard]] const AuthCodeCategory& category() const { return _fields->category; }
    [[nodiscard]] const std::optional<QString>& customIconUrl() const {
        return _fields->customIconUrl;
    }
    [[nodiscard]] const std::optional<AuthCodeIcon>& predefinedIcon() const {
        return _fields->predefinedIcon;
    }
    [[nodiscard]] const OtpParameters& parameters() const { return _fields->parameters; }

    // Every field but the secret, for diagnostics.
    [[nodiscard]] QString toString() const;

    friend bool operator==(const AuthCode& a, const AuthCode& b);

private:
    struct Fields : QSharedData {
        Fields(QString id, QString name, QString secret, quint32 color, qint64 sortOrder,
               AuthCodeCategory category, std::optional<QString> customIconUrl,
               std::optional<AuthCodeIcon> predefinedIcon, OtpParameters parameters);
        // Whether the changes touch any of these fields.
        [[nodiscard]] static bool areChangedBy(const AuthCodeChanges& changes);
        void apply(const AuthCodeChanges& changes);

        QString id;
        QString name;
        QString secret;
        quint32 color = 0;
        qint64 sortOrder = 0;
        AuthCodeCategory category;
        std::optional<QString> customIconUrl;
        std::optional<AuthCodeIcon> predefinedIcon;
        OtpParameters parameters;
    };

    QSharedDataPointer<Fields> _fields;
    QString _currentCode;
    DateTime _validUntil;
};

[[nodiscard]] size_t qHash(const AuthCode& code, size_t seed = 0);
