<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutSection</name>
    <message>
        <source>About</source>
        <translation>Über Tamsel</translation>
    </message>
    <message>
        <source>Version</source>
        <extracomment>The program&apos;s version number.</extracomment>
        <translation>Version</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Datenschutzerklärung</translation>
    </message>
    <message>
        <source>Terms of Service</source>
        <translation>Nutzungsbedingungen</translation>
    </message>
    <message>
        <source>Show Introduction</source>
        <translation>Einführung anzeigen</translation>
    </message>
    <message>
        <source>Reset Window Size</source>
        <translation>Fenstergröße zurücksetzen</translation>
    </message>
    <message>
        <source>Restore default window dimensions</source>
        <translation>Die Standardgröße des Fensters wiederherstellen</translation>
    </message>
    <message>
        <source>Window size reset to defaults</source>
        <translation>Fenstergröße auf den Standard zurückgesetzt</translation>
    </message>
    <message>
        <source>Reset Window Size?</source>
        <translation>Fenstergröße zurücksetzen?</translation>
    </message>
    <message>
        <source>This will reset the window to its default size (500x1000).</source>
        <translation>Das Fenster wird auf seine Standardgröße (500×1000) zurückgesetzt.</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
</context>
<context>
    <name>AccountIntake</name>
    <message>
        <source>Images (%1)</source>
        <translation>Bilder (%1)</translation>
    </message>
    <message>
        <source>No otpauth:// or otpauth-migration:// link found</source>
        <translation>Kein otpauth://- oder otpauth-migration://-Link gefunden</translation>
    </message>
    <message>
        <source>The clipboard holds no QR code image or account link</source>
        <translation>Die Zwischenablage enthält kein QR-Code-Bild und keinen Konto-Link</translation>
    </message>
    <message>
        <source>A capture is already under way.</source>
        <translation>Eine Bildschirmaufnahme läuft bereits.</translation>
    </message>
    <message>
        <source>Screen capture is not available here: </source>
        <translation>Bildschirmaufnahmen sind hier nicht möglich: </translation>
    </message>
    <message>
        <source>No QR code found</source>
        <translation>Kein QR-Code gefunden</translation>
    </message>
    <message>
        <source>The image could not be deleted: %1</source>
        <translation>Das Bild konnte nicht gelöscht werden: %1</translation>
    </message>
</context>
<context>
    <name>AccountList</name>
    <message>
        <source>Your settings file could not be read. Nothing was overwritten: it is kept as %1, and Tamsel started without it.</source>
        <translation>Deine Einstellungsdatei konnte nicht gelesen werden. Nichts wurde überschrieben: Sie ist als %1 aufbewahrt, und Tamsel wurde ohne sie gestartet.</translation>
    </message>
    <message>
        <source>Accounts that could not be read earlier are set aside. Nothing was overwritten: the data is kept under &quot;%1&quot; in %2.</source>
        <translation>Konten, die zuvor nicht gelesen werden konnten, sind beiseitegelegt. Nichts wurde überschrieben: Die Daten liegen unter „%1“ in %2.</translation>
    </message>
    <message>
        <source>Your stored accounts could not be read. Nothing was overwritten: the data is kept under &quot;%1&quot; in %2.</source>
        <translation>Deine gespeicherten Konten konnten nicht gelesen werden. Nichts wurde überschrieben: Die Daten liegen unter „%1“ in %2.</translation>
    </message>
    <message>
        <source>Categories that could not be read are set aside. Nothing was overwritten: they are kept under &quot;%1&quot; in %2.</source>
        <translation>Kategorien, die nicht gelesen werden konnten, sind beiseitegelegt. Nichts wurde überschrieben: Sie liegen unter „%1“ in %2.</translation>
    </message>
    <message>
        <source> It still cannot be read: %1</source>
        <translation> Noch immer nicht lesbar: %1</translation>
    </message>
</context>
<context>
    <name>AccountQrDialog</name>
    <message>
        <source>Incorrect PIN</source>
        <translation>Falsche PIN</translation>
    </message>
    <message>
        <source>QR Code</source>
        <translation>QR-Code</translation>
    </message>
    <message>
        <source>Enter PIN</source>
        <translation>PIN eingeben</translation>
    </message>
    <message>
        <source>Enter your PIN to show this account&apos;s QR code.</source>
        <translation>Gib deine PIN ein, um den QR-Code dieses Kontos anzuzeigen.</translation>
    </message>
    <message>
        <source>Anyone who sees this code can copy the account.</source>
        <translation>Wer diesen Code sieht, kann das Konto kopieren.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Link copied</source>
        <translation>Link kopiert</translation>
    </message>
    <message>
        <source>Copy link</source>
        <translation>Link kopieren</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
</context>
<context>
    <name>AddAuthCodeSheet</name>
    <message>
        <source>Add 2FA Code</source>
        <translation>2FA-Code hinzufügen</translation>
    </message>
    <message>
        <source>Enter Manually</source>
        <translation>Manuell eingeben</translation>
    </message>
    <message>
        <source>Add code by entering details manually</source>
        <translation>Code durch Eingabe der Angaben von Hand hinzufügen</translation>
    </message>
    <message>
        <source>Scan Screen</source>
        <translation>Bildschirm scannen</translation>
    </message>
    <message>
        <source>Read a QR code shown on your screen</source>
        <translation>Einen QR-Code auf deinem Bildschirm lesen</translation>
    </message>
    <message>
        <source>From Image</source>
        <translation>Aus Bild</translation>
    </message>
    <message>
        <source>Read a QR code from a picture file</source>
        <translation>Einen QR-Code aus einer Bilddatei lesen</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Use a QR code picture or otpauth link you copied</source>
        <translation>Ein kopiertes QR-Code-Bild oder einen otpauth-Link verwenden</translation>
    </message>
    <message>
        <source>Open QR Code Image</source>
        <translation>QR-Code-Bild öffnen</translation>
    </message>
    <message>
        <source>Delete the image? It holds the account&apos;s secret.</source>
        <translation>Bild löschen? Es enthält das Geheimnis des Kontos.</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Behalten</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
