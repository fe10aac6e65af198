pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import Tamsel

// The search page: finds accounts by name, by code or by both, over all accounts in the current
// order whatever category is selected. Each opening starts empty, searching all fields.
Rectangle {
    id: page

    property string query
    // Opened from outside the window (the global shortcut): Enter in the field copies the first
    // result's code and the window goes away again.
    property bool quickAccess: false
    // "name", "code" or "all".
    property string field: "all"
    // What the page says about each field: its menu entry, the prompt, and where it searched.
    readonly property var _fieldTexts: ({
        name: {
            //: Search field: the account names.
            label: qsTr("Name"),
            prompt: qsTr("Search by name"),
            scope: qsTr("Searching in name")
        },
        code: {
            //: Search field: the current codes.
            label: qsTr("Code"),
            prompt: qsTr("Search by code"),
            scope: qsTr("Searching in code")
        },
        all: {
            label: qsTr("All Fields"),
            prompt: qsTr("Search by all fields"),
            scope: qsTr("Searching in all fields")
        }
    })
    readonly property AuthCodeSearchModel results: results

    signal editRequested(string accountId)
    // The result's card at this position takes the keyboard focus.
    signal resultFocusRequested(int index)

    // Moves the keyboard focus to a result's card; above the first, back to the field.
    function _focusResult(index: int) {
        if (index < 0) {
            queryField.forceActiveFocus()
            return
        }
        if (index >= resultList.count)
            return
        resultList.positionViewAtIndex(index, ListView.Contain)
        resultFocusRequested(index)
    }

    function _copyFirstResult(event) {
        event.accepted = page.quickAccess && QuickAccess.copyFirstAndHide(results)
        if (event.accepted)
            page.close()
    }

    function close() {
        if (StackView.view && StackView.view.depth > 1)
            StackView.view.pop()
    }

    objectName: "authCodeSearchPage"
    color: Theme.background
    Keys.onEscapePressed: close()
    // From the start of the page's entrance, so that typing goes on into the field.
    StackView.onActivating: {
        queryField.forceActiveFocus()
        queryField.cursorPosition = queryField.length
    }
    StackView.onActivated: queryField.forceActiveFocus()
    // The page stack gives the page itself the focus once it is in place; the field takes it.
    onActiveFocusChanged: {
        if (activeFocus)
            queryField.forceActiveFocus()
    }

    AuthCodeSearchModel {
        id: results

        sourceModel: AccountList.all
        query: page.query
        field: page.field
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 64
            color: Theme.surfaceContainerLow

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 4
                anchors.rightMargin: 4
                spacing: 4

                IconButton {
                    objectName: "searchBackButton"
                    codePoint: Icons.arrowBack
                    iconColor: Theme.topBarForeground
                    text: qsTr("Back")
                    onClicked: page.close()
                }

                T.TextField {
                    id: queryField

                    objectName: "searchField"
                    Layout.fillWidth: true
                    implicitHeight: 48
                    focus: true
                    text: page.query
                    placeholderText: qsTr("Search")
                    placeholderTextColor: Theme.onSurfaceVariant
                    color: Theme.onSurface
                    selectionColor: Theme.withAlpha(Theme.primary, 0.4)
                    selectedTextColor: Theme.onSurface
                    cursorDelegate: Rectangle {
                        width: 2
                        color: Theme.primary
                        visible: queryField.cursorVisible
                    }
                    font: Theme.bodyLarge
                    verticalAlignment: TextInput.AlignVCenter
                    inputMethodHints: Qt.ImhNoPredictiveText
                    onTextEdited: page.query = text
                    Keys.onEscapePressed: page.close()
                    Keys.onDownPressed: page._focusResult(0)
                    Keys.onReturnPressed: event => page._copyFirstResult(event)
                    Keys.onEnterPressed: event => page._copyFirstResult(event)

                    Text {
                        anchors.fill: parent
                        visible: queryField.length === 0 && !queryField.preeditText
                        text: queryField.placeholderText
                        font: queryField.font
                        color: queryField.placeholderTextColor
                        verticalAlignment: Text.AlignVCenter
                    }
                }

                IconButton {
                    id: fieldButton

                    objectName: "searchFieldMenuButton"
                    codePoint: Icons.filterList
                    iconColor: Theme.topBarForeground
                    text: qsTr("Search in")
                    onClicked: fieldMenu.open()

                    AppMenu {
                        id: fieldMenu

                        objectName: "searchFieldMenu"
                        y: fieldButton.height

                        SearchFieldMenuItem {
                            value: "name"
                            text: page._fieldTexts.name.label
                            currentValue: page.field
                            onTriggered: page.field = value
                        }

                        SearchFieldMenuItem {
                            value: "code"
                            text: page._fieldTexts.code.label
                            currentValue: page.field
                            onTriggered: page.field = value
                        }

                        SearchFieldMenuItem {
                            value: "all"
                            text: page._fieldTexts.all.label
                            currentValue: page.field
                            onTriggered: page.field = value
                        }
                    }
                }

                IconButton {
                    objectName: "searchClearButton"
                    visible: page.query.length > 0
                    codePoint: Icons.close
                    iconColor: Theme.topBarForeground
                    text: qsTr("Clear")
                    onClicked: {
                        page.query = ""
                        queryField.forceActiveFocus()
                    }
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            SearchHint {
                objectName: "searchPrompt"
                visible: page.query.length === 0
                codePoint: Icons.search
                title: page._fieldTexts[page.field].prompt
            }

            SearchHint {
                objectName: "searchNoResults"
                visible: page.query.length > 0 && resultList.count === 0
                codePoint: Icons.searchOff
                title: qsTr("No results found for \"%1\"").arg(page.query)
                detail: page._fieldTexts[page.field].scope
            }

            ListView {
                id: resultList

                objectName: "searchResults"
                anchors.fill: parent
                visible: count > 0
                topMargin: 8
                bottomMargin: 8
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: results

                AppScrollBar.vertical: AppScrollBar {}

                delegate: Item {
                    id: row

                    required property int index
                    required property string accountId
                    required property string name
                    required property string currentCode
                    required property real accountColor
                    required property string categoryLabel
                    required property int categoryIcon
                    required property string customIconUrl
                    required property int predefinedIcon
                    required property int period
                    required property bool secretValid

                    Connections {
                        target: page

                        function onResultFocusRequested(index: int) {
                            if (index === row.index)
                                card.forceActiveFocus(Qt.TabFocusReason)
                        }
                    }

                    width: ListView.view.width
                    height: card.implicitHeight + 2 * Theme.card.verticalMargin

                    AuthCodeCard {
                        id: card

                        x: Theme.card.horizontalMargin
                        y: Theme.card.verticalMargin
                        width: row.width - 2 * Theme.card.horizontalMargin
                        accountId: row.accountId
                        name: row.name
                        currentCode: row.currentCode
                        accountColor: row.accountColor
                        categoryLabel: row.categoryLabel
                        categoryIcon: row.categoryIcon
                        customIconUrl: row.customIconUrl
                        predefinedIcon: row.predefinedIcon
                        period: row.period
                        secretValid: row.secretValid
                        onEditRequested: page.editRequested(row.accountId)
                        Keys.onUpPressed: page._focusResult(row.index - 1)
                        Keys.onDownPressed: page._focusResult(row.index + 1)
                    }
                }
            }
        }
    }

    component SearchFieldMenuItem: AppMenuItem {
        required property string value
        property string currentValue

        objectName: "field-" + value
        implicitHeight: 48
        highlighted: currentValue === value
        textColor: currentValue === value ? Theme.primary : Theme.onSurface
    }
}
