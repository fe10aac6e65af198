import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Tamsel

// The introduction's steps, dots and buttons, and the frame of secondary pages.
Item {
    id: root

    width: 500
    height: 1000

    Component {
        id: onboardingPage

        OnboardingPage {
            anchors.fill: parent
        }
    }

    Component {
        id: framedPage

        DesktopWindowFrame {
            Text {
                text: "Settings"
            }
        }
    }

    Component {
        id: stack

        StackView {
            anchors.fill: parent
        }
    }

    TestCase {
        name: "Onboarding"
        when: windowShown

        function find(item, name) {
            const found = findChild(item, name);
            verify(found, name);
            return found;
        }

        function test_nextThreeTimesReachesTheLastStep() {
            const page = createTemporaryObject(onboardingPage, root);
            const completed = signalSpy.createObject(page, { target: page, signalName: "complete" });
            for (let step = 1; step <= 3; ++step) {
                mouseClick(find(page, "nextButton"));
                tryCompare(page, "currentPage", step, 2000);
            }
            verify(find(page, "getStartedButton").visible);
            verify(!find(page, "nextButton").visible);
            verify(!find(page, "skipButton").visible);
            compare(completed.count, 0);

            mouseClick(find(page, "getStartedButton"));
            compare(completed.count, 1);
        }

        function test_skipGoesToTheLastStep() {
            const page = createTemporaryObject(onboardingPage, root);
            mouseClick(find(page, "skipButton"));
            tryCompare(page, "currentPage", 3, 2000);
            verify(find(page, "getStartedButton").visible);
        }

        function test_lastStepDotIsWideAndOrange() {
            const page = createTemporaryObject(onboardingPage, root);
            mouseClick(find(page, "skipButton"));
            tryCompare(page, "currentPage", 3, 2000);
            const dots = [];
            for (let index = 0; index < 4; ++index)
                dots.push(find(page, "progressDot-" + index));
            tryCompare(dots[3], "width", 24, 1000);
            tryVerify(() => Qt.colorEqual(dots[3].color, "#FF9800"), 1000);
            for (let index = 0; index < 3; ++index) {
                tryCompare(dots[index], "width", 6, 1000);
                verify(Qt.colorEqual(dots[index].color, Qt.rgba(0x9e / 255, 0x9e / 255, 0x9e / 255, 0.3)));
            }
        }

        function test_backClosesTheFramedPage() {
            const view = createTemporaryObject(stack, root);
            view.push(Qt.createComponent("qrc:/Tamsel/pages/ProgressDot.qml"));
            view.push(framedPage);
            compare(view.depth, 2);
            tryCompare(view, "busy", false);
            const back = find(view.currentItem, "topBarNavigation");
            mouseClick(back);
            tryCompare(view, "depth", 1);
        }
    }

    Component {
        id: signalSpy

        SignalSpy {}
    }
}
