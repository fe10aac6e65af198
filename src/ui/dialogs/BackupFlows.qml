pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Tamsel

// What the settings page's backup rows start: "Export Codes" (startExport), "Export as otpauth
// links" (startLinksExport), "Import Codes" (startImport), "Import from Another App"
// (startForeignImport) and "Delete All Codes" (startDeleteAll). Place it on the page that starts
// them: when that page goes, a flow under way goes with it and says nothing more.
Item {
    id: flows

    // Where the outcomes are told; the flows' own bar unless the page gives a window-wide one.
    property MessageBar messageBar: ownMessageBar
    // Answers the file dialogs: chooseSaveFile(suggestedUrl, done) and chooseOpenFile(done), where
    // done gets the chosen file's address, or an empty one when the user cancelled. The
    // platform's dialogs unless replaced.
    property var fileChooser: platformChooser
    // The page stack the settings page is on; "Restart Now" closes every page above the first.
    property StackView stack
    // The dialog the flows show at the moment; null when none is open.
    readonly property DialogFrame openedDialog: _openedDialog

    property DialogFrame _openedDialog: null
    property ImportDialog _importDialog: null
    property ImportDialog _foreignPasswordDialog: null
    // Outlives the flows in the callbacks of dialogs that answer late (such as a file dialog):
    // once the page has gone, they end silently.
    property var _life: ({ shown: true })

    function startExport() {
        _warn(() => _askPassword(qsTr("Set Password"), true, password => _export(password, () => {})))
    }

    // The links are not encrypted: the warning comes first, and saying no ends the flow.
    function startLinksExport() {
        _ask({
            objectName: "linksWarningDialog",
            title: qsTr("Warning"),
            message: qsTr("The file will not be encrypted: anyone who reads it can copy your accounts."),
            confirmText: qsTr("Export")
        }, yes => {
            if (!yes)
                return
            fileChooser.chooseSaveFile(BackupActions.suggestedLinksFileUrl(), _whileShown(file => {
                if (String(file).length === 0)
                    return
                const error = BackupActions.exportLinks(String(file))
                if (error.length > 0) {
                    messageBar.show(qsTr("Failed to export links: %1").arg(error),
                                    MessageBar.Ordinary)
                    return
                }
                const leftOut = BackupActions.linksLeftOut()
                messageBar.show(leftOut > 0
                                ? qsTr("Links saved; %n account(s) with an invalid secret left out",
                                       "", leftOut)
                                : qsTr("Links saved successfully"), MessageBar.Ordinary)
            }), "links")
        })
    }

    function startDeleteAll() {
        _ask({
            objectName: "backupBeforeDeletionDialog",
            title: qsTr("Backup Before Deletion?"),
            message: qsTr("Would you like to create a backup of your codes before deleting them?"),
            cancelText: qsTr("No, Skip Backup"),
            confirmText: qsTr("Yes, Backup First")
        }, yes => {
            if (!yes) {
                _confirmDeletion()
                return
            }
            // Nothing is deleted unless the backup was saved.
            //: The button that saves the backup before the deletion.
            _warn(() => _askPassword(qsTr("Export"), false,
                                     password => _export(password, () => _confirmDeletion())))
        })
    }

    function startImport() {
        fileChooser.chooseOpenFile(_whileShown(file => {
            if (String(file).length === 0)
                return
            session.load(file, _whileShown(problem => _importRead(problem)))
        }))
    }

    // After the backup's file was read (off the interface thread): the password dialog, or why
    // the file cannot be imported.
    function _importRead(problem: string) {
        if (problem.length > 0) {
            messageBar.show(problem, MessageBar.Ordinary)
            return
        }
        _importDialog = _open(importDialog, {}, () => { flows._importDialog = null })
    }

    // Any file: its content tells the format. A Tamsel backup goes the backup import's way; an
    // encrypted export asks for its password; then the review, then the summary.
    function startForeignImport() {
        fileChooser.chooseOpenFile(_whileShown(file => {
            if (String(file).length === 0)
                return
            foreignSession.load(file, _whileShown(problem => _foreignRead(file, problem)))
        }), "export")
    }

    // After the chosen file was read and recognised (off the interface thread).
    function _foreignRead(file: url, problem: string) {
        if (problem.length > 0) {
            messageBar.show(problem, MessageBar.Ordinary)
            return
        }
        if (foreignSession.tamselBackup) {
            session.load(file, _whileShown(backupProblem => _importRead(backupProblem)))
            return
        }
        if (!foreignSession.encrypted) {
            foreignSession.start("")
            return
        }
        _foreignPasswordDialog = _open(foreignPasswordDialog, {
            title: qsTr("Enter Export Password"),
            message: qsTr("This %1 export is encrypted. Enter the password it was exported with.")
                     .arg(foreignSession.formatName)
        }, () => { flows._foreignPasswordDialog = null })
    }

    function _whileShown(callback: var) {
        const life = _life
        return (...values) => {
            if (life.shown)
                callback(...values)
        }
    }

    function _open(component: Component, properties: var, onClosed: var): DialogFrame {
        const dialog = component.createObject(flows, properties)
        const life = _life
        _openedDialog = dialog
        // A dialog also closes when the page takes it down; the flow then ends there.
        dialog.closed.connect(() => {
            if (!life.shown)
                return
            if (flows._openedDialog === dialog)
                flows._openedDialog = null
            onClosed(dialog)
            dialog.destroy()
        })
        dialog.open()
        return dialog
    }

    function _ask(properties: var, answered: var) {
        _open(question, properties, dialog => answered(dialog.answeredYes))
    }

    function _warn(then: var) {
        _ask({
            objectName: "backupWarningDialog",
            title: qsTr("Warning"),
            message: qsTr("The backup file will contain all your 2FA codes. Make sure to store it securely and never share it with anyone."),
            confirmText: qsTr("Continue")
        }, yes => {
            if (yes)
                then()
        })
    }

    function _askPassword(confirmText: string, explainEmptyPassword: bool, then: var) {
        _open(passwordDialog, { confirmText: confirmText, explainEmptyPassword: explainEmptyPassword },
              dialog => {
                  if (dialog.confirmed)
                      then(dialog.password)
              })
    }

    // `saved` runs only after the file was written and read back.
    function _export(password: string, saved: var) {
        fileChooser.chooseSaveFile(BackupActions.suggestedFileUrl(), _whileShown(file => {
            exportBusy.open()
            _afterPaint(_whileShown(() => {
                const error = BackupActions.exportCodes(password, file)
                exportBusy.close()
                if (error.length > 0) {
                    messageBar.show(qsTr("Failed to export codes: %1").arg(error),
                                    MessageBar.Ordinary)
                    return
                }
                messageBar.show(qsTr("Backup saved successfully"), MessageBar.Ordinary)
                saved()
            }))
        }))
    }

    // Runs `work` once the frame showing the present state is drawn, so a busy state set just
    // before is on the screen while the work holds the interface thread.
    function _afterPaint(work: var) {
        const window = flows.Window.window
        if (!window || !window.visible) {
            work()
            return
        }
        const drawn = () => {
            window.afterAnimating.disconnect(drawn)
            Qt.callLater(work)
        }
        window.afterAnimating.connect(drawn)
        window.update()
    }

    function _confirmDeletion() {
        _ask({
            objectName: "deleteAllDialog",
            title: qsTr("Delete All Codes?"),
            message: qsTr("This action cannot be undone. All your authentication codes will be permanently deleted."),
            confirmText: qsTr("Delete All"),
            confirmColor: Theme.error,
            confirmContentColor: Theme.onError
        }, yes => {
            if (!yes)
                return
            BackupActions.deleteAllCodes()
            messageBar.show(qsTr("All codes have been deleted"), MessageBar.Ordinary)
        })
    }

    function _restart() {
        RestartPrompt.restartApp()
        if (stack)
            stack.pop(null)
    }

    Component.onDestruction: _life.shown = false

    readonly property ImportSession _session: ImportSession {
        id: session

        onMessageRequested: (text, kind) => flows.messageBar.show(
            text, kind === ImportSession.Warning ? MessageBar.Warning : MessageBar.ImportFailure)
        onCloseRequested: {
            if (flows._importDialog)
                flows._importDialog.close()
        }
        onCategoryChoiceRequested: outsideDefault => {
            categoryChoiceDelay.outsideDefault = outsideDefault
            categoryChoiceDelay.start()
        }
        onSucceeded: (added, hasCustomCategories, invalidSecrets) => {
            const dialog = flows._open(successDialog, {
                added: added,
                hasCustomCategories: hasCustomCategories,
                invalidSecrets: invalidSecrets
            }, () => {})
            dialog.restartRequested.connect(() => flows._restart())
        }
    }

    readonly property ForeignImportSession _foreignSession: ForeignImportSession {
        id: foreignSession

        onOpened: {
            if (flows._foreignPasswordDialog)
                flows._foreignPasswordDialog.close()
            reviewDelay.start()
        }
        onFailed: (message, retry) => {
            if (retry && flows._foreignPasswordDialog) {
                flows._foreignPasswordDialog.showError(message)
                return
            }
            if (flows._foreignPasswordDialog)
                flows._foreignPasswordDialog.close()
            flows.messageBar.show(message, MessageBar.ImportFailure)
        }
    }

    // Lets the password dialog's closing finish before the review opens.
    Timer {
        id: reviewDelay

        interval: 300
        onTriggered: {
            flows._open(reviewDialog, {
                review: foreignSession.review,
                heading: qsTr("Found in the %1 file:").arg(foreignSession.formatName)
            }, dialog => {
                if (dialog.result === T.Dialog.Accepted)
                    flows._open(summaryDialog, { summary: foreignSession.summary }, () => {})
                else
                    foreignSession.review.clear()
            })
        }
    }

    // Lets the password dialog's closing finish before the category dialog opens.
    Timer {
        id: categoryChoiceDelay

        property int outsideDefault

        interval: 300
        onTriggered: {
            const dialog = flows._open(categoryDialog, {
                outsideDefault: categoryChoiceDelay.outsideDefault,
                categories: session.categories()
            }, () => {})
            dialog.keepOriginal.connect(() => session.keepOriginal())
            dialog.assign.connect(categoryId => session.assignCategory(categoryId))
        }
    }

    BackupFileChooser {
        id: platformChooser
    }

    // Shown while a backup is written.
    T.Popup {
        id: exportBusy

        objectName: "exportBusy"
        parent: T.Overlay.overlay
        anchors.centerIn: parent
        modal: true
        closePolicy: T.Popup.NoAutoClose
        padding: 24

        background: Rectangle {
            radius: Theme.radiusDialog
            color: Theme.surfaceContainerHigh
        }

        contentItem: ProgressSpinner {
            running: exportBusy.visible
        }

        T.Overlay.modal: Rectangle {
            color: Theme.withAlpha(Theme.scrim, Theme.scrimOpacity)
        }
    }

    MessageBar {
        id: ownMessageBar

        objectName: "backupMessageBar"
    }

    Component {
        id: question

        ConfirmDialog {}
    }

    Component {
        id: passwordDialog

        BackupPasswordDialog {
            messageBar: flows.messageBar
        }
    }

    Component {
        id: importDialog

        ImportDialog {
            startImport: password => session.start(password)
            onAboutToShow: session.dialogShown = true
            onAboutToHide: session.dialogShown = false
        }
    }

    Component {
        id: foreignPasswordDialog

        ImportDialog {
            objectName: "foreignPasswordDialog"
            startImport: password => {
                foreignSession.start(password)
                return ""
            }
        }
    }

    Component {
        id: reviewDialog

        MigrationReviewDialog {
            objectName: "foreignReviewDialog"
            allowNone: true
            importSession: foreignSession
        }
    }

    Component {
        id: summaryDialog

        ForeignImportSummaryDialog {}
    }

    Component {
        id: categoryDialog

        ImportCategoryDialog {}
    }

    Component {
        id: successDialog

        ImportSuccessDialog {}
    }
}
