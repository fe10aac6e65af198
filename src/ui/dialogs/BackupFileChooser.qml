import QtQuick
import QtQuick.Dialogs
import Tamsel

// The platform's open and save dialogs for backup files, native where the platform has them.
// Each call hands `done` the chosen file's address, or an empty one when the user cancelled.
// chooseSaveFile's `kind` is "links" for the text file of otpauth links, else a backup;
// chooseOpenFile's is "export" for another app's export, else a backup.
Item {
    id: chooser

    property var _done: null

    function chooseSaveFile(suggested: url, done: var, kind) {
        _done = done
        const dialog = kind === "links" ? saveLinksDialog : saveDialog
        const text = String(suggested)
        dialog.currentFolder = text.substring(0, text.lastIndexOf("/"))
        dialog.selectedFile = suggested
        dialog.open()
    }

    function chooseOpenFile(done: var, kind) {
        _done = done
        const dialog = kind === "export" ? openExportDialog : openDialog
        dialog.currentFolder = BackupActions.backupFolderUrl()
        dialog.open()
    }

    function _finish(file: url) {
        const done = _done
        _done = null
        if (done)
            done(file)
    }

    FileDialog {
        id: saveDialog

        title: qsTr("Save Backup")
        fileMode: FileDialog.SaveFile
        acceptLabel: qsTr("Save")
        //: Keep "(*.tmsl)" as it is: it picks the files the dialog lists.
        nameFilters: [qsTr("Tamsel Backup (*.tmsl)")]
        defaultSuffix: "tmsl"
        onAccepted: chooser._finish(selectedFile)
        onRejected: chooser._finish("")
    }

    FileDialog {
        id: saveLinksDialog

        title: qsTr("Export as otpauth Links")
        fileMode: FileDialog.SaveFile
        acceptLabel: qsTr("Save")
        //: Keep "(*.txt)" as it is: it picks the files the dialog lists.
        nameFilters: [qsTr("Text files (*.txt)")]
        defaultSuffix: "txt"
        onAccepted: chooser._finish(selectedFile)
        onRejected: chooser._finish("")
    }

    FileDialog {
        id: openDialog

        title: qsTr("Import Backup")
        fileMode: FileDialog.OpenFile
        //: Keep "(*.tmsl)" as it is: it picks the files the dialog lists.
        nameFilters: [qsTr("Tamsel Backup (*.tmsl)")]
        onAccepted: chooser._finish(selectedFile)
        onRejected: chooser._finish("")
    }

    // The format is told from the content, so every file is offered; the filter only narrows.
    FileDialog {
        id: openExportDialog

        title: qsTr("Import from Another App")
        fileMode: FileDialog.OpenFile
        //: Keep the parts in brackets as they are: they pick the files the dialog lists.
        nameFilters: [qsTr("All files (*)"),
                      qsTr("Exports (*.json *.2fas *.txt *.csv *.aes *.tmsl)")]
        onAccepted: chooser._finish(selectedFile)
        onRejected: chooser._finish("")
    }
}
