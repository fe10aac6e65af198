import QtQuick
import Tamsel

// How much of the current 30-second step is left, for every card at once. The bar changes only
// when the whole seconds do, so it follows the countdown's one tick, just after the clock's second
// turns, as the rings of the cards with other periods do.
Rectangle {
    id: bar

    property int secondsRemaining: 30
    readonly property real progress: secondsRemaining / 30.0
    readonly property color fillColor: progress > 0.5 ? Theme.primary
                                     : progress > 0.25 ? Theme.tertiary
                                     : Theme.error

    function update() {
        secondsRemaining = Countdown.secondsRemaining()
    }

    objectName: "masterCountdownBar"
    implicitHeight: row.implicitHeight + 16
    color: Theme.surfaceContainerLow

    Component.onCompleted: update()

    Connections {
        target: Countdown

        function onTicked() {
            bar.update()
        }
    }

    Row {
        id: row

        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        spacing: 8

        Rectangle {
            objectName: "countdownTrack"
            anchors.verticalCenter: parent.verticalCenter
            width: row.width - row.spacing - secondsText.width
            height: 6
            radius: 8
            color: Theme.surfaceContainerHighest

            Rectangle {
                objectName: "countdownFill"
                width: parent.width * bar.progress
                height: parent.height
                radius: parent.radius
                color: bar.fillColor
            }
        }

        Text {
            id: secondsText

            objectName: "countdownSeconds"
            anchors.verticalCenter: parent.verticalCenter
            // Wide enough for "30s", so the bar does not jump as the digits change.
            width: Math.max(implicitWidth, metrics.advanceWidth)
            horizontalAlignment: Text.AlignRight
            //: Seconds left before the codes change.
            text: qsTr("%1s").arg(bar.secondsRemaining)
            // Each card's name says the seconds left when it is read; this one would be read
            // out every second.
            Accessible.ignored: true
            font.family: Theme.textFont
            font.pixelSize: 12
            font.weight: Font.Medium
            color: Theme.onSurfaceVariant

            TextMetrics {
                id: metrics

                font: secondsText.font
                text: qsTr("%1s").arg(30)
            }
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.withAlpha(Theme.outlineVariant, 0.3)
    }
}
