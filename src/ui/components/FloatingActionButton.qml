import QtQuick
import QtQuick.Templates as T
import Tamsel

// The round button that floats over a page for its main action.
T.AbstractButton {
    id: control

    property int codePoint: Icons.add

    implicitWidth: 56
    implicitHeight: 56
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.name: text

    contentItem: MaterialIcon {
        codePoint: control.codePoint
        size: 24
        color: Theme.onPrimary
    }

    background: Item {
        LiftShadow {
            anchors.fill: parent
            radius: width / 2
            elevation: control.hovered ? 6 : 4
        }

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: Theme.primary

            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                color: Theme.onPrimary
                opacity: Theme.stateLayerOpacity(control)
            }
        }
    }
}
