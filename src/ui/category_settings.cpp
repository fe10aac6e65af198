/*
 * Exposes the categories section of the settings to QML by forwarding to two stores from the
 * AppScope: the default label notifier and the categories controller. Their stateChanged signals
 * are relayed as this object's change signals, so QML re-reads the properties. Reads turn the
 * stored data into plain variant maps, and writes pass straight to the stores without waiting for
 * them. The icon choices are fixed code points. If the categories controller cannot be obtained,
 * category reads come back empty and category writes are skipped, while the default label keeps
 * working.
 */
#include "ui/category_settings.h"

#include "domain/category_data.h"
#include "domain/category_registry.h"
#include "domain/icon_glyph.h"
#include "domain/material_icons.h"
#include "state/app_scope.h"
#include "state/categories_controller.h"
#include "state/default_category_label_notifier.h"
#include "ui/application.h"

#include <array>
#include <optional>

namespace {
// Code points in the Material Icons font the program ships. Where the font has no outlined form
// (school, shopping bag, folder, games, sports and esports) the filled glyph stands in.
constexpr int workOutline = 0xE943;
constexpr int school = 0xE80C;
constexpr int shoppingBag = 0xF1CC;
constexpr int favoriteBorder = 0xE87E;
constexpr int starOutline = 0xF06F;
constexpr int folder = 0xE2C7;
constexpr int games = 0xE021;
constexpr int sportsEsports = 0xEA28;
constexpr int attachMoney = 0xE227;
constexpr int creditCard = 0xE870;
constexpr int publicGlobe = 0xE80B;

// This is the order the icon choice shows. publicGlobe is not among them and reaches QML only
// through globeIcon().
constexpr std::array offered{workOutline, school, shoppingBag,   favoriteBorder, starOutline,
                             folder,      games,  sportsEsports, attachMoney,    creditCard};

std::optional<QString> addressOf(const QVariant& customIconUrl) {
    // null and undefined from QML both mean no address, and any other value is taken as text.
    if (customIconUrl.isNull() || !customIconUrl.isValid())
        return std::nullopt;
    return customIconUrl.toString();
}
} // namespace

CategorySettings::CategorySettings(AppScope& scope, QObject* parent)
    : QObject(parent)
    , _defaultLabel(scope.defaultCategoryLabelProvider()) {
    connect(&_defaultLabel, &DefaultCategoryLabelNotifier::stateChanged, this,
            &CategorySettings::defaultLabelChanged);
    // Only getting the controller is guarded. If it throws, _categories stays null and every
    // category call below does nothing.
    try {
        _categories = &scope.categoriesControllerProvider();
        connect(_categories, &CategoriesController::stateChanged, this,
                &CategorySettings::customCategoriesChanged);
    } catch (const std::exception&) {
        // Unreadable stored categories: the label still works.
    }
}

QString CategorySettings::defaultLabel() const {
    return _defaultLabel.state();
}

QVariantList CategorySettings::customCategories() const {
    // Without a controller, QML sees an empty list rather than an error.
    return _categories ? describe(_categories->state()) : QVariantList();
}

QVariantList CategorySettings::describe(const QList<CategoryData>& categories) {
    QVariantList list;
    for (const CategoryData& category : categories) {
        const std::optional<QString>& url = category.customIconUrl();
        // A nullptr wrapped in a QVariant reaches QML as null, so a check against null picks out
        // rows without an address.
        list.append(QVariantMap{{QStringLiteral("id"), category.id()},
                                {QStringLiteral("label"), category.label()},
                                {QStringLiteral("icon"), category.icon().codePoint},
                                {QStringLiteral("customIconUrl"),
                                 url ? QVariant(*url) : QVariant::fromValue(nullptr)}});
    }
    return list;
}

QVariantList CategorySettings::offeredIcons() const {
    QVariantList icons;
    // Code points go in as plain ints, in the array's order.
    for (const int codePoint : offered)
        icons.append(codePoint);
    return icons;
}

int CategorySettings::folderIcon() const {
    return folder;
}

int CategorySettings::globeIcon() const {
    return publicGlobe;
}

int CategorySettings::defaultIcon() const {
    // The default category's glyph comes from the shared icon table rather than this file's
    // constants.
    return MaterialIcons::personOutline.codePoint;
}

void CategorySettings::add(const QString& label, int icon, const QVariant& customIconUrl) {
    // Nobody waits for the store: the new list shows at once either way.
    if (_categories)
        (void)_categories->addCategory(label, IconGlyph{icon}, addressOf(customIconUrl));
}

void CategorySettings::update(const QString& id, const QString& label, int icon,
                              const QVariant& customIconUrl) {
    // The outer optional is always set here, so the stored address is always replaced, and an
    // inner nullopt, from a null argument, clears it.
    if (_categories) {
        (void)_categories->updateCategory(
            id, label, IconGlyph{icon},
            std::optional<std::optional<QString>>(addressOf(customIconUrl)));
    }
}

void CategorySettings::remove(const QString& id) {
    // The result is dropped, as in add(), and the changed list arrives through the relayed
    // stateChanged.
    if (_categories)
        (void)_categories->deleteCategory(id);
}

// No null check is needed, since the label notifier is a reference bound at construction and is
// present even when the categories are not.
void CategorySettings::updateDefaultLabel(const QString& label) {
    (void)_defaultLabel.updateLabel(label);
}

// QML's singleton factory, which hands back the instance the engine's Application holds.
CategorySettings* CategorySettings::create(QQmlEngine* engine, QJSEngine*) {
    return Application::of(engine).categorySettings();
}