</context>
<context>
    <name>AddCategoryDialog</name>
    <message>
        <source>Add Category</source>
        <translation>Kategorie hinzufügen</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
</context>
<context>
    <name>AppearanceSection</name>
    <message>
        <source>Appearance</source>
        <translation>Darstellung</translation>
    </message>
    <message>
        <source>Dark Mode</source>
        <translation>Dunkler Modus</translation>
    </message>
    <message>
        <source>Switch between light and dark theme</source>
        <translation>Zwischen hellem und dunklem Design wechseln</translation>
    </message>
    <message>
        <source>Light</source>
        <extracomment>The light theme.</extracomment>
        <translation>Hell</translation>
    </message>
    <message>
        <source>Auto</source>
        <extracomment>The theme that follows the system&apos;s light or dark setting.</extracomment>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Dark</source>
        <extracomment>The dark theme.</extracomment>
        <translation>Dunkel</translation>
    </message>
    <message>
        <source>Accent Color</source>
        <translation>Akzentfarbe</translation>
    </message>
    <message>
        <source>Card Density</source>
        <translation>Kartenabstand</translation>
    </message>
    <message>
        <source>Adjust the spacing between cards</source>
        <translation>Den Abstand zwischen den Karten anpassen</translation>
    </message>
    <message>
        <source>Compact</source>
        <extracomment>Card density: little space between cards.</extracomment>
        <translation>Kompakt</translation>
    </message>
    <message>
        <source>Default</source>
        <extracomment>Card density: the usual space between cards.</extracomment>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Relaxed</source>
        <extracomment>Card density: much space between cards.</extracomment>
        <translation>Großzügig</translation>
    </message>
</context>
<context>
    <name>AuthCodeCard</name>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Invalid secret</source>
        <extracomment>Shown in place of the code when the account&apos;s secret cannot be read.</extracomment>
        <translation>Ungültiges Geheimnis</translation>
    </message>
    <message>
        <source>COPIED</source>
        <extracomment>Shown for a moment in place of the code once it is copied.</extracomment>
        <translation>KOPIERT</translation>
    </message>
    <message>
        <source>Copy code</source>
        <translation>Code kopieren</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Show QR Code</source>
        <translation>QR-Code anzeigen</translation>
    </message>
    <message>
        <source>Change Color</source>
        <translation>Farbe ändern</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>This account&apos;s secret is invalid: edit it to fix</source>
        <translation>Das Geheimnis dieses Kontos ist ungültig: Bearbeite es, um es zu korrigieren</translation>
    </message>
    <message numerus="yes">
        <source>%1, code %2, %n seconds left</source>
        <extracomment>A card as a screen reader reads it: the account, its code digit by digit, the time left.</extracomment>
        <translation>
            <numerusform>%1, Code %2, noch %n Sekunde</numerusform>
            <numerusform>%1, Code %2, noch %n Sekunden</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, invalid secret</source>
        <translation>%1, ungültiges Geheimnis</translation>
    </message>
</context>
<context>
    <name>AuthCodeForm</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>e.g. GitHub</source>
        <translation>z. B. GitHub</translation>
    </message>
    <message>
        <source>Issuer (Optional)</source>
        <translation>Aussteller (optional)</translation>
    </message>
    <message>
        <source>e.g. GitHub Inc.</source>
        <translation>z. B. GitHub Inc.</translation>
    </message>
    <message>
        <source>Secret Key</source>
        <translation>Geheimer Schlüssel</translation>
    </message>
    <message>
        <source>Hide secret</source>
        <translation>Geheimnis verbergen</translation>
    </message>
    <message>
        <source>Show secret</source>
        <translation>Geheimnis anzeigen</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Icon</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Erweitert</translation>
    </message>
    <message>
        <source>Algorithm</source>
        <translation>Algorithmus</translation>
    </message>
    <message>
        <source>Digits</source>
        <translation>Stellen</translation>
    </message>
    <message>
        <source>Period (seconds)</source>
        <translation>Zeitraum (Sekunden)</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
</context>
<context>
    <name>AuthCodeFormModel</name>
    <message>
        <source>An account with this secret already exists: %1</source>
        <translation>Ein Konto mit diesem Geheimnis gibt es bereits: %1</translation>
    </message>
    <message>
        <source>Default favicon</source>
        <translation>Standard-Favicon</translation>
    </message>
    <message>
        <source>Please enter a name</source>
        <translation>Bitte gib einen Namen ein</translation>
    </message>
    <message>
        <source>Please enter a secret key</source>
        <translation>Bitte gib einen geheimen Schlüssel ein</translation>
    </message>
    <message>
        <source>Invalid secret key</source>
        <translation>Ungültiger geheimer Schlüssel</translation>
    </message>
