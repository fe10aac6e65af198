/*
 * Holds the state of the add and edit form and turns it into an account record. classBegin() takes
 * the codes controller, categories and clock from the engine's application; until it runs, _codes
 * is null, so load() and submit() return false and no duplicate is found. Setters change a field
 * only when the value differs and then emit its signals; the secret setter also refreshes the
 * duplicate notice. The chosen category is kept among those offered as the category list changes.
 * submit() checks the fields, builds the record from the form and the current list, and hands it
 * to the controller to add or update.
 */
#include "ui/auth_code_form_model.h"

#include "domain/account_name.h"
#include "domain/secret_owner.h"
#include "domain/totp_service.h"
#include "services/log_categories.h"
#include "state/all_categories.h"
#include "state/app_scope.h"
#include "state/auth_codes_controller.h"
#include "state/categories_controller.h"
#include "ui/application.h"

#include <QQmlEngine>
#include <algorithm>
#include <exception>

namespace {

// Categories are compared by the id of their AuthCodeCategory, not by label, so a renamed category
// still counts as the same.
QString idOf(const Category& category) {
    return category.toAuthCodeCategory().id();
}

} // namespace

AuthCodeFormModel::AuthCodeFormModel(QObject* parent)
    : QObject(parent) {}

// The engine calls this before it sets any bound properties, so setters run from QML already find
// the controllers.
void AuthCodeFormModel::classBegin() {
    AppScope& scope = Application::of(qmlEngine(this)).scope();
    // Kept so that submit() can read the current time in milliseconds.
    _clock = scope.clock();
    _codes = &scope.authCodesControllerProvider();
    // Unreadable stored categories leave only the predefined one to offer.
    try {
        _categoriesController = &scope.categoriesControllerProvider();
        _allCategories = &scope.allCategoriesProvider();
    } catch (const std::exception&) {
        _categoriesController = nullptr;
        _allCategories = nullptr;
    }
    if (_allCategories) {
        // The new list is announced before the choice is checked, so a fallback made by
        // _keepCategoryValid() is reported against the updated list.
        connect(_allCategories, &AllCategories::changed, this, [this] {
            emit categoriesChanged();
            _keepCategoryValid();
        });
    }
    // The predefined entry as offered now, so a new account carries the current default label.
    _select(_defaultEntry());
}

// The name also feeds serviceName, which falls back to it when no issuer is typed, so both signals
// are emitted.
void AuthCodeFormModel::setName(const QString& name) {
    if (name == _name)
        return;
    _name = name;
    emit nameChanged();
    emit serviceNameChanged();
}

void AuthCodeFormModel::setIssuer(const QString& issuer) {
    if (issuer == _issuer)
        return;
    _issuer = issuer;
    emit issuerChanged();
    emit serviceNameChanged();
}

// The duplicate check runs on every change of the secret, including the one made by load().
void AuthCodeFormModel::setSecret(const QString& secret) {
    if (secret == _secret)
        return;
    _secret = secret;
    emit secretChanged();
    _checkDuplicate();
}

QString AuthCodeFormModel::algorithm() const {
    return OtpParameters::algorithmName(_parameters.algorithm);
}

// A name that does not parse leaves the algorithm unchanged and emits nothing.
void AuthCodeFormModel::setAlgorithm(const QString& name) {
    const std::optional<OtpAlgorithm> algorithm = OtpParameters::algorithmFromName(name);
    if (!algorithm || *algorithm == _parameters.algorithm)
        return;
    _parameters.algorithm = *algorithm;
    emit parametersChanged();
}

// An out-of-range or unchanged value emits nothing; setPeriod() below follows the same rule.
void AuthCodeFormModel::setDigits(int digits) {
    if (!OtpParameters::digitsInRange(digits) || digits == _parameters.digits)
        return;
    _parameters.digits = digits;
    emit parametersChanged();
}

void AuthCodeFormModel::setPeriod(int period) {
    if (!OtpParameters::periodInRange(period) || period == _parameters.period)
        return;
    _parameters.period = period;
    emit parametersChanged();
}

// The edited account's id is passed, empty for a new account, so that SecretOwner::find can set
// that account apart. The signal is emitted only when the notice text changes, and with no
// controller the notice stays empty.
void AuthCodeFormModel::_checkDuplicate() {
    QString notice;
    if (_codes) {
        const std::optional<AuthCode> owner =
            SecretOwner::find(_codes->state(), _secret, _edited ? _edited->id() : QString());
        if (owner) {
            notice = tr("An account with this secret already exists: %1").arg(owner->name());
        }
    }
    if (notice == _duplicateNotice)
        return;
    _duplicateNotice = notice;
    emit duplicateNoticeChanged();
}

