pragma ComponentBehavior: Bound

import QtQuick
import Tamsel

// An account's icon, size by size: its own image address if it has one, else its predefined
// icon, else the favicon of the domain guessed from its name, else the key. An image that cannot
// be loaded falls back to a glyph without a word; nothing is drawn while an image loads.
Item {
    id: root

    // The account's name or service name, from which the domain is guessed.
    property string name
    property real size: 24
    // An image address chosen by the user; empty for none.
    property string customIconUrl
    // A Material Icons code point; 0 for none.
    property int predefinedIcon: 0
    property color tint: Theme.primary

    readonly property url _imageAddress: customIconUrl.length > 0 ? customIconUrl
        : predefinedIcon > 0 ? ""
        : Favicons.addressFor(name, size)
    readonly property int _fallbackGlyph: predefinedIcon > 0 ? predefinedIcon : Favicons.keyCodePoint

    implicitWidth: size
    implicitHeight: size

    Image {
        id: image

        objectName: "faviconImage"
        anchors.fill: parent
        source: root._imageAddress
        sourceSize.width: root.size
        sourceSize.height: root.size
        fillMode: Image.PreserveAspectFit
        cache: true
        asynchronous: true
        smooth: true
        visible: status === Image.Ready
    }

    MaterialIcon {
        objectName: "faviconGlyph"
        anchors.centerIn: parent
        visible: String(image.source).length === 0 || image.status === Image.Error
        codePoint: root._fallbackGlyph
        size: root.size
        color: root.tint
    }
}