</context>
<context>
    <name>AuthCodeSearchDelegate</name>
    <message>
        <source>Name</source>
        <extracomment>Search field: the account names.</extracomment>
        <translation>Name</translation>
    </message>
    <message>
        <source>Search by name</source>
        <translation>Nach Namen suchen</translation>
    </message>
    <message>
        <source>Searching in name</source>
        <translation>Suche im Namen</translation>
    </message>
    <message>
        <source>Code</source>
        <extracomment>Search field: the current codes.</extracomment>
        <translation>Code</translation>
    </message>
    <message>
        <source>Search by code</source>
        <translation>Nach Code suchen</translation>
    </message>
    <message>
        <source>Searching in code</source>
        <translation>Suche im Code</translation>
    </message>
    <message>
        <source>All Fields</source>
        <translation>Alle Felder</translation>
    </message>
    <message>
        <source>Search by all fields</source>
        <translation>In allen Feldern suchen</translation>
    </message>
    <message>
        <source>Searching in all fields</source>
        <translation>Suche in allen Feldern</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Search in</source>
        <translation>Suchen in</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>No results found for &quot;%1&quot;</source>
        <translation>Keine Ergebnisse für „%1“</translation>
    </message>
</context>
<context>
    <name>BackupActions</name>
    <message>
        <source>The folder %1 does not exist</source>
        <translation>Der Ordner %1 existiert nicht</translation>
    </message>
</context>
<context>
    <name>BackupFileChooser</name>
    <message>
        <source>Save Backup</source>
        <translation>Sicherung speichern</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Tamsel Backup (*.tmsl)</source>
        <extracomment>Keep &quot;(*.tmsl)&quot; as it is: it picks the files the dialog lists.</extracomment>
        <translation>Tamsel-Sicherung (*.tmsl)</translation>
    </message>
    <message>
        <source>Export as otpauth Links</source>
        <translation>Als otpauth-Links exportieren</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <extracomment>Keep &quot;(*.txt)&quot; as it is: it picks the files the dialog lists.</extracomment>
        <translation>Textdateien (*.txt)</translation>
    </message>
    <message>
        <source>Import Backup</source>
        <translation>Sicherung importieren</translation>
    </message>
    <message>
        <source>Import from Another App</source>
        <translation>Aus einer anderen App importieren</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <extracomment>Keep the parts in brackets as they are: they pick the files the dialog lists.</extracomment>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Exports (*.json *.2fas *.txt *.csv *.aes *.tmsl)</source>
        <translation>Exporte (*.json *.2fas *.txt *.csv *.aes *.tmsl)</translation>
    </message>
</context>
<context>
    <name>BackupFlows</name>
    <message>
        <source>Set Password</source>
        <translation>Passwort festlegen</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>The file will not be encrypted: anyone who reads it can copy your accounts.</source>
        <translation>Die Datei wird nicht verschlüsselt: Wer sie liest, kann deine Konten kopieren.</translation>
    </message>
    <message>
        <source>Export</source>
        <extracomment>The button that saves the backup before the deletion.</extracomment>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Failed to export links: %1</source>
        <translation>Links konnten nicht exportiert werden: %1</translation>
    </message>
    <message numerus="yes">
        <source>Links saved; %n account(s) with an invalid secret left out</source>
        <translation>
            <numerusform>Links gespeichert; %n Konto mit ungültigem Geheimnis ausgelassen</numerusform>
            <numerusform>Links gespeichert; %n Konten mit ungültigem Geheimnis ausgelassen</numerusform>
        </translation>
    </message>
    <message>
        <source>Links saved successfully</source>
        <translation>Links erfolgreich gespeichert</translation>
    </message>
    <message>
        <source>Backup Before Deletion?</source>
        <translation>Vor dem Löschen sichern?</translation>
    </message>
    <message>
        <source>Would you like to create a backup of your codes before deleting them?</source>
        <translation>Möchtest du deine Codes sichern, bevor du sie löschst?</translation>
    </message>
    <message>
        <source>No, Skip Backup</source>
        <translation>Nein, ohne Sicherung</translation>
    </message>
    <message>
        <source>Yes, Backup First</source>
        <translation>Ja, zuerst sichern</translation>
    </message>
    <message>
        <source>Enter Export Password</source>
        <translation>Passwort des Exports eingeben</translation>
    </message>
    <message>
        <source>This %1 export is encrypted. Enter the password it was exported with.</source>
        <translation>Dieser %1-Export ist verschlüsselt. Gib das Passwort ein, mit dem er exportiert wurde.</translation>
    </message>
    <message>
        <source>The backup file will contain all your 2FA codes. Make sure to store it securely and never share it with anyone.</source>
        <translation>Die Sicherungsdatei enthält alle deine 2FA-Codes. Bewahre sie sicher auf und gib sie niemals weiter.</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Failed to export codes: %1</source>
        <translation>Codes konnten nicht exportiert werden: %1</translation>
    </message>
    <message>
        <source>Backup saved successfully</source>
        <translation>Sicherung erfolgreich gespeichert</translation>
    </message>
    <message>
        <source>Delete All Codes?</source>
        <translation>Alle Codes löschen?</translation>
    </message>
    <message>
        <source>This action cannot be undone. All your authentication codes will be permanently deleted.</source>
        <translation>Das kann nicht rückgängig gemacht werden. Alle deine Authentifizierungscodes werden endgültig gelöscht.</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>Alle löschen</translation>
    </message>
    <message>
        <source>All codes have been deleted</source>
        <translation>Alle Codes wurden gelöscht</translation>
    </message>
    <message>
        <source>Found in the %1 file:</source>
        <translation>In der %1-Datei gefunden:</translation>
    </message>
