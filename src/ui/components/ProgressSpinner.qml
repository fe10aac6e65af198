import QtQuick
import Tamsel

// An indeterminate circular progress indicator: an arc turning round its centre.
Item {
    id: spinner

    property color color: Theme.primary
    property real strokeWidth: 4
    property bool running: true

    implicitWidth: 48
    implicitHeight: 48

    Canvas {
        id: arc

        anchors.fill: parent
        onPaint: {
            const context = getContext("2d")
            context.reset()
            context.strokeStyle = spinner.color
            context.lineWidth = spinner.strokeWidth
            context.lineCap = "round"
            const radius = (Math.min(width, height) - spinner.strokeWidth) / 2
            context.beginPath()
            context.arc(width / 2, height / 2, radius, 0, Math.PI * 1.5)
            context.stroke()
        }

        Connections {
            target: spinner

            function onColorChanged() {
                arc.requestPaint()
            }

            function onStrokeWidthChanged() {
                arc.requestPaint()
            }
        }

        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
            running: spinner.running && spinner.visible
        }
    }
}
