import QtQuick
import QtTest
import Tamsel

// The pages the root shows besides the introduction: the main screen with nothing to show, and
// the page that explains a failed start-up.
Item {
    id: root

    width: 500
    height: 1000

    Component {
        id: mainScreen

        MainScreen {
            anchors.fill: parent
        }
    }

    Component {
        id: startupErrorPage

        StartupErrorPage {
            anchors.fill: parent
            message: "Exception: Cannot read /home/user/.config/tamsel/preferences.json"
            scheme: ({ background: "#fdfcff", error: "#ba1a1a", onBackground: "#1a1c1e",
                       onSurfaceVariant: "#43474e" })
        }
    }

    TestCase {
        name: "Shell"
        when: windowShown

        function test_emptyMainScreenInvitesToAdd() {
            const screen = createTemporaryObject(mainScreen, root);
            compare(findChild(screen, "topBarTitle").text, "Tamsel");
            const empty = findChild(screen, "emptyCodesView");
            verify(empty.visible);
            verify(empty.height > 0);
        }

        function test_startupErrorSaysWhatFailed() {
            const page = createTemporaryObject(startupErrorPage, root);
            compare(findChild(page, "startupErrorMessage").text,
                    "Exception: Cannot read /home/user/.config/tamsel/preferences.json");
        }
    }
}
