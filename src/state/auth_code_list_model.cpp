#include "state/auth_code_list_model.h"

#include "domain/base32.h"
#include "domain/format_error.h"
#include "state/all_categories.h"

#include <QSet>

namespace {
// The roles a refresh of the code alone changes; views and proxies that order or filter by
// other roles need not look again.
const QList<int> codeRoles{AuthCodeListModel::CurrentCodeRole, AuthCodeListModel::ValidUntilRole};

// The check the code refresh makes: a secret that does not decode gives no code.
bool decodes(const QString& secret) {
    try {
        (void)Base32::decodeSecret(secret);
        return true;
    } catch (const FormatError&) {
        return false;
    }
}

bool onlyCodeDiffers(const AuthCode& before, const AuthCode& after) {
    return before.copyWith(
               {.currentCode = after.currentCode(), .validUntil = after.validUntil()}) == after;
}
} // namespace

AuthCodeListModel::AuthCodeListModel(const AuthCodesController& controller, QObject* parent)
    : ArrangedListModel(parent) {
    connect(&controller, &AuthCodesController::stateChanged, this,
            [this, &controller] { apply(controller.state()); });
    apply(controller.state());
}

QVariant AuthCodeListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const AuthCode& code = rows().at(index.row());
    switch (role) {
    case IdRole:
        return code.id();
    case Qt::DisplayRole:
    case NameRole:
        return code.name();
    case CurrentCodeRole:
        return code.currentCode();
    case ValidUntilRole:
        return code.validUntil().toMilliseconds();
    case ColorRole:
        return code.color();
    case SortOrderRole:
        return code.sortOrder();
    case CategoryIdRole:
        return code.category().id();
    case CategoryLabelRole: {
        const std::optional<Category> current = _currentCategory(code.category());
        return current ? current->label() : code.category().label();
    }
    case CategoryIconRole: {
        const std::optional<Category> current = _currentCategory(code.category());
        return current ? current->icon().codePoint : code.category().icon().codePoint;
    }
    case CustomIconUrlRole:
        return code.customIconUrl().value_or(QString());
    case PredefinedIconRole:
        return code.predefinedIcon() ? authCodeIconGlyph(*code.predefinedIcon()).codePoint : 0;
    case PeriodRole:
        return code.parameters().period;
    case SecretValidRole:
        return _secretDecodes.value(code.secret(), true);
    default:
        return {};
    }
}

QHash<int, QByteArray> AuthCodeListModel::roleNames() const {
    return {{IdRole, "accountId"},
            {NameRole, "name"},
            {CurrentCodeRole, "currentCode"},
            {ValidUntilRole, "validUntil"},
            {ColorRole, "accountColor"},
            {SortOrderRole, "sortOrder"},
            {CategoryIdRole, "categoryId"},
            {CategoryLabelRole, "categoryLabel"},
            {CategoryIconRole, "categoryIcon"},
            {CustomIconUrlRole, "customIconUrl"},
            {PredefinedIconRole, "predefinedIcon"},
            {PeriodRole, "period"},
            {SecretValidRole, "secretValid"}};
}

void AuthCodeListModel::followCategories(const AllCategories& categories) {
    _categories = &categories;
    connect(&categories, &AllCategories::changed, this, [this] {
        if (rowCount() > 0)
            emit dataChanged(index(0), index(rowCount() - 1),
                             {CategoryLabelRole, CategoryIconRole});
    });
}

std::optional<Category>
AuthCodeListModel::_currentCategory(const AuthCodeCategory& category) const {
    if (!_categories)
        return std::nullopt;
    for (const Category& offered : _categories->value()) {
        if (offered.matches(category))
            return offered;
    }
    return std::nullopt;
}

void AuthCodeListModel::apply(const QList<AuthCode>& codes) {
    // A refresh of the codes brings no new secret and removes no row, and the first fill finds
    // nothing to forget, so both skip the pruning.
    const bool firstFill = _secretDecodes.isEmpty();
    const bool secretsMayHaveLeft =
        (_checkSecrets(codes) && !firstFill) || codes.size() < rowCount();
    arrangeRows(codes);
    _updateChanged(codes);
    if (secretsMayHaveLeft)
        _forgetOtherSecrets(codes);
}

// Consecutive rows that changed in the same way are announced as one range.
void AuthCodeListModel::_updateChanged(const QList<AuthCode>& codes) {
    int first = -1;
    QList<int> rangeRoles;
    for (int row = 0; row < codes.size(); ++row) {
        if (rows().at(row) == codes.at(row)) {
            _announceChanged(first, row - 1, rangeRoles);
            first = -1;
            continue;
        }
        const QList<int> roles =
            onlyCodeDiffers(rows().at(row), codes.at(row)) ? codeRoles : QList<int>{};
        replaceRow(row, codes.at(row));
        if (first >= 0 && roles == rangeRoles)
            continue;
        _announceChanged(first, row - 1, rangeRoles);
        first = row;
        rangeRoles = roles;
    }
    _announceChanged(first, static_cast<int>(codes.size()) - 1, rangeRoles);
}

void AuthCodeListModel::_announceChanged(int first, int last, const QList<int>& roles) {
    if (first >= 0 && last >= first)
        emit dataChanged(index(first), index(last), roles);
}

// Secrets already checked keep their answer, so a refresh of the codes decodes nothing. Until the
// rows are in place the views may still read the old ones, so secrets leave only afterwards.
bool AuthCodeListModel::_checkSecrets(const QList<AuthCode>& codes) {
    bool added = false;
    for (const AuthCode& code : codes) {
        if (_secretDecodes.contains(code.secret()))
            continue;
        _secretDecodes.insert(code.secret(), decodes(code.secret()));
        added = true;
    }
    return added;
}

void AuthCodeListModel::_forgetOtherSecrets(const QList<AuthCode>& codes) {
    QSet<QString> kept;
    kept.reserve(codes.size());
    for (const AuthCode& code : codes)
        kept.insert(code.secret());
    _secretDecodes.removeIf([&kept](const auto& entry) { return !kept.contains(entry.key()); });
}
