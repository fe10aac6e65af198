pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Tamsel

// The four-step introduction. It stores nothing: whoever shows it decides what completing means.
Rectangle {
    id: page

    signal complete

    property int currentPage: 0
    readonly property int lastPage: steps.length - 1
    readonly property color currentColor: steps[currentPage].color

    // Every step view follows the same entrance animation, restarted on each page change.
    property real entranceOffset: 0
    property real entranceOpacity: 1
    property real entranceScale: 1
    property real entranceRotation: 0

    readonly property var steps: [
        {
            icon: Icons.qrCodeScanner,
            title: qsTr("Welcome to Tamsel"),
            description: qsTr("Your secure home for 2FA codes, making authentication simple and safe"),
            color: "#2196F3"
        },
        {
            icon: Icons.security,
            title: qsTr("High Security"),
            description: qsTr("Your codes are encrypted and stored safely on your device, never on the cloud"),
            color: "#4CAF50"
        },
        {
            icon: Icons.fingerprint,
            title: qsTr("Quick Access"),
            description: qsTr("Use fingerprint or face recognition for instant, secure access to your codes"),
            color: "#9C27B0"
        },
        {
            icon: Icons.backup,
            title: qsTr("Peace of Mind"),
            description: qsTr("Keep your codes safe with encrypted backups, ensuring you never lose access"),
            color: "#FF9800"
        }
    ]

    function goTo(index, duration) {
        pagerAnimation.stop();
        pagerAnimation.to = index * pager.width;
        pagerAnimation.duration = duration;
        pagerAnimation.start();
    }

    objectName: "onboardingPage"
    color: Theme.background
    focus: true

    Keys.onRightPressed: if (currentPage < lastPage) goTo(currentPage + 1, 400)
    Keys.onLeftPressed: if (currentPage > 0) goTo(currentPage - 1, 400)

    onCurrentPageChanged: entrance.restart()

    // "Skip" and "Next" give way to "Get Started" on the last page; so does their keyboard focus,
    // noted when one of them is pressed on the way there.
    property bool _focusToGetStarted: false
    property bool _focusShown: false

    function _leaving(button: T.AbstractButton, target: int) {
        _focusToGetStarted = target === lastPage && button.activeFocus
        _focusShown = button.visualFocus
    }
    Component.onCompleted: entrance.start()

    ParallelAnimation {
        id: entrance

        NumberAnimation {
            target: page
            property: "entranceOffset"
            from: 0.1
            to: 0
            duration: 1000
            easing.type: Easing.OutCubic
        }
        NumberAnimation {
            target: page
            property: "entranceOpacity"
            from: 0
            to: 1
            duration: 1000
            easing.type: Easing.OutQuad
        }
        NumberAnimation {
            target: page
            property: "entranceScale"
            from: 0.8
            to: 1
            duration: 1000
            easing.type: Easing.OutBack
        }
        NumberAnimation {
            target: page
            property: "entranceRotation"
            from: 0
            to: 360
            duration: 1000
            easing.type: Easing.OutCubic
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ListView {
            id: pager

            objectName: "onboardingPager"
            Layout.fillWidth: true
            Layout.fillHeight: true
            orientation: ListView.Horizontal
            snapMode: ListView.SnapOneItem
            highlightRangeMode: ListView.StrictlyEnforceRange
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            model: page.steps
            onCurrentIndexChanged: page.currentPage = currentIndex

            delegate: OnboardingStepView {
                required property var modelData

                width: pager.width
                height: pager.height
                icon: modelData.icon
                title: modelData.title
                description: modelData.description
                accent: modelData.color
                entranceOffset: page.entranceOffset
                entranceOpacity: page.entranceOpacity
                entranceScale: page.entranceScale
                entranceRotation: page.entranceRotation
            }

            NumberAnimation {
                id: pagerAnimation

                target: pager
                property: "contentX"
                easing.type: Easing.InOutQuad
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: 24
            spacing: 32

            Row {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredHeight: 6
                spacing: 8

                Repeater {
                    model: page.steps.length

                    ProgressDot {
                        required property int index

                        objectName: "progressDot-" + index
                        active: index === page.currentPage
                        activeColor: page.steps[index].color
                    }
                }
            }

            FilledButton {
                id: getStartedButton

                objectName: "getStartedButton"
                visible: page.currentPage === page.lastPage
                Layout.fillWidth: true
                Layout.preferredHeight: 56
                text: qsTr("Get Started")
                color: page.currentColor
                onClicked: page.complete()
                onVisibleChanged: {
                    if (!visible || !page._focusToGetStarted)
                        return
                    page._focusToGetStarted = false
                    forceActiveFocus(page._focusShown ? Qt.TabFocusReason : Qt.OtherFocusReason)
                }
            }

            RowLayout {
                visible: page.currentPage !== page.lastPage
                Layout.fillWidth: true

                TextButton {
                    id: skipButton

                    objectName: "skipButton"
                    text: qsTr("Skip")
                    contentColor: Theme.onSurfaceVariant
                    onClicked: {
                        page._leaving(skipButton, page.lastPage)
                        page.goTo(page.lastPage, 600)
                    }
                }

                Item {
                    Layout.fillWidth: true
                }

                FilledButton {
                    id: nextButton

                    objectName: "nextButton"
                    text: qsTr("Next")
                    color: page.currentColor
                    onClicked: {
                        const target = Math.round(pager.contentX / pager.width) + 1
                        page._leaving(nextButton, target)
                        page.goTo(target, 400)
                    }
                }
            }
        }
    }
}
