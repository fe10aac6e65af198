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

    objectName: "settingsPage"
    color: Theme.surface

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
