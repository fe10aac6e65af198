import QtQuick
import QtQuick.Controls.Basic
import Tamsel

// The root: the introduction on the first launch, otherwise the main screen behind the lifecycle
// lock and the lock gate.
Item {
    id: root

    Loader {
        id: home

        anchors.fill: parent
        focus: true
        sourceComponent: Launch.firstLaunch ? onboarding : lockedMainScreen
    }

    Component {
        id: onboarding

        OnboardingPage {
            onComplete: Launch.completeOnboarding()
        }
    }

    Component {
        id: lockedMainScreen

        AppLifecycleObserver {
            AuthGate {
                anchors.fill: parent
                // Built only while unlocked: locking takes the pages down.
                content: Component {
                    StackView {
                        objectName: "pageStack"
                        initialItem: MainScreen {}
                    }
                }
            }
        }
    }
}
