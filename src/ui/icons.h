/*
 * Exposes the shared MaterialIcons table to QML as a singleton of read-only integer properties,
 * one per icon. Each property is backed by a static getter that returns that entry's codePoint.
 * Adding an icon takes the table entry plus, here, both a Q_PROPERTY line and a getter of the same
 * name. The properties and the getters are each kept in alphabetical order.
 */
#pragma once

#include "domain/material_icons.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The Material Icons code points by name for QML (`codePoint: Icons.close`), read from the same
// table as the C++ side uses, so both draw and store the same glyphs.
class Icons : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int add READ add CONSTANT)
    Q_PROPERTY(int addCircleOutline READ addCircleOutline CONSTANT)
    Q_PROPERTY(int arrowBack READ arrowBack CONSTANT)
    Q_PROPERTY(int arrowDropDown READ arrowDropDown CONSTANT)
    Q_PROPERTY(int arrowDropUp READ arrowDropUp CONSTANT)
    Q_PROPERTY(int autoAwesome READ autoAwesome CONSTANT)
    Q_PROPERTY(int backup READ backup CONSTANT)
    Q_PROPERTY(int brightnessAuto READ brightnessAuto CONSTANT)
    Q_PROPERTY(int category READ category CONSTANT)
    Q_PROPERTY(int check READ check CONSTANT)
    Q_PROPERTY(int checkCircle READ checkCircle CONSTANT)
    Q_PROPERTY(int chevronRight READ chevronRight CONSTANT)
    Q_PROPERTY(int close READ close CONSTANT)
    Q_PROPERTY(int cloud READ cloud CONSTANT)
    Q_PROPERTY(int colorLens READ colorLens CONSTANT)
    Q_PROPERTY(int contentCopy READ contentCopy CONSTANT)
    Q_PROPERTY(int creditCard READ creditCard CONSTANT)
    Q_PROPERTY(int darkMode READ darkMode CONSTANT)
    Q_PROPERTY(int deleteForever READ deleteForever CONSTANT)
    Q_PROPERTY(int deleteOutline READ deleteOutline CONSTANT)
    Q_PROPERTY(int densityLarge READ densityLarge CONSTANT)
    Q_PROPERTY(int densityMedium READ densityMedium CONSTANT)
    Q_PROPERTY(int densitySmall READ densitySmall CONSTANT)
    Q_PROPERTY(int description READ description CONSTANT)
    Q_PROPERTY(int edit READ edit CONSTANT)
    Q_PROPERTY(int email READ email CONSTANT)
    Q_PROPERTY(int error READ error CONSTANT)
    Q_PROPERTY(int filterList READ filterList CONSTANT)
    Q_PROPERTY(int fingerprint READ fingerprint CONSTANT)
    Q_PROPERTY(int folder READ folder CONSTANT)
    Q_PROPERTY(int folderOpen READ folderOpen CONSTANT)
    Q_PROPERTY(int group READ group CONSTANT)
    Q_PROPERTY(int help READ help CONSTANT)
    Q_PROPERTY(int info READ info CONSTANT)
    Q_PROPERTY(int key READ key CONSTANT)
    Q_PROPERTY(int language READ language CONSTANT)
    Q_PROPERTY(int lightMode READ lightMode CONSTANT)
    Q_PROPERTY(int link READ link CONSTANT)
    Q_PROPERTY(int lock READ lock CONSTANT)
    Q_PROPERTY(int lockOutline READ lockOutline CONSTANT)
    Q_PROPERTY(int moreVert READ moreVert CONSTANT)
    Q_PROPERTY(int palette READ palette CONSTANT)
    Q_PROPERTY(int password READ password CONSTANT)
    Q_PROPERTY(int person READ person CONSTANT)
    Q_PROPERTY(int personOutline READ personOutline CONSTANT)
    Q_PROPERTY(int phone READ phone CONSTANT)
    Q_PROPERTY(int pin READ pin CONSTANT)
    Q_PROPERTY(int policy READ policy CONSTANT)
    Q_PROPERTY(int qrCode READ qrCode CONSTANT)
    Q_PROPERTY(int qrCodeScanner READ qrCodeScanner CONSTANT)
    Q_PROPERTY(int restartAlt READ restartAlt CONSTANT)
    Q_PROPERTY(int search READ search CONSTANT)
    Q_PROPERTY(int searchOff READ searchOff CONSTANT)
    Q_PROPERTY(int security READ security CONSTANT)
    Q_PROPERTY(int settings READ settings CONSTANT)
    Q_PROPERTY(int settingsOverscan READ settingsOverscan CONSTANT)
    Q_PROPERTY(int shield READ shield CONSTANT)
    Q_PROPERTY(int shoppingCart READ shoppingCart CONSTANT)
    Q_PROPERTY(int sort READ sort CONSTANT)
    Q_PROPERTY(int sportsEsports READ sportsEsports CONSTANT)
    Q_PROPERTY(int style READ style CONSTANT)
    Q_PROPERTY(int trash READ trash CONSTANT)
    Q_PROPERTY(int tune READ tune CONSTANT)
    Q_PROPERTY(int uploadFile READ uploadFile CONSTANT)
    Q_PROPERTY(int viewAgenda READ viewAgenda CONSTANT)
    Q_PROPERTY(int visibility READ visibility CONSTANT)
    Q_PROPERTY(int visibilityOff READ visibilityOff CONSTANT)
    Q_PROPERTY(int work READ work CONSTANT)

