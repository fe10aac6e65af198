import QtQuick
import Tamsel

// Put into a part of a resizable BottomSheet (its handle, its header): dragging that part up or
// down makes the sheet taller or shorter within its bounds.
DragHandler {
    id: handler

    required property BottomSheet sheet

    property real _startFraction: 0

    target: null
    xAxis.enabled: false
    cursorShape: Qt.SizeVerCursor
    onActiveChanged: {
        if (active)
            _startFraction = sheet.heightFraction
    }
    onTranslationChanged: {
        if (active)
            sheet.resizeBy(_startFraction, translation.y)
    }
}