// Compared as ARGB, so a colour that differs only in alpha still counts as a change.
void AuthCodeFormModel::setColor(const QColor& color) {
    const quint32 argb = color.rgba();
    if (argb == _color)
        return;
    _color = argb;
    emit colorChanged();
}

QString AuthCodeFormModel::categoryId() const {
    return idOf(_selectedCategory);
}

// The id is looked up in the list offered now; one that names no offered category changes nothing.
void AuthCodeFormModel::setCategoryId(const QString& id) {
    const QList<Category> offered = _offered();
    const auto entry = std::ranges::find_if(
        offered, [&](const Category& category) { return idOf(category) == id; });
    if (entry != offered.cend())
        _select(*entry);
}

// Built afresh on every read from _offered(), so it always matches the current category list.
QVariantList AuthCodeFormModel::categories() const {
    QVariantList list;
    for (const Category& category : _offered()) {
        list.append(QVariantMap{{QStringLiteral("id"), idOf(category)},
                                {QStringLiteral("label"), category.label()},
                                {QStringLiteral("icon"), category.icon().codePoint}});
    }
    return list;
}

// Empty, and 0 for the code point below, while no predefined icon is chosen.
QString AuthCodeFormModel::predefinedIcon() const {
    return _predefinedIcon ? authCodeIconName(*_predefinedIcon) : QString();
}

int AuthCodeFormModel::predefinedIconCodePoint() const {
    return _predefinedIcon ? authCodeIconGlyph(*_predefinedIcon).codePoint : 0;
}

// A custom URL wins over a predefined icon; with neither chosen, the favicon guessed from
// serviceName is used.
QString AuthCodeFormModel::iconSubtitle() const {
    if (_customIconUrl)
        return *_customIconUrl;
    if (_predefinedIcon)
        return authCodeIconLabel(*_predefinedIcon);
    return tr("Default favicon");
}

// Example: issuer " GitHub " gives "GitHub"; a blank issuer with name " alice " gives "alice".
QString AuthCodeFormModel::serviceName() const {
    const QString issuer = _issuer.trimmed();
    return issuer.isEmpty() ? _name.trimmed() : issuer;
}

QString AuthCodeFormModel::secretFieldError() const {
    return _secretRequiredError.isEmpty() ? _secretError : _secretRequiredError;
}

// Without readable categories the offer is a one-entry list holding only the predefined default,
// so constFirst() below always has an entry.
QList<Category> AuthCodeFormModel::_offered() const {
    if (!_allCategories)
        return {Category::predefined(AuthCodeCategory::defaultCategory())};
    return _allCategories->value();
}

Category AuthCodeFormModel::_defaultEntry() const {
    // The predefined category always leads the offered list.
    return _offered().constFirst();
}

// The category is always stored, so a changed label or icon is kept, but the signal fires only
// when the id differs.
void AuthCodeFormModel::_select(const Category& category) {
    const bool changed = idOf(category) != idOf(_selectedCategory);
    _selectedCategory = category;
    if (changed)
        emit categoryChanged();
}

// The chosen category must stay one that is offered. A custom one that disappeared while the
// form was open is made again, so the user's category is not lost; the form then falls back to
// the predefined category.
void AuthCodeFormModel::_keepCategoryValid() {
    const QString selectedId = idOf(_selectedCategory);
    const QList<Category> offered = _offered();
    if (std::ranges::any_of(offered,
                            [&](const Category& category) { return idOf(category) == selectedId; }))
        return;
    // The fallback is chosen first: making the category again announces a new offer at once,
    // and that must find the form's choice valid.
    const Category missing = _selectedCategory;
    _select(_defaultEntry());
    // Predefined categories are never made again, and nothing is made without a controller.
    if (!missing.isPredefined() && _categoriesController) {
        qCDebug(lcCategories).noquote() << "Creating missing category: " + missing.label();
        // Not waited for: the new category shows at once, its saving finishes on its own.
        _categoriesController->addCategory(missing.label(), missing.icon(),
                                           missing.customIconUrl());
    }
}

// The account is found by exact id in the controller's current list.
bool AuthCodeFormModel::load(const QString& accountId) {
    if (!_codes)
        return false;
    const QList<AuthCode>& codes = _codes->state();
    const auto account =
        std::ranges::find_if(codes, [&](const AuthCode& code) { return code.id() == accountId; });
    if (account == codes.cend())
        return false;

    // _edited is set before setSecret() so that the duplicate check already knows which account is
    // being edited.
    _edited = *account;
    _parameters = account->parameters();
    // Emitted unconditionally, since the loaded parameters replace the whole struct at once.
    emit parametersChanged();
    const AccountName::Parts parts = AccountName::split(account->name());
    setName(parts.name);
    setIssuer(parts.issuer);
    setSecret(account->secret());
    setColor(QColor::fromRgba(account->color()));
    _customIconUrl = account->customIconUrl();
    _predefinedIcon = account->predefinedIcon();
    emit iconChanged();

    const QList<Category> offered = _offered();
    const auto entry = std::ranges::find_if(
        offered, [&](const Category& category) { return category.matches(account->category()); });
    // A category that no longer matches any offered one falls back to the predefined entry.
    _select(entry != offered.cend() ? *entry : _defaultEntry());
    emit editingChanged();
    return true;
}