</context>
<context>
    <name>BackupPasswordDialog</name>
    <message>
        <source>Set Password</source>
        <translation>Passwort festlegen</translation>
    </message>
    <message>
        <source>Please enter a password</source>
        <translation>Bitte gib ein Passwort ein</translation>
    </message>
    <message>
        <source>Passwords do not match</source>
        <translation>Die Passwörter stimmen nicht überein</translation>
    </message>
    <message>
        <source>Set Backup Password</source>
        <translation>Passwort der Sicherung festlegen</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Confirm Password</source>
        <translation>Passwort bestätigen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>BackupSection</name>
    <message>
        <source>Backup &amp; Sync</source>
        <translation>Sicherung &amp; Synchronisierung</translation>
    </message>
    <message>
        <source>Export Codes</source>
        <translation>Codes exportieren</translation>
    </message>
    <message>
        <source>Backup your 2FA codes securely</source>
        <translation>Deine 2FA-Codes sicher speichern</translation>
    </message>
    <message>
        <source>Export as otpauth links</source>
        <translation>Als otpauth-Links exportieren</translation>
    </message>
    <message>
        <source>A text file other authenticator apps can read</source>
        <translation>Eine Textdatei, die andere Authentifizierungs-Apps lesen können</translation>
    </message>
    <message>
        <source>Import Codes</source>
        <translation>Codes importieren</translation>
    </message>
    <message>
        <source>Restore from backup</source>
        <translation>Aus einer Sicherung wiederherstellen</translation>
    </message>
    <message>
        <source>Import from Another App</source>
        <translation>Aus einer anderen App importieren</translation>
    </message>
    <message>
        <source>Aegis, 2FAS, andOTP, Bitwarden and others</source>
        <translation>Aegis, 2FAS, andOTP, Bitwarden und andere</translation>
    </message>
    <message>
        <source>Delete All Codes</source>
        <translation>Alle Codes löschen</translation>
    </message>
    <message>
        <source>Permanently delete all authentication codes</source>
        <translation>Alle Authentifizierungscodes endgültig löschen</translation>
    </message>
    <message>
        <source>Sync Folder</source>
        <translation>Sync-Ordner</translation>
    </message>
    <message>
        <source>Off. Sync through a shared folder</source>
        <translation>Aus. Über einen gemeinsamen Ordner synchronisieren</translation>
    </message>
    <message>
        <source>%1 (this computer)</source>
        <translation>%1 (dieser Computer)</translation>
    </message>
    <message>
        <source>Last wrote: %1</source>
        <translation>Zuletzt geschrieben: %1</translation>
    </message>
    <message>
        <source>Turn Off Sync</source>
        <translation>Synchronisierung ausschalten</translation>
    </message>
    <message>
        <source>This computer stops syncing; its accounts stay</source>
        <translation>Dieser Computer synchronisiert nicht mehr; seine Konten bleiben</translation>
    </message>
    <message>
        <source>Sync turned off</source>
        <translation>Synchronisierung ausgeschaltet</translation>
    </message>
    <message>
        <source>Choose the Sync Folder</source>
        <translation>Sync-Ordner wählen</translation>
    </message>
    <message>
        <source>Set Sync Password</source>
        <translation>Sync-Passwort festlegen</translation>
    </message>
    <message>
        <source>Start Sync</source>
        <translation>Synchronisierung starten</translation>
    </message>
    <message>
        <source>Sync started</source>
        <translation>Synchronisierung gestartet</translation>
    </message>
</context>
<context>
    <name>CategoriesSection</name>
    <message>
        <source>Categories</source>
        <translation>Kategorien</translation>
    </message>
    <message>
        <source>Default category can be renamed</source>
        <translation>Die Standardkategorie kann umbenannt werden</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Custom category</source>
        <translation>Eigene Kategorie</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Add Category</source>
        <translation>Kategorie hinzufügen</translation>
    </message>
</context>
<context>
    <name>CategoryFilterBar</name>
    <message>
        <source>All</source>
        <extracomment>The chip that shows the accounts of every category.</extracomment>
        <translation>Alle</translation>
    </message>
</context>
<context>
    <name>CategoryFormDialog</name>
    <message>
        <source>Please enter a category name</source>
        <translation>Bitte gib einen Kategorienamen ein</translation>
    </message>
    <message>
        <source>Please enter a category name first</source>
        <translation>Bitte gib zuerst einen Kategorienamen ein</translation>
    </message>
    <message>
        <source>Could not detect domain from category name</source>
        <translation>Aus dem Kategorienamen ließ sich keine Domain erkennen</translation>
    </message>
    <message>
        <source>Category Name</source>
        <translation>Kategoriename</translation>
    </message>
    <message>
        <source>Icon:</source>
        <translation>Symbol:</translation>
    </message>
    <message>
        <source>Choose Icon</source>
        <translation>Symbol wählen</translation>
    </message>
    <message>
        <source>Auto-detect</source>
        <translation>Automatisch erkennen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>CodeChoiceDialog</name>
    <message>
        <source>Choose a QR Code</source>
        <translation>QR-Code auswählen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>ColorPickerDialog</name>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Pink</source>
        <translation>Pink</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Lila</translation>
    </message>
    <message>
        <source>Deep purple</source>
        <translation>Dunkellila</translation>
    </message>
    <message>
        <source>Indigo</source>
        <translation>Indigo</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Light blue</source>
        <translation>Hellblau</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Petrol</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Light green</source>
        <translation>Hellgrün</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Limette</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Amber</source>
        <translation>Bernstein</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Deep orange</source>
        <translation>Dunkelorange</translation>
    </message>
    <message>
        <source>Brown</source>
        <translation>Braun</translation>
    </message>
    <message>
        <source>Grey</source>
        <translation>Grau</translation>
    </message>
    <message>
        <source>Blue grey</source>
        <translation>Blaugrau</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Choose Color</source>
        <translation>Farbe wählen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>ConfirmDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>DeleteCategoryDialog</name>
    <message>
        <source>Delete Category</source>
        <translation>Kategorie löschen</translation>
    </message>
    <message>
        <source>Are you sure you want to delete &quot;%1&quot;?</source>
        <translation>Möchtest du „%1“ wirklich löschen?</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
