#pragma once

#include "domain/auth_code.h"
#include "domain/category.h"
#include "domain/clock.h"
#include "domain/otp_parameters.h"

#include <QColor>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

class AllCategories;
class AuthCodesController;
class CategoriesController;

// What the add and edit form holds and does, apart from its layout: the typed fields, the
// chosen category, icon and colour, the checks made on submit, and the record handed to the
// codes controller. Without load() it makes a new account.
class AuthCodeFormModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString issuer READ issuer WRITE setIssuer NOTIFY issuerChanged)
    Q_PROPERTY(QString secret READ secret WRITE setSecret NOTIFY secretChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    // The chosen category, named as accounts name it: "default" or "custom_<id>".
    Q_PROPERTY(QString categoryId READ categoryId WRITE setCategoryId NOTIFY categoryChanged)
    // The categories offered, in order: [{ id, label, icon (code point) }].
    Q_PROPERTY(QVariantList categories READ categories NOTIFY categoriesChanged)
    // Empty when none. Both change through applyIconChoice().
    Q_PROPERTY(QString customIconUrl READ customIconUrl NOTIFY iconChanged)
    // An icon's name such as "creditCard", empty when none.
    Q_PROPERTY(QString predefinedIcon READ predefinedIcon NOTIFY iconChanged)
    Q_PROPERTY(int predefinedIconCodePoint READ predefinedIconCodePoint NOTIFY iconChanged)
    Q_PROPERTY(QString iconSubtitle READ iconSubtitle NOTIFY iconChanged)
    // What the icon is guessed from: the issuer if one is typed, else the name.
    Q_PROPERTY(QString serviceName READ serviceName NOTIFY serviceNameChanged)
    Q_PROPERTY(QString nameError READ nameError NOTIFY errorsChanged)
    Q_PROPERTY(QString secretRequiredError READ secretRequiredError NOTIFY errorsChanged)
    // Set when a submitted secret did not decode; stays until the form closes.
    Q_PROPERTY(QString secretError READ secretError NOTIFY errorsChanged)
    // What shows under the secret field: the missing-secret message before the decode error.
    Q_PROPERTY(QString secretFieldError READ secretFieldError NOTIFY errorsChanged)
    Q_PROPERTY(bool editing READ editing NOTIFY editingChanged)
    // How codes are made: "SHA1", "SHA256" or "SHA512"; 6 to 8 digits; 10 to 120 seconds. A value
    // out of range is ignored.
    Q_PROPERTY(QString algorithm READ algorithm WRITE setAlgorithm NOTIFY parametersChanged)
    Q_PROPERTY(int digits READ digits WRITE setDigits NOTIFY parametersChanged)
    Q_PROPERTY(int period READ period WRITE setPeriod NOTIFY parametersChanged)
    // "An account with this secret already exists: <name>" while another account has the secret
    // typed; empty otherwise. It warns only: the account may still be added.
    Q_PROPERTY(QString duplicateNotice READ duplicateNotice NOTIFY duplicateNoticeChanged)

public:
    explicit AuthCodeFormModel(QObject* parent = nullptr);

    // Takes the accounts and categories from the application of the engine that made the form.
    void classBegin() override;
    void componentComplete() override {}

    [[nodiscard]] const QString& name() const { return _name; }
    void setName(const QString& name);
    [[nodiscard]] const QString& issuer() const { return _issuer; }
    void setIssuer(const QString& issuer);
    [[nodiscard]] const QString& secret() const { return _secret; }
    void setSecret(const QString& secret);
    [[nodiscard]] QColor color() const { return QColor::fromRgba(_color); }
    void setColor(const QColor& color);
    [[nodiscard]] QString categoryId() const;
    // An id that names none of the offered categories is ignored.
    void setCategoryId(const QString& id);
    [[nodiscard]] QVariantList categories() const;
    [[nodiscard]] QString customIconUrl() const { return _customIconUrl.value_or(QString()); }
    [[nodiscard]] QString predefinedIcon() const;
    [[nodiscard]] int predefinedIconCodePoint() const;
    [[nodiscard]] QString iconSubtitle() const;
    [[nodiscard]] QString serviceName() const;
    [[nodiscard]] const QString& nameError() const { return _nameError; }
    [[nodiscard]] const QString& secretRequiredError() const { return _secretRequiredError; }
    [[nodiscard]] const QString& secretError() const { return _secretError; }
    [[nodiscard]] QString secretFieldError() const;
    [[nodiscard]] bool editing() const { return _edited.has_value(); }
    [[nodiscard]] QString algorithm() const;
    void setAlgorithm(const QString& name);
    [[nodiscard]] int digits() const { return _parameters.digits; }
    void setDigits(int digits);
    [[nodiscard]] int period() const { return _parameters.period; }
    void setPeriod(int period);
    [[nodiscard]] const QString& duplicateNotice() const { return _duplicateNotice; }

    // Fills the form from the account with that id; false, leaving the form as it was, when
    // there is no such account.
    Q_INVOKABLE bool load(const QString& accountId);
    // Fills a new account's fields from what a link held: { name, issuer, secret, algorithm,
    // digits, period }; what is missing keeps its value.
    Q_INVOKABLE void prefill(const QVariantMap& account);
    // What the icon picker returned: { customIconUrl } or { predefinedIcon: name }. Anything
    // else, such as an empty result, keeps the current choice.
    Q_INVOKABLE void applyIconChoice(const QVariantMap& result);
    // Checks the fields and, when they pass and the secret decodes, adds or updates the account.
    // True means it was handed over and the form should close.
    Q_INVOKABLE bool submit();

signals:
    void nameChanged();
    void issuerChanged();
    void secretChanged();
    void colorChanged();
    void categoryChanged();
    void categoriesChanged();
    void iconChanged();
    void serviceNameChanged();
    void errorsChanged();
    void editingChanged();
    void parametersChanged();
    void duplicateNoticeChanged();

private:
    [[nodiscard]] QList<Category> _offered() const;
    [[nodiscard]] Category _defaultEntry() const;
    void _select(const Category& category);
    void _keepCategoryValid();
    [[nodiscard]] bool _validate();
    void _checkDuplicate();
    [[nodiscard]] AuthCode _record(const QString& name, const QString& secret, qint64 nowMs) const;

    AuthCodesController* _codes = nullptr;
    CategoriesController* _categoriesController = nullptr;
    AllCategories* _allCategories = nullptr;
    Clock _clock;

    QString _name;
    QString _issuer;
    QString _secret;
    quint32 _color = 0xFF1E88E5;
    Category _selectedCategory = Category::predefined(AuthCodeCategory::defaultCategory());
    std::optional<QString> _customIconUrl;
    std::optional<AuthCodeIcon> _predefinedIcon;
    QString _nameError;
    QString _secretRequiredError;
    QString _secretError;
    OtpParameters _parameters;
    QString _duplicateNotice;
    // The account being edited, as it was loaded.
    std::optional<AuthCode> _edited;
};
