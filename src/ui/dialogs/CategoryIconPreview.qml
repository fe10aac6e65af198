pragma ComponentBehavior: Bound

import QtQuick
import Tamsel

// A category's icon in a tinted circle: the image at the address when there is one and it loads,
// the glyph otherwise.
Rectangle {
    id: preview

    // A Material Icons code point.
    property int codePoint: 0
    // An address, or null for none.
    property var imageUrl: null
    // What lies around the circle; the image's corners are painted over with it.
    property color backgroundColor: Theme.surfaceContainerHigh

    readonly property bool showsImage: image.status === Image.Ready

    implicitWidth: 40
    implicitHeight: 40
    radius: width / 2
    color: Theme.withAlpha(Theme.primary, 0.1)

    MaterialIcon {
        objectName: "previewGlyph"
        anchors.centerIn: parent
        visible: !preview.showsImage
        codePoint: preview.codePoint
        size: 20
        color: Theme.primary
    }

    Image {
        id: image

        objectName: "previewImage"
        anchors.fill: parent
        visible: preview.showsImage
        source: preview.imageUrl === null || preview.imageUrl === undefined ? ""
                                                                           : preview.imageUrl
        sourceSize.width: 40
        sourceSize.height: 40
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
    }

    // Clips the image to the circle: a ring in the surrounding colour over the corners that stick
    // out (Qt Quick has no mask without extra modules). The corners lie 0.41 × the radius
    // beyond the circle.
    Rectangle {
        readonly property real band: Math.ceil(preview.width * 0.22)

        anchors.fill: parent
        anchors.margins: -band
        visible: preview.showsImage
        radius: width / 2
        color: "transparent"
        border.width: band
        border.color: preview.backgroundColor
    }
}