public:
    using QObject::QObject;

    // Static, yet usable as a property READ accessor because the generated code calls it through
    // the instance. CONSTANT means no change signal exists, so a QML binding on it is never
    // re-evaluated. Every getter below has this shape.
    [[nodiscard]] static int add() { return MaterialIcons::add.codePoint; }
    [[nodiscard]] static int addCircleOutline() {
        return MaterialIcons::addCircleOutline.codePoint;
    }
    // Returns int, the type the properties declare, and the table's codePoint is converted to it
    // on return.
    [[nodiscard]] static int arrowBack() { return MaterialIcons::arrowBack.codePoint; }
    [[nodiscard]] static int arrowDropDown() { return MaterialIcons::arrowDropDown.codePoint; }
    [[nodiscard]] static int arrowDropUp() { return MaterialIcons::arrowDropUp.codePoint; }
    [[nodiscard]] static int autoAwesome() { return MaterialIcons::autoAwesome.codePoint; }
    [[nodiscard]] static int backup() { return MaterialIcons::backup.codePoint; }
    [[nodiscard]] static int brightnessAuto() { return MaterialIcons::brightnessAuto.codePoint; }
    [[nodiscard]] static int category() { return MaterialIcons::category.codePoint; }
    [[nodiscard]] static int check() { return MaterialIcons::check.codePoint; }
    [[nodiscard]] static int checkCircle() { return MaterialIcons::checkCircle.codePoint; }
    [[nodiscard]] static int chevronRight() { return MaterialIcons::chevronRight.codePoint; }
    [[nodiscard]] static int close() { return MaterialIcons::close.codePoint; }
    [[nodiscard]] static int cloud() { return MaterialIcons::cloud.codePoint; }
    [[nodiscard]] static int colorLens() { return MaterialIcons::colorLens.codePoint; }
    [[nodiscard]] static int contentCopy() { return MaterialIcons::contentCopy.codePoint; }
    [[nodiscard]] static int creditCard() { return MaterialIcons::creditCard.codePoint; }
    [[nodiscard]] static int darkMode() { return MaterialIcons::darkMode.codePoint; }
    [[nodiscard]] static int deleteForever() { return MaterialIcons::deleteForever.codePoint; }
    [[nodiscard]] static int deleteOutline() { return MaterialIcons::deleteOutline.codePoint; }
    [[nodiscard]] static int densityLarge() { return MaterialIcons::densityLarge.codePoint; }
    [[nodiscard]] static int densityMedium() { return MaterialIcons::densityMedium.codePoint; }
    [[nodiscard]] static int densitySmall() { return MaterialIcons::densitySmall.codePoint; }
    [[nodiscard]] static int description() { return MaterialIcons::description.codePoint; }
    [[nodiscard]] static int edit() { return MaterialIcons::edit.codePoint; }
    [[nodiscard]] static int email() { return MaterialIcons::email.codePoint; }
    // In QML this is Icons.error, a plain number like the others, not an error object.
    [[nodiscard]] static int error() { return MaterialIcons::error.codePoint; }
    [[nodiscard]] static int filterList() { return MaterialIcons::filterList.codePoint; }
    [[nodiscard]] static int fingerprint() { return MaterialIcons::fingerprint.codePoint; }
    [[nodiscard]] static int folder() { return MaterialIcons::folder.codePoint; }
    [[nodiscard]] static int folderOpen() { return MaterialIcons::folderOpen.codePoint; }
    [[nodiscard]] static int group() { return MaterialIcons::group.codePoint; }
    [[nodiscard]] static int help() { return MaterialIcons::help.codePoint; }
    [[nodiscard]] static int info() { return MaterialIcons::info.codePoint; }
    [[nodiscard]] static int key() { return MaterialIcons::key.codePoint; }
    [[nodiscard]] static int language() { return MaterialIcons::language.codePoint; }
    [[nodiscard]] static int lightMode() { return MaterialIcons::lightMode.codePoint; }
    [[nodiscard]] static int link() { return MaterialIcons::link.codePoint; }
    [[nodiscard]] static int lock() { return MaterialIcons::lock.codePoint; }
    [[nodiscard]] static int lockOutline() { return MaterialIcons::lockOutline.codePoint; }
    [[nodiscard]] static int moreVert() { return MaterialIcons::moreVert.codePoint; }
    [[nodiscard]] static int palette() { return MaterialIcons::palette.codePoint; }
    // Only a glyph number, with nothing about passwords behind it.
    [[nodiscard]] static int password() { return MaterialIcons::password.codePoint; }
    [[nodiscard]] static int person() { return MaterialIcons::person.codePoint; }
    [[nodiscard]] static int personOutline() { return MaterialIcons::personOutline.codePoint; }
    [[nodiscard]] static int phone() { return MaterialIcons::phone.codePoint; }
    [[nodiscard]] static int pin() { return MaterialIcons::pin.codePoint; }
    [[nodiscard]] static int policy() { return MaterialIcons::policy.codePoint; }
    [[nodiscard]] static int qrCode() { return MaterialIcons::qrCode.codePoint; }
    [[nodiscard]] static int qrCodeScanner() { return MaterialIcons::qrCodeScanner.codePoint; }
    [[nodiscard]] static int restartAlt() { return MaterialIcons::restartAlt.codePoint; }
    [[nodiscard]] static int search() { return MaterialIcons::search.codePoint; }
    [[nodiscard]] static int searchOff() { return MaterialIcons::searchOff.codePoint; }
    [[nodiscard]] static int security() { return MaterialIcons::security.codePoint; }
    [[nodiscard]] static int settings() { return MaterialIcons::settings.codePoint; }
    [[nodiscard]] static int settingsOverscan() {
        return MaterialIcons::settingsOverscan.codePoint;
    }
    [[nodiscard]] static int shield() { return MaterialIcons::shield.codePoint; }
    [[nodiscard]] static int shoppingCart() { return MaterialIcons::shoppingCart.codePoint; }
    [[nodiscard]] static int sort() { return MaterialIcons::sort.codePoint; }
    [[nodiscard]] static int sportsEsports() { return MaterialIcons::sportsEsports.codePoint; }
    [[nodiscard]] static int style() { return MaterialIcons::style.codePoint; }
    // trash and deleteOutline are separate entries of the table, each returning its own codePoint.
    [[nodiscard]] static int trash() { return MaterialIcons::trash.codePoint; }
    [[nodiscard]] static int tune() { return MaterialIcons::tune.codePoint; }
    [[nodiscard]] static int uploadFile() { return MaterialIcons::uploadFile.codePoint; }
    [[nodiscard]] static int viewAgenda() { return MaterialIcons::viewAgenda.codePoint; }
    [[nodiscard]] static int visibility() { return MaterialIcons::visibility.codePoint; }
    [[nodiscard]] static int visibilityOff() { return MaterialIcons::visibilityOff.codePoint; }
    // A property whose getter is missing fails at build time. A getter with no matching Q_PROPERTY
    // still compiles but stays invisible to QML.
    [[nodiscard]] static int work() { return MaterialIcons::work.codePoint; }
};