</context>
<context>
    <name>DeleteConfirmationDialog</name>
    <message>
        <source>Delete 2FA Code</source>
        <translation>2FA-Code löschen</translation>
    </message>
    <message>
        <source>Are you sure you want to delete &quot;%1&quot;? This action cannot be undone.</source>
        <translation>Möchtest du „%1“ wirklich löschen? Das kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
</context>
<context>
    <name>DesktopSection</name>
    <message>
        <source>Desktop</source>
        <translation>Desktop</translation>
    </message>
    <message>
        <source>Auto-Lock</source>
        <translation>Automatisch sperren</translation>
    </message>
    <message>
        <source>Lock the app after a time without use</source>
        <translation>Die App nach einer Zeit ohne Nutzung sperren</translation>
    </message>
    <message>
        <source>Set a PIN code to lock the app after a time without use</source>
        <translation>Lege eine PIN fest, um die App nach einer Zeit ohne Nutzung zu sperren</translation>
    </message>
    <message>
        <source>Never</source>
        <extracomment>Auto-lock: the app never locks for lack of use.
----------
Copied codes stay on the clipboard.</extracomment>
        <translation>Nie</translation>
    </message>
    <message>
        <source>1 min</source>
        <extracomment>Auto-lock after one minute.</extracomment>
        <translation>1 Min.</translation>
    </message>
    <message>
        <source>5 min</source>
        <translation>5 Min.</translation>
    </message>
    <message>
        <source>15 min</source>
        <translation>15 Min.</translation>
    </message>
    <message>
        <source>1 h</source>
        <translation>1 Std.</translation>
    </message>
    <message>
        <source>Clear Copied Codes</source>
        <translation>Kopierte Codes entfernen</translation>
    </message>
    <message>
        <source>Remove a copied code from the clipboard after a while</source>
        <translation>Einen kopierten Code nach einer Weile aus der Zwischenablage entfernen</translation>
    </message>
    <message>
        <source>15 s</source>
        <translation>15 s</translation>
    </message>
    <message>
        <source>30 s</source>
        <translation>30 s</translation>
    </message>
    <message>
        <source>60 s</source>
        <translation>60 s</translation>
    </message>
    <message>
        <source>Quick Access Shortcut</source>
        <translation>Tastenkürzel für den Schnellzugriff</translation>
    </message>
    <message>
        <source>Shortcuts are not available on this desktop</source>
        <translation>Auf diesem Desktop gibt es keine globalen Tastenkürzel</translation>
    </message>
    <message>
        <source>Press it anywhere to search and copy a code</source>
        <translation>Drücke es überall, um einen Code zu suchen und zu kopieren</translation>
    </message>
    <message>
        <source>This shortcut is taken by another program</source>
        <translation>Dieses Tastenkürzel belegt bereits ein anderes Programm</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>For example Ctrl+Alt+T</source>
        <translation>Zum Beispiel Strg+Alt+T</translation>
    </message>
    <message>
        <source>Keep Running in the Tray</source>
        <translation>Im Infobereich weiterlaufen</translation>
    </message>
    <message>
        <source>Keep running in the tray when the window is closed</source>
        <translation>Nach dem Schließen des Fensters im Infobereich weiterlaufen</translation>
    </message>
    <message>
        <source>This desktop shows no tray icons</source>
        <translation>Dieser Desktop zeigt keine Symbole im Infobereich</translation>
    </message>
    <message>
        <source>Off</source>
        <extracomment>A setting switched off.</extracomment>
        <translation>Aus</translation>
    </message>
    <message>
        <source>On</source>
        <extracomment>A setting switched on.</extracomment>
        <translation>An</translation>
    </message>
    <message>
        <source>Start on Login</source>
        <translation>Bei der Anmeldung starten</translation>
    </message>
    <message>
        <source>Open the app when you log in</source>
        <translation>Die App öffnen, wenn du dich anmeldest</translation>
    </message>
</context>
<context>
    <name>DesktopWindowFrame</name>
    <message>
        <source>Tamsel</source>
        <extracomment>The program&apos;s name.</extracomment>
        <translation>Tamsel</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
</context>
<context>
    <name>EditAuthCodeDialog</name>
    <message>
        <source>Edit 2FA Code</source>
        <translation>2FA-Code bearbeiten</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>EditCategoryDialog</name>
    <message>
        <source>Edit Category</source>
        <translation>Kategorie bearbeiten</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
</context>
<context>
    <name>EditDefaultCategoryDialog</name>
    <message>
        <source>Please enter a category name</source>
        <translation>Bitte gib einen Kategorienamen ein</translation>
    </message>
    <message>
        <source>Edit Default Category</source>
        <translation>Standardkategorie bearbeiten</translation>
    </message>
    <message>
        <source>Default Category Name</source>
        <translation>Name der Standardkategorie</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
</context>
<context>
    <name>EmptyCodesView</name>
    <message>
        <source>No codes yet</source>
        <translation>Noch keine Codes</translation>
    </message>
    <message>
        <source>Tap the &quot;Add&quot; button below to get started</source>
        <translation>Tippe unten auf „Hinzufügen“, um loszulegen</translation>
    </message>
</context>
<context>
    <name>ForeignImportSession</name>
    <message>
        <source>This file is too large to be an export (over 64 MiB)</source>
        <translation>Diese Datei ist zu groß für einen Export (über 64 MiB)</translation>
    </message>
    <message>
        <source>Failed to select file</source>
        <translation>Die Datei konnte nicht ausgewählt werden</translation>
    </message>
    <message>
        <source>Imported %1 account; skipped %2</source>
        <translation>%1 Konto importiert; %2 übersprungen</translation>
    </message>
    <message>
        <source>Imported %1 accounts; skipped %2</source>
        <translation>%1 Konten importiert; %2 übersprungen</translation>
    </message>
