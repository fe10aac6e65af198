pragma ComponentBehavior: Bound

import QtQuick
import Tamsel

// The form's preview of the account's icon: the chosen image, the predefined glyph, or the
// favicon guessed from the service name, on a tint of the account's colour. An image that does
// not load gives way to the favicon.
Rectangle {
    id: preview

    property string serviceName
    property string customIconUrl
    // A Material Icons code point; 0 for none.
    property int predefinedIcon: 0
    property color tint: Theme.primary

    // Which of the three the preview shows.
    enum Shown {
        CustomImage,
        PredefinedGlyph,
        Favicon
    }

    readonly property int shown: customIconUrl.length > 0 && image.status !== Image.Error
                                 ? FormIconPreview.CustomImage
                                 : customIconUrl.length === 0 && predefinedIcon > 0
                                 ? FormIconPreview.PredefinedGlyph
                                 : FormIconPreview.Favicon

    implicitWidth: 40
    implicitHeight: 40
    radius: Theme.radiusSmall
    color: Theme.withAlpha(tint, 0.1)

    Image {
        id: image

        objectName: "previewImage"
        anchors.fill: parent
        visible: preview.shown === FormIconPreview.CustomImage
        source: preview.customIconUrl
        sourceSize: Qt.size(40, 40)
        fillMode: Image.PreserveAspectFit
        asynchronous: true
    }

    MaterialIcon {
        objectName: "previewGlyph"
        anchors.centerIn: parent
        visible: preview.shown === FormIconPreview.PredefinedGlyph
        codePoint: preview.predefinedIcon
        size: 24
        color: preview.tint
    }

    FaviconImage {
        objectName: "previewFavicon"
        anchors.centerIn: parent
        visible: preview.shown === FormIconPreview.Favicon
        // No name while hidden, so nothing is fetched for it.
        name: visible ? preview.serviceName : ""
        size: 24
        tint: preview.tint
    }
}
