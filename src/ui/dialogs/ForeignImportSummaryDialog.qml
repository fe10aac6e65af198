import QtQuick
import Tamsel

// What an import from another app came to: how many accounts were added, how many were left and
// why, so that nothing is dropped without a word.
DialogFrame {
    id: dialog

    // "Imported 3 accounts; skipped 2" followed by the reasons, one a line.
    property string summary

    objectName: "foreignImportSummaryDialog"
    title: qsTr("Import Finished")
    width: Math.min(440, parent ? parent.width - 48 : 440)
    kind: DialogFrame.Information

    Column {
        width: dialog.availableWidth
        spacing: 8

        Text {
            objectName: "summaryHeadline"
            width: parent.width
            text: dialog.summary.split("\n")[0]
            font: Theme.titleMedium
            color: Theme.onSurface
            wrapMode: Text.Wrap
        }

        Repeater {
            model: dialog.summary.split("\n").slice(1)

            Text {
                required property string modelData

                objectName: "summaryReason"
                width: parent.width
                text: "\u2022 " + modelData
                font: Theme.bodyMedium
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
            }
        }
    }

    actions: [
        FilledButton {
            objectName: "okButton"
            text: qsTr("OK")
            onClicked: dialog.accept()
        }
    ]
}