</context>
<context>
    <name>ForeignImportSummaryDialog</name>
    <message>
        <source>Import Finished</source>
        <translation>Import abgeschlossen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>IconPickerDialog</name>
    <message>
        <source>Could not detect domain from service name</source>
        <translation>Aus dem Namen des Dienstes ließ sich keine Domain erkennen</translation>
    </message>
    <message>
        <source>Choose Icon</source>
        <translation>Symbol wählen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Auto-detect Favicon</source>
        <translation>Favicon automatisch erkennen</translation>
    </message>
    <message>
        <source>Predefined Icons</source>
        <translation>Vordefinierte Symbole</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Custom URL</source>
        <translation>Eigene URL</translation>
    </message>
    <message>
        <source>https://example.com/favicon.ico</source>
        <extracomment>An example of an image address.</extracomment>
        <translation>https://example.com/favicon.ico</translation>
    </message>
    <message>
        <source>Icon URL</source>
        <translation>Symbol-URL</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
</context>
<context>
    <name>ImportCategoryDialog</name>
    <message>
        <source>Assign Category</source>
        <translation>Kategorie zuweisen</translation>
    </message>
    <message numerus="yes">
        <source>You have imported %n codes that are assigned to categories other than &quot;Personal&quot;.</source>
        <extracomment>&quot;Personal&quot; is the original name of the predefined category.</extracomment>
        <translation>
            <numerusform>Du hast %n Code importiert, der einer anderen Kategorie als „Personal“ zugeordnet ist.</numerusform>
            <numerusform>Du hast %n Codes importiert, die anderen Kategorien als „Personal“ zugeordnet sind.</numerusform>
        </translation>
    </message>
    <message>
        <source>Which category would you like to assign these codes to?</source>
        <translation>Welcher Kategorie möchtest du diese Codes zuweisen?</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Keep Original</source>
        <translation>Ursprüngliche behalten</translation>
    </message>
</context>
<context>
    <name>ImportDialog</name>
    <message>
        <source>Enter the password used to encrypt this backup file.</source>
        <translation>Gib das Passwort ein, mit dem diese Sicherungsdatei verschlüsselt wurde.</translation>
    </message>
    <message>
        <source>Please enter a password</source>
        <translation>Bitte gib ein Passwort ein</translation>
    </message>
    <message>
        <source>Invalid password or corrupted file</source>
        <translation>Falsches Passwort oder beschädigte Datei</translation>
    </message>
    <message>
        <source>Unable to parse the backup file format</source>
        <translation>Das Format der Sicherungsdatei konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>Import failed: %1</source>
        <translation>Import fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Enter Backup Password</source>
        <translation>Passwort der Sicherung eingeben</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
</context>
<context>
    <name>ImportSession</name>
    <message>
        <source>This file is too large to be a Tamsel backup (over 64 MiB)</source>
        <translation>Diese Datei ist zu groß für eine Tamsel-Sicherung (über 64 MiB)</translation>
    </message>
    <message>
        <source>Failed to select file</source>
        <translation>Die Datei konnte nicht ausgewählt werden</translation>
    </message>
</context>
<context>
    <name>ImportSuccessDialog</name>
    <message>
        <source>Import Successful</source>
        <translation>Import erfolgreich</translation>
    </message>
    <message numerus="yes">
        <source>Successfully imported %n codes</source>
        <translation>
            <numerusform>%n Code erfolgreich importiert</numerusform>
            <numerusform>%n Codes erfolgreich importiert</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n accounts skipped: invalid secret</source>
        <translation>
            <numerusform>%n Konto übersprungen: ungültiges Geheimnis</numerusform>
            <numerusform>%n Konten übersprungen: ungültiges Geheimnis</numerusform>
        </translation>
    </message>
    <message>
        <source>Categories from your backup have been successfully restored and all codes have been assigned to their original categories.</source>
        <translation>Die Kategorien aus deiner Sicherung wurden wiederhergestellt, und alle Codes sind wieder ihren ursprünglichen Kategorien zugeordnet.</translation>
    </message>
    <message>
        <source>You can now continue using the app with your imported data.</source>
        <translation>Du kannst die App jetzt mit deinen importierten Daten weiter nutzen.</translation>
    </message>
    <message>
        <source>For imported codes with categories to display correctly, please restart the app.</source>
        <translation>Starte die App bitte neu, damit importierte Codes mit Kategorien richtig angezeigt werden.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Restart Now</source>
        <translation>Jetzt neu starten</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Tamsel</source>
        <extracomment>The program&apos;s name.</extracomment>
        <translation>Tamsel</translation>
    </message>
</context>
<context>
    <name>MainScreen</name>
    <message>
        <source>Tamsel</source>
        <extracomment>The program&apos;s name.</extracomment>
        <translation>Tamsel</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Waiting for your keyring: unlock it to see your accounts</source>
        <translation>Warte auf deinen Schlüsselbund: Entsperre ihn, um deine Konten zu sehen</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Erneut versuchen</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Your last change could not be saved: %1</source>
        <translation>Deine letzte Änderung konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
</context>
<context>
    <name>MasterCountdownBar</name>
    <message>
        <source>%1s</source>
        <extracomment>Seconds left before the codes change.</extracomment>
        <translation>%1 s</translation>
    </message>
