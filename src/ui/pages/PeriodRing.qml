import QtQuick
import Tamsel

// The countdown of an account whose period is not the shared bar's 30 seconds: a ring that empties
// as its own step runs out, the seconds left inside, coloured by the bar's thresholds. It follows
// the one shared tick, so a list full of rings costs no more a second than one.
Item {
    id: ring

    // Seconds per code.
    property int period: 30
    readonly property int secondsLeft: Countdown.secondsLeft(period, Countdown.now)
    readonly property real progress: secondsLeft / Math.max(period, 1)
    readonly property color fillColor: progress > 0.5 ? Theme.primary
                                     : progress > 0.25 ? Theme.tertiary
                                     : Theme.error

    objectName: "periodRing"
    implicitWidth: Theme.card.chipHeight * 0.8
    implicitHeight: implicitWidth
    // The card's name says the seconds left; read every second they would drown everything else.
    Accessible.ignored: true

    Canvas {
        id: canvas

        anchors.fill: parent
        onPaint: {
            const context = getContext("2d")
            const lineWidth = 3
            const centre = width / 2
            const radius = centre - lineWidth / 2
            context.reset()
            context.lineWidth = lineWidth
            context.strokeStyle = Theme.surfaceContainerHighest
            context.beginPath()
            context.arc(centre, centre, radius, 0, 2 * Math.PI)
            context.stroke()
            // Clockwise from the top, as much as is left.
            context.strokeStyle = ring.fillColor
            context.lineCap = "round"
            context.beginPath()
            context.arc(centre, centre, radius, -Math.PI / 2,
                        -Math.PI / 2 + 2 * Math.PI * ring.progress)
            context.stroke()
        }
    }

    onProgressChanged: canvas.requestPaint()
    onFillColorChanged: canvas.requestPaint()

    Text {
        objectName: "periodRingSeconds"
        anchors.centerIn: parent
        text: ring.secondsLeft
        font.family: Theme.textFont
        font.pixelSize: Math.max(9, ring.height * 0.36)
        font.weight: Font.Medium
        color: Theme.onSurfaceVariant
    }
}
