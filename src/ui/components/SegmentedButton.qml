pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Tamsel

// A Material 3 single-select segmented button: equal segments in an outlined pill, the selected
// one filled and marked with a check. `model` is a list of labels, or of objects
// { text, icon } where icon is a Material Icons code point. Choosing a segment sets
// `currentIndex` and emits `activated`, as a combo box does. The colours and the check can be
// changed for selectors that show the choice by colour alone.
T.Control {
    id: control

    property var model: []
    property int currentIndex: -1
    // False: only the owner's binding of currentIndex moves the selection, so a selector over a
    // setting shows the value in use, not one clicked that could not be applied.
    property bool selectsOnActivation: true
    property bool showCheckmark: true
    property color selectedColor: Theme.secondaryContainer
    property color selectedContentColor: Theme.onSecondaryContainer
    property color unselectedColor: "transparent"
    property real outlineOpacity: 1
    readonly property int count: segments.count

    signal activated(int index)

    readonly property real _segmentWidth: count > 0 ? width / count : 0
    // Cramped, each segment takes its label's width and an equal share of the rest (or of what is
    // missing): a short label gives room to a long one instead of both being cut.
    readonly property real _labelsWidth: _crampedWidths.slice(0, count)
                                         .reduce((sum, width) => sum + (width || 0), 0)
    // Each segment's label width and cramped paddings, which the segments report.
    property var _crampedWidths: []

    function _noteCrampedWidth(index: int, width: real) {
        const widths = _crampedWidths.slice()
        widths[index] = width
        _crampedWidths = widths
    }
    readonly property color _outlineColor: enabled
        ? Theme.withAlpha(Theme.outline, outlineOpacity)
        : Theme.withAlpha(Theme.onSurface, Theme.disabledContainerOpacity)

    // Narrower than the segments need with their icons: the icons and the check give their room
    // to the labels, which the selection's fill still marks.
    readonly property bool _cramped: width > 0 && width < _widestSegment() * count

    implicitWidth: Math.max(implicitBackgroundWidth, _widestSegment() * count)
    implicitHeight: 40
    font: Theme.labelLarge

    function _widestSegment(): real {
        let widest = 48
        for (let i = 0; i < segments.count; ++i) {
            const segment = segments.itemAt(i)
            if (segment)
                widest = Math.max(widest, segment.fullWidth)
        }
        return widest
    }

    contentItem: Item {
        Row {
            Repeater {
                id: segments

                model: control.model

                delegate: T.AbstractButton {
                    id: segment

                    required property var modelData
                    required property int index

                    readonly property bool selected: index === control.currentIndex
                    readonly property bool first: index === 0
                    readonly property bool last: index === segments.count - 1
                    readonly property int leadingIcon: control._cramped ? 0
                        : selected && control.showCheckmark ? Icons.check
                        : typeof modelData === "object" && modelData.icon ? modelData.icon : 0
                    // The width with the icon or check and the full paddings.
                    readonly property real fullWidth: label.implicitWidth + 24
                        + (control.showCheckmark || typeof modelData === "object" && modelData.icon
                           ? icon.size + spacing : 0)
                    readonly property color foreground: !control.enabled
                        ? Theme.withAlpha(Theme.onSurface, Theme.disabledContentOpacity)
                        : selected ? control.selectedContentColor : Theme.onSurface

                    // The label and the cramped paddings.
                    readonly property real crampedWidth: label.implicitWidth + 8

                    objectName: "segment-" + index
                    width: control._cramped && control._labelsWidth > 0
                           ? crampedWidth + (control.width - control._labelsWidth) / control.count
                           : control._segmentWidth
                    height: control.height
                    implicitWidth: implicitContentWidth + leftPadding + rightPadding
                    leftPadding: control._cramped ? 4 : 12
                    rightPadding: control._cramped ? 4 : 12
                    spacing: 8
                    text: typeof modelData === "object" ? modelData.text : modelData
                    font: control.font
                    hoverEnabled: true
                    focusPolicy: Qt.StrongFocus
                    Accessible.role: Accessible.RadioButton
                    Accessible.checked: selected

                    onCrampedWidthChanged: control._noteCrampedWidth(index, crampedWidth)
                    Component.onCompleted: control._noteCrampedWidth(index, crampedWidth)

                    onClicked: {
                        if (control.selectsOnActivation)
                            control.currentIndex = index
                        control.activated(index)
                    }

                    // The ends are rounded by drawing a pill wider than the segment and
                    // clipping it, so the fill follows the outline.
                    background: Item {
                        clip: true

                        Rectangle {
                            x: segment.first ? 0 : -height
                            width: parent.width + (segment.first ? 0 : height) + (segment.last ? 0 : height)
                            height: parent.height
                            radius: height / 2
                            color: !segment.selected ? control.unselectedColor
                                 : control.enabled ? control.selectedColor
                                 : Theme.withAlpha(Theme.onSurface, Theme.disabledContainerOpacity)

                            Rectangle {
                                anchors.fill: parent
                                radius: parent.radius
                                color: segment.foreground
                                opacity: Theme.stateLayerOpacity(segment)
                            }
                        }

                        // The divider to the next segment, over this one's fill.
                        Rectangle {
                            objectName: "segmentDivider"
                            visible: !segment.last
                            x: Math.round(parent.width) - 1
                            width: 1
                            height: parent.height
                            color: control._outlineColor
                        }
                    }

                    contentItem: Item {
                        implicitWidth: (icon.visible ? icon.implicitWidth + segment.spacing : 0)
                                       + label.implicitWidth
                        implicitHeight: label.implicitHeight

                        Row {
                            anchors.centerIn: parent
                            spacing: segment.spacing

                            MaterialIcon {
                                id: icon

                                objectName: "segmentIcon"
                                anchors.verticalCenter: parent.verticalCenter
                                visible: segment.leadingIcon > 0
                                codePoint: segment.leadingIcon
                                size: 18
                                color: segment.foreground
                            }

                            Text {
                                id: label

                                objectName: "segmentLabel"
                                anchors.verticalCenter: parent.verticalCenter
                                width: Math.min(implicitWidth, segment.availableWidth
                                                - (icon.visible ? icon.width + segment.spacing : 0))
                                text: segment.text
                                font: segment.font
                                // A little smaller before it is cut.
                                fontSizeMode: Text.HorizontalFit
                                minimumPixelSize: 11
                                color: segment.foreground
                                elide: Text.ElideRight
                            }
                        }
                    }
                }
            }
        }

        // The outline is drawn over the segments, one pixel wide, as each segment's divider is.
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: "transparent"
            border.width: 1
            border.color: control._outlineColor
        }
    }
}