// Every value goes through its setter, so range checks and change signals apply just as for typed
// input.
void AuthCodeFormModel::prefill(const QVariantMap& account) {
    const auto text = [&](const char* key) { return account.value(QLatin1String(key)).toString(); };
    if (account.contains(QStringLiteral("name")))
        setName(text("name"));
    if (account.contains(QStringLiteral("issuer")))
        setIssuer(text("issuer"));
    if (account.contains(QStringLiteral("secret")))
        setSecret(text("secret"));
    if (account.contains(QStringLiteral("algorithm")))
        setAlgorithm(text("algorithm"));
    if (account.contains(QStringLiteral("digits")))
        setDigits(account.value(QStringLiteral("digits")).toInt());
    if (account.contains(QStringLiteral("period")))
        setPeriod(account.value(QStringLiteral("period")).toInt());
}

// A non-empty URL takes precedence over an icon name; either choice clears the other, so at most
// one is set.
void AuthCodeFormModel::applyIconChoice(const QVariantMap& result) {
    const QString url = result.value(QStringLiteral("customIconUrl")).toString();
    const std::optional<AuthCodeIcon> icon =
        authCodeIconFromName(result.value(QStringLiteral("predefinedIcon")).toString());
    if (!url.isEmpty()) {
        _customIconUrl = url;
        _predefinedIcon.reset();
    } else if (icon) {
        _predefinedIcon = icon;
        _customIconUrl.reset();
    } else {
        return;
    }
    emit iconChanged();
}

// Both messages are recomputed on each submit, clearing any that no longer apply; _secretError is
// left as it is.
bool AuthCodeFormModel::_validate() {
    _nameError = _name.trimmed().isEmpty() ? tr("Please enter a name") : QString();
    _secretRequiredError =
        _secret.trimmed().isEmpty() ? tr("Please enter a secret key") : QString();
    emit errorsChanged();
    return _nameError.isEmpty() && _secretRequiredError.isEmpty();
}

AuthCode AuthCodeFormModel::_record(const QString& name, const QString& secret,
                                    qint64 nowMs) const {
    // Throws for a secret that does not decode; nothing is handed over then.
    const QString code = TOTPService::generateCode(secret, _parameters, nowMs);
    const DateTime validUntil = TOTPService::getValidUntil(nowMs, _parameters.period);
    const AuthCodeCategory category = _selectedCategory.toAuthCodeCategory();
    // A new account's id is the submit time as a decimal string, such as "12345" for nowMs 12345.
    if (!_edited) {
        // The controller gives a new account the next sort position.
        return {QString::number(nowMs),
                name,
                secret,
                code,
                validUntil,
                _color,
                0,
                category,
                _customIconUrl,
                _predefinedIcon,
                _parameters};
    }
    // Taken from the list as it is now, so nothing changed elsewhere meanwhile is undone.
    const QList<AuthCode>& codes = _codes->state();
    const auto current = std::ranges::find_if(
        codes, [&](const AuthCode& account) { return account.id() == _edited->id(); });
    // If the edited account has left the list meanwhile, the copy taken by load() is used as the
    // base.
    const AuthCode& base = current != codes.cend() ? *current : *_edited;
    return base.copyWith(
        {.name = name,
         .secret = secret,
         .currentCode = code,
         .validUntil = validUntil,
         .color = _color,
         .category = category,
         // In place, so that none clears the field instead of keeping it.
         .customIconUrl = std::optional<std::optional<QString>>(std::in_place, _customIconUrl),
         .predefinedIcon =
             std::optional<std::optional<AuthCodeIcon>>(std::in_place, _predefinedIcon),
         .parameters = _parameters});
}

// Validation runs first, so an empty name or secret never reaches code generation.
bool AuthCodeFormModel::submit() {
    if (!_validate() || !_codes)
        return false;
    try {
        const AuthCode record =
            _record(AccountName::compose(_name, _issuer), _secret.trimmed(), _clock());
        if (_edited)
            _codes->updateCode(record);
        else
            _codes->addCode(record);
    } catch (const std::exception&) {
        // Any std::exception thrown while building or handing over the record is shown as this
        // message, and false keeps the form open.
        _secretError = tr("Invalid secret key");
        emit errorsChanged();
        return false;
    }
    return true;
}