</context>
<context>
    <name>MessageBar</name>
    <message>
        <source>Dismiss</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>MigrationReview</name>
    <message>
        <source>HOTP accounts are not supported</source>
        <translation>HOTP-Konten werden nicht unterstützt</translation>
    </message>
    <message>
        <source>Already added</source>
        <translation>Bereits hinzugefügt</translation>
    </message>
    <message>
        <source>Left unchecked</source>
        <translation>Nicht ausgewählt</translation>
    </message>
    <message>
        <source>Part %1 of %2 is missing: scan it too</source>
        <translation>Teil %1 von %2 fehlt: Scanne ihn auch</translation>
    </message>
    <message>
        <source>Parts %1 and %2 of %3 are missing: scan them too</source>
        <translation>Die Teile %1 und %2 von %3 fehlen: Scanne sie auch</translation>
    </message>
</context>
<context>
    <name>MigrationReviewDialog</name>
    <message>
        <source>Add Accounts</source>
        <translation>Konten hinzufügen</translation>
    </message>
    <message>
        <source>Scan Screen</source>
        <translation>Bildschirm scannen</translation>
    </message>
    <message>
        <source>From Image</source>
        <translation>Aus Bild</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Add 1 account</source>
        <translation>1 Konto hinzufügen</translation>
    </message>
    <message>
        <source>Add %1 accounts</source>
        <translation>%1 Konten hinzufügen</translation>
    </message>
</context>
<context>
    <name>OnboardingPage</name>
    <message>
        <source>Welcome to Tamsel</source>
        <translation>Willkommen bei Tamsel</translation>
    </message>
    <message>
        <source>Your secure home for 2FA codes, making authentication simple and safe</source>
        <translation>Dein sicheres Zuhause für 2FA-Codes: Anmelden wird einfach und sicher</translation>
    </message>
    <message>
        <source>High Security</source>
        <translation>Hohe Sicherheit</translation>
    </message>
    <message>
        <source>Your codes are encrypted and stored safely on your device, never on the cloud</source>
        <translation>Deine Codes werden verschlüsselt und sicher auf deinem Gerät gespeichert, nie in der Cloud</translation>
    </message>
    <message>
        <source>Quick Access</source>
        <translation>Schneller Zugriff</translation>
    </message>
    <message>
        <source>Use fingerprint or face recognition for instant, secure access to your codes</source>
        <translation>Mit Fingerabdruck oder Gesichtserkennung gelangst du sofort und sicher zu deinen Codes</translation>
    </message>
    <message>
        <source>Peace of Mind</source>
        <translation>Sorgenfrei</translation>
    </message>
    <message>
        <source>Keep your codes safe with encrypted backups, ensuring you never lose access</source>
        <translation>Verschlüsselte Sicherungen schützen deine Codes, damit du nie den Zugang verlierst</translation>
    </message>
    <message>
        <source>Get Started</source>
        <translation>Los geht’s</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Überspringen</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
</context>
<context>
    <name>PinInputField</name>
    <message>
        <source>Incorrect PIN</source>
        <translation>Falsche PIN</translation>
    </message>
    <message>
        <source>Enter PIN</source>
        <translation>PIN eingeben</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Entsperren</translation>
    </message>
</context>
<context>
    <name>PinManagementFlow</name>
    <message>
        <source>Error: %1</source>
        <translation>Fehler: %1</translation>
    </message>
    <message>
        <source>PIN code removed</source>
        <translation>PIN entfernt</translation>
    </message>
    <message>
        <source>Manage PIN Code</source>
        <translation>PIN verwalten</translation>
    </message>
    <message>
        <source>Change PIN</source>
        <translation>PIN ändern</translation>
    </message>
    <message>
        <source>Remove PIN</source>
        <translation>PIN entfernen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Remove PIN Code?</source>
        <translation>PIN entfernen?</translation>
    </message>
    <message>
        <source>This will also disable biometric authentication if enabled.</source>
        <translation>Damit wird auch die biometrische Anmeldung ausgeschaltet, falls sie aktiv ist.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
</context>
<context>
    <name>PinSetupDialog</name>
    <message>
        <source>Please enter your current PIN</source>
        <translation>Bitte gib deine aktuelle PIN ein</translation>
    </message>
    <message>
        <source>Incorrect PIN</source>
        <translation>Falsche PIN</translation>
    </message>
    <message>
        <source>PIN must be at least 4 digits</source>
        <translation>Die PIN muss mindestens 4 Ziffern haben</translation>
    </message>
    <message>
        <source>PINs do not match</source>
        <translation>Die PINs stimmen nicht überein</translation>
    </message>
    <message>
        <source>PIN changed successfully</source>
        <translation>PIN erfolgreich geändert</translation>
    </message>
    <message>
        <source>PIN set successfully</source>
        <translation>PIN erfolgreich festgelegt</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Fehler: %1</translation>
    </message>
    <message>
        <source>Failed to set PIN</source>
        <translation>Die PIN konnte nicht festgelegt werden</translation>
    </message>
    <message>
        <source>Change PIN Code</source>
        <translation>PIN ändern</translation>
    </message>
    <message>
        <source>Set PIN Code</source>
        <translation>PIN festlegen</translation>
    </message>
    <message>
        <source>Enter your current PIN and a new PIN code.</source>
        <translation>Gib deine aktuelle PIN und eine neue PIN ein.</translation>
    </message>
    <message>
        <source>This PIN will protect your authentication codes and enable biometric login.</source>
        <translation>Diese PIN schützt deine Authentifizierungscodes und ermöglicht die biometrische Anmeldung.</translation>
    </message>
    <message>
        <source>Current PIN</source>
        <translation>Aktuelle PIN</translation>
    </message>
    <message>
        <source>New PIN</source>
        <translation>Neue PIN</translation>
    </message>
    <message>
        <source>Enter PIN (minimum 4 digits)</source>
        <translation>PIN eingeben (mindestens 4 Ziffern)</translation>
    </message>
    <message>
        <source>Confirm PIN</source>
        <translation>PIN bestätigen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Change PIN</source>
        <translation>PIN ändern</translation>
    </message>
    <message>
        <source>Set PIN</source>
        <translation>PIN festlegen</translation>
    </message>
