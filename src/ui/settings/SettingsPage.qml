pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tamsel

// Every preference and every whole-collection action, in titled sections.
Rectangle {
    id: page

    // The page stack the settings screen is on; the introduction opens over it.
    property StackView stack

    // A category row was chosen: the home page shows that category.
    signal categorySelected(string categoryId)

    // Keeps the row the keyboard moved to in view, with a little of its neighbours.
    function _revealFocusedRow() {
        const item = page.Window.activeFocusItem
        let owner = item
        while (owner && owner !== sections)
            owner = owner.parent
        if (!owner)
            return
        const margin = 8
        const top = item.mapToItem(sections, 0, 0).y - margin
        const bottom = top + item.height + 2 * margin
        const lowest = Math.max(0, scroller.contentHeight - scroller.height)
        if (top < scroller.contentY)
            scroller.contentY = Math.max(0, top)
        else if (bottom > scroller.contentY + scroller.height)
            scroller.contentY = Math.min(lowest, bottom - scroller.height)
    }

    objectName: "settingsPage"
    color: Theme.surface

    Connections {
        target: page.Window.window

        function onActiveFocusItemChanged() {
            page._revealFocusedRow()
        }
    }

    Flickable {
        id: scroller

        objectName: "settingsScroller"
        anchors.fill: parent
        contentHeight: sections.implicitHeight + 48
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        AppScrollBar.vertical: AppScrollBar {}

        ColumnLayout {
            id: sections

            width: scroller.width
            spacing: 0

            SecuritySection {
                Layout.fillWidth: true
                messageBar: messages
            }

            BackupSection {
                Layout.fillWidth: true
                messageBar: messages
                stack: page.stack
            }

            AppearanceSection {
                Layout.fillWidth: true
            }

            CategoriesSection {
                Layout.fillWidth: true
                messageBar: messages
                onCategorySelected: categoryId => page.categorySelected(categoryId)
            }

            DesktopSection {
                Layout.fillWidth: true
            }

            AboutSection {
                Layout.fillWidth: true
                messageBar: messages
                onShowIntroduction: {
                    if (page.stack)
                        page.stack.push(introduction)
                }
            }
        }
    }

    MessageBar {
        id: messages

        objectName: "settingsMessages"
    }

    Component {
        id: introduction

        OnboardingPage {
            onComplete: StackView.view.pop()
        }
    }
}