</context>
<context>
    <name>SecuritySection</name>
    <message>
        <source>Security</source>
        <translation>Sicherheit</translation>
    </message>
    <message>
        <source>Manage PIN Code</source>
        <translation>PIN verwalten</translation>
    </message>
    <message>
        <source>Set PIN Code</source>
        <translation>PIN festlegen</translation>
    </message>
    <message>
        <source>Change or remove your PIN code</source>
        <translation>Deine PIN ändern oder entfernen</translation>
    </message>
    <message>
        <source>Set a PIN code to protect your app</source>
        <translation>Lege eine PIN fest, um deine App zu schützen</translation>
    </message>
</context>
<context>
    <name>SelectIconDialog</name>
    <message>
        <source>Select Icon</source>
        <translation>Symbol auswählen</translation>
    </message>
</context>
<context>
    <name>SheetHeader</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>SortMenu</name>
    <message>
        <source>Sort</source>
        <translation>Sortieren</translation>
    </message>
    <message>
        <source>Sort by</source>
        <translation>Sortieren nach</translation>
    </message>
    <message>
        <source>Manual</source>
        <extracomment>Sort order: the order the user arranged by dragging.</extracomment>
        <translation>Manuell</translation>
    </message>
    <message>
        <source>Alphabetical</source>
        <translation>Alphabetisch</translation>
    </message>
    <message>
        <source>Most Recent</source>
        <translation>Neueste zuerst</translation>
    </message>
</context>
<context>
    <name>StartupErrorPage</name>
    <message>
        <source>Tamsel could not start</source>
        <translation>Tamsel konnte nicht starten</translation>
    </message>
    <message>
        <source>Your stored accounts were not changed. Quit Tamsel and start it again; if this keeps happening, the message above says what is wrong.</source>
        <translation>Deine gespeicherten Konten wurden nicht verändert. Beende Tamsel und starte es neu; wenn das immer wieder passiert, steht oben, was nicht stimmt.</translation>
    </message>
</context>
<context>
    <name>StartupErrorWindow</name>
    <message>
        <source>Tamsel</source>
        <translation>Tamsel</translation>
    </message>
</context>
<context>
    <name>SyncController</name>
    <message>
        <source>No sync password is set on this computer</source>
        <translation>Auf diesem Computer ist kein Sync-Passwort festgelegt</translation>
    </message>
    <message>
        <source>The folder %1 does not exist</source>
        <translation>Der Ordner %1 existiert nicht</translation>
    </message>
    <message>
        <source>Choose a sync password</source>
        <translation>Wähle ein Sync-Passwort</translation>
    </message>
    <message>
        <source>Cannot create the folder %1</source>
        <translation>Der Ordner %1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>This password does not open the sync files already in the folder. Use the sync password of your other computers.</source>
        <translation>Dieses Passwort öffnet die Sync-Dateien im Ordner nicht. Verwende das Sync-Passwort deiner anderen Computer.</translation>
    </message>
    <message>
        <source>Cannot keep the sync password: %1</source>
        <translation>Das Sync-Passwort kann nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>The sync folder %1 cannot be found. Your accounts stay here and sync again once it is back.</source>
        <translation>Der Sync-Ordner %1 ist nicht zu finden. Deine Konten bleiben hier und werden wieder synchronisiert, sobald er zurück ist.</translation>
    </message>
    <message>
        <source>Sync waits until your accounts can be read.</source>
        <translation>Die Synchronisierung wartet, bis deine Konten gelesen werden können.</translation>
    </message>
    <message>
        <source>The sync password cannot be read: %1</source>
        <translation>Das Sync-Passwort kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The sync file of %1 comes from a newer version of Tamsel: update Tamsel here to sync with it.</source>
        <translation>Die Sync-Datei von %1 stammt aus einer neueren Tamsel-Version: Aktualisiere Tamsel hier, um mit ihr zu synchronisieren.</translation>
    </message>
    <message>
        <source>The sync file of %1 was not merged: the sync password differs there, or the file was changed.</source>
        <translation>Die Sync-Datei von %1 wurde nicht übernommen: Dort gilt ein anderes Sync-Passwort, oder die Datei wurde verändert.</translation>
    </message>
    <message>
        <source>The sync file %1 cannot be read.</source>
        <translation>Die Sync-Datei %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The sync file of %1 cannot be read.</source>
        <translation>Die Sync-Datei von %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The sync folder %1 cannot be found</source>
        <translation>Der Sync-Ordner %1 ist nicht zu finden</translation>
    </message>
    <message>
        <source>This computer&apos;s changes cannot be written to the sync folder: %1</source>
        <translation>Die Änderungen dieses Computers können nicht in den Sync-Ordner geschrieben werden: %1</translation>
    </message>
</context>
<context>
    <name>SyncSettings</name>
    <message>
        <source>not yet</source>
        <translation>noch nicht</translation>
    </message>
    <message>
        <source>Sync is not available</source>
        <translation>Synchronisierung ist nicht verfügbar</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>Hide Window</source>
        <translation>Fenster ausblenden</translation>
    </message>
    <message>
        <source>Show Window</source>
        <translation>Fenster anzeigen</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Sperren</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
</context>
</TS>
