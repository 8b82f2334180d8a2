<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Album</name>
    <message>
        <source>Invalid keywords. Keywords should not contain control characters or spaces.</source>
        <translation>Ungültige Stichwörter. Stichwörter dürfen keine Steuerzeichen oder Leerzeichen enthalten.</translation>
    </message>
    <message>
        <source>The name contains invalid characters.</source>
        <translation>Der Name enthält ungültige Zeichen.</translation>
    </message>
    <message>
        <source>Cannot create directory &quot;%1&quot;</source>
        <translation>Der Ordner &quot;%1&quot; kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>Cannot create directory &quot;%1&quot;. %2</source>
        <translation>Der Ordner &quot;%1&quot; kann nicht angelegt werden. %2</translation>
    </message>
    <message>
        <source>Directory &quot;%1&quot; doesn&apos;t exist</source>
        <translation>Der Ordner &quot;%1&quot; existiert nicht</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Die Datei &quot;%1&quot; kann nicht geöffnet werden. %2</translation>
    </message>
    <message>
        <source>Album &quot;%1&quot; could not be read (%2) and is kept as it is. Repair the album to change it.</source>
        <translation>Das Album &quot;%1&quot; konnte nicht gelesen werden (%2) und bleibt, wie es ist. Reparieren Sie das Album, um es zu ändern.</translation>
    </message>
    <message>
        <source>Cannot keep the damaged album file &quot;%1&quot; aside as &quot;%2&quot;.</source>
        <translation>Die beschädigte Albumdatei &quot;%1&quot; kann nicht als &quot;%2&quot; beiseitegelegt werden.</translation>
    </message>
    <message>
        <source>The title contains invalid characters.</source>
        <translation>Der Titel enthält ungültige Zeichen.</translation>
    </message>
    <message>
        <source>Cannot change the title of album &quot;%1&quot; to &quot;%2&quot;. Probably album with this name already exists.</source>
        <translation>Der Titel des Albums &quot;%1&quot; kann nicht in &quot;%2&quot; geändert werden. Wahrscheinlich gibt es bereits ein Album mit diesem Namen.</translation>
    </message>
    <message>
        <source>Cannot change the title of album &quot;%1&quot; to &quot;%2&quot;. %3</source>
        <translation>Der Titel des Albums &quot;%1&quot; kann nicht in &quot;%2&quot; geändert werden. %3</translation>
    </message>
    <message>
        <source>Cannot copy &quot;%1&quot; into the album. %2</source>
        <translation>&quot;%1&quot; kann nicht in das Album kopiert werden. %2</translation>
    </message>
</context>
<context>
    <name>AlbumArchive</name>
    <message>
        <source>Unknow file format.</source>
        <translation>Unbekanntes Dateiformat.</translation>
    </message>
    <message>
        <source>The name contains invalid characters.</source>
        <translation>Der Name enthält ungültige Zeichen.</translation>
    </message>
    <message>
        <source>Album &quot;%1&quot; already exists. Cannot import. Try renaming the album and import again.</source>
        <translation>Das Album &quot;%1&quot; existiert bereits. Import nicht möglich. Benennen Sie das Album um und importieren Sie es erneut.</translation>
    </message>
    <message>
        <source>Directory &quot;%1&quot; doesn&apos;t exist</source>
        <translation>Der Ordner &quot;%1&quot; existiert nicht</translation>
    </message>
    <message>
        <source>Copying files to archive...</source>
        <translation>Dateien werden in das Archiv kopiert...</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>Die Datei &quot;%1&quot; kann nicht angelegt werden. %2</translation>
    </message>
    <message>
        <source>Adding file &quot;%1&quot;...</source>
        <translation>Datei &quot;%1&quot; wird hinzugefügt...</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Die Datei &quot;%1&quot; kann nicht geöffnet werden. %2</translation>
    </message>
    <message>
        <source>Extracting files from archive...</source>
        <translation>Dateien werden aus dem Archiv entpackt...</translation>
    </message>
    <message>
        <source>Cannot create directory &quot;%1&quot;</source>
        <translation>Der Ordner &quot;%1&quot; kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>Extracting file &quot;%1&quot;...</source>
        <translation>Datei &quot;%1&quot; wird entpackt...</translation>
    </message>
</context>
<context>
    <name>AlbumCreation</name>
    <message>
        <source>Checking %1...</source>
        <translation>%1 wird geprüft...</translation>
    </message>
    <message>
        <source>Adding %1...</source>
        <translation>%1 wird hinzugefügt...</translation>
    </message>
    <message>
        <source>Preparing to scan...</source>
        <translation>Durchsuchen wird vorbereitet...</translation>
    </message>
</context>
<context>
    <name>AlbumDelivery</name>
    <message>
        <source>The album archive is %1, and many mail servers refuse messages over 20 MB.</source>
        <translation>Das Albumarchiv ist %1 groß, und viele Mailserver weisen Nachrichten über 20 MB zurück.</translation>
    </message>
    <message>
        <source>Clearing CD-ROM...</source>
        <translation>CD-ROM wird gelöscht...</translation>
    </message>
    <message>
        <source>Sending message...</source>
        <translation>Nachricht wird gesendet...</translation>
    </message>
    <message>
        <source>Connecting to server...</source>
        <translation>Verbindung zum Server wird hergestellt...</translation>
    </message>
    <message>
        <source>Disconnecting...</source>
        <translation>Verbindung wird getrennt...</translation>
    </message>
    <message>
        <source>Preparing CD-ROM...</source>
        <translation>CD-ROM wird vorbereitet...</translation>
    </message>
    <message>
        <source>Burning CD-ROM...</source>
        <translation>CD-ROM wird gebrannt...</translation>
    </message>
</context>
<context>
    <name>AlbumImage</name>
    <message>
        <source>File Type: %1</source>
        <translation>Dateityp: %1</translation>
    </message>
    <message>
        <source>Size: %1x%2</source>
        <translation>Größe: %1x%2</translation>
    </message>
    <message>
        <source>Place: %1</source>
        <translation>Ort: %1</translation>
    </message>
    <message>
        <source>Date: %1</source>
        <translation>Datum: %1</translation>
    </message>
    <message>
        <source>Description: %1</source>
        <translation>Beschreibung: %1</translation>
    </message>
</context>
<context>
    <name>AlbumLock</name>
    <message>
        <source>Album &quot;%1&quot; is being changed by another program. Try again when it is done.</source>
        <translation>Das Album &quot;%1&quot; wird gerade von einem anderen Programm geändert. Versuchen Sie es erneut, wenn es fertig ist.</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
</context>
<context>
    <name>AlbumReader</name>
    <message>
        <source>Stream read error</source>
        <translation>Fehler beim Lesen des Datenstroms</translation>
    </message>
    <message>
        <source>Invalid property value</source>
        <translation>Ungültiger Eigenschaftswert</translation>
    </message>
    <message>
        <source>Invalid stream format</source>
        <translation>Ungültiges Datenstromformat</translation>
    </message>
    <message>
        <source>Error reading %1%2%3: %4</source>
        <translation>Fehler beim Lesen von %1%2%3: %4</translation>
    </message>
    <message>
        <source>Property %1 does not exist</source>
        <translation>Die Eigenschaft %1 existiert nicht</translation>
    </message>
</context>
<context>
    <name>AlbumType</name>
    <message>
        <source>Personal Album (keep your personal photos here)</source>
        <translation>Persönliches Album (für Ihre persönlichen Fotos)</translation>
    </message>
    <message>
        <source>Family Album (for your family photos)</source>
        <translation>Familienalbum (für Ihre Familienfotos)</translation>
    </message>
    <message>
        <source>Holiday Album (keep the pictures of your vacation)</source>
        <translation>Urlaubsalbum (für die Bilder Ihres Urlaubs)</translation>
    </message>
    <message>
        <source>Work Album (a place for the photos of your workmates)</source>
        <translation>Arbeitsalbum (ein Platz für die Fotos Ihrer Kollegen)</translation>
    </message>
    <message>
        <source>Private Album (keep your private photoes here)</source>
        <translation>Privates Album (für Ihre privaten Fotos)</translation>
    </message>
</context>
<context>
    <name>Albums</name>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>Listenindex außerhalb des gültigen Bereichs (%1)</translation>
    </message>
</context>
<context>
    <name>App</name>
    <message>
        <source>Create Album from %1</source>
        <translation>Album aus %1 erstellen</translation>
    </message>
    <message>
        <source>Create Album from this folder</source>
        <translation>Album aus diesem Ordner erstellen</translation>
    </message>
    <message>
        <source>Add to the album &quot;%1&quot;</source>
        <translation>Zum Album &quot;%1&quot; hinzufügen</translation>
    </message>
    <message>
        <source>Untitled Album</source>
        <translation>Unbenanntes Album</translation>
    </message>
    <message>
        <source>This will create a new album with all the pictures from the folder &quot;%1&quot;. Continue?</source>
        <translation>Damit wird ein neues Album mit allen Bildern aus dem Ordner &quot;%1&quot; angelegt. Fortfahren?</translation>
    </message>
    <message>
        <source>Couldn&apos;t find a directory &quot;%1&quot;.</source>
        <translation>Der Ordner &quot;%1&quot; wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>Created by %1 from folder %2.</source>
        <translation>Von %1 aus dem Ordner %2 erstellt.</translation>
    </message>
    <message>
        <source>This will create a new album from the search results. Continue?</source>
        <translation>Damit wird aus den Suchergebnissen ein neues Album angelegt. Fortfahren?</translation>
    </message>
    <message>
        <source>Creating the album</source>
        <translation>Das Album wird angelegt</translation>
    </message>
    <message>
        <source>Search Results</source>
        <translation>Suchergebnisse</translation>
    </message>
    <message>
        <source>Created by %1 from search results.</source>
        <translation>Von %1 aus Suchergebnissen erstellt.</translation>
    </message>
    <message>
        <source>Adding image %1...</source>
        <translation>Bild %1 wird hinzugefügt...</translation>
    </message>
    <message>
        <source>Album &quot;%1&quot; was repaired; it holds %2 picture(s). Its damaged album file was kept as &quot;%3&quot;.</source>
        <translation>Das Album &quot;%1&quot; wurde repariert; es enthält %2 Bild(er). Seine beschädigte Albumdatei wurde als &quot;%3&quot; aufbewahrt.</translation>
    </message>
    <message>
        <source>This will move the album &quot;%1&quot; to the Trash. Proceed?</source>
        <translation>Das Album &quot;%1&quot; wird in den Papierkorb verschoben. Fortfahren?</translation>
    </message>
    <message>
        <source>This will remove the album &quot;%1&quot;. Proceed?</source>
        <translation>Das Album &quot;%1&quot; wird entfernt. Fortfahren?</translation>
    </message>
    <message>
        <source>Album &quot;%1&quot; has %2 picture(s). If you delete the album, the pictures will be moved to the Trash, as well. Proceed?</source>
        <translation>Das Album &quot;%1&quot; enthält %2 Bild(er). Wenn Sie das Album löschen, werden auch die Bilder in den Papierkorb verschoben. Fortfahren?</translation>
    </message>
    <message>
        <source>Album &quot;%1&quot; has %2 picture(s). If you delete the album, the pictures will be deleted, as well. Proceed?</source>
        <translation>Das Album &quot;%1&quot; enthält %2 Bild(er). Wenn Sie das Album löschen, werden auch die Bilder gelöscht. Fortfahren?</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; already exists. Continue and overwrite the file?</source>
        <translation>Die Datei &quot;%1&quot; existiert bereits. Fortfahren und die Datei überschreiben?</translation>
    </message>
    <message>
        <source>No album matching the criteria was found.</source>
        <translation>Es wurde kein Album gefunden, das den Kriterien entspricht.</translation>
    </message>
    <message>
        <source>Copying images...</source>
        <translation>Bilder werden kopiert...</translation>
    </message>
    <message>
        <source>Cannot read the picture &quot;%1&quot;.</source>
        <translation>Das Bild &quot;%1&quot; kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Cannot write the file &quot;%1&quot;.</source>
        <translation>Die Datei &quot;%1&quot; kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Cannot copy the picture into the album &quot;%1&quot;.</source>
        <translation>Das Bild kann nicht in das Album &quot;%1&quot; kopiert werden.</translation>
    </message>
</context>
<context>
    <name>Archiver</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Stream read error</source>
        <translation>Fehler beim Lesen des Datenstroms</translation>
    </message>
    <message>
        <source>Unknow file format.</source>
        <translation>Unbekanntes Dateiformat.</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Die Datei &quot;%1&quot; kann nicht geöffnet werden. %2</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is too large for an album archive.</source>
        <translation>Die Datei &quot;%1&quot; ist zu groß für ein Albumarchiv.</translation>
    </message>
    <message>
        <source>Cannot create directory &quot;%1&quot;</source>
        <translation>Der Ordner &quot;%1&quot; kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>Die Datei &quot;%1&quot; kann nicht angelegt werden. %2</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;. %2</source>
        <translation>Die Datei &quot;%1&quot; kann nicht geschrieben werden. %2</translation>
    </message>
</context>
<context>
    <name>Capture</name>
    <message>
        <source>cannot read &quot;%1&quot;</source>
        <translation>&quot;%1&quot; kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>cannot resize &quot;%1&quot;</source>
        <translation>die Größe von &quot;%1&quot; kann nicht geändert werden</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>nicht genügend Speicher</translation>
    </message>
    <message>
        <source>Printing the pictures...</source>
        <translation>Die Bilder werden gedruckt...</translation>
    </message>
    <message>
        <source>The pictures cannot be printed: the printer or file could not be opened.</source>
        <translation>Die Bilder können nicht gedruckt werden: Der Drucker oder die Datei konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Printing page %1 (%2 out of %3)...</source>
        <translation>Seite %1 wird gedruckt (%2 von %3)...</translation>
    </message>
    <message>
        <source>The pictures cannot be printed: a new page could not be started.</source>
        <translation>Die Bilder können nicht gedruckt werden: Eine neue Seite konnte nicht begonnen werden.</translation>
    </message>
    <message>
        <source>The pictures cannot be printed: the printer or file could not be written.</source>
        <translation>Die Bilder können nicht gedruckt werden: Der Drucker oder die Datei konnte nicht beschrieben werden.</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;.</source>
        <translation>&quot;%1&quot; kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Cannot connect to the X display.</source>
        <translation>Keine Verbindung zur X-Anzeige möglich.</translation>
    </message>
    <message>
        <source>Screens of %1 bits per pixel cannot be read.</source>
        <translation>Bildschirme mit %1 Bit pro Pixel können nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Not enough memory for the screen picture.</source>
        <translation>Nicht genügend Speicher für das Bildschirmbild.</translation>
    </message>
    <message>
        <source>The screen could not be read.</source>
        <translation>Der Bildschirm konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The screen cannot be read: there is no X display and no desktop portal for screenshots.</source>
        <translation>Der Bildschirm kann nicht gelesen werden: Es gibt weder eine X-Anzeige noch ein Desktop-Portal für Bildschirmfotos.</translation>
    </message>
    <message>
        <source>This desktop does not let programs read other windows; only the whole screen can be captured.</source>
        <translation>Dieser Desktop lässt Programme keine anderen Fenster lesen; nur der ganze Bildschirm kann aufgenommen werden.</translation>
    </message>
    <message>
        <source>the previous scan has not let its device go</source>
        <translation>der vorige Scan hat sein Gerät nicht freigegeben</translation>
    </message>
    <message>
        <source>Scanners could not be listed: %1.</source>
        <translation>Die Scanner konnten nicht aufgelistet werden: %1.</translation>
    </message>
    <message>
        <source>No scanner found.</source>
        <translation>Kein Scanner gefunden.</translation>
    </message>
    <message>
        <source>The device sent a picture without pixels.</source>
        <translation>Das Gerät hat ein Bild ohne Pixel gesendet.</translation>
    </message>
    <message>
        <source>The device sent frames of different sizes.</source>
        <translation>Das Gerät hat Teilbilder unterschiedlicher Größe gesendet.</translation>
    </message>
    <message>
        <source>The device sent an empty picture.</source>
        <translation>Das Gerät hat ein leeres Bild gesendet.</translation>
    </message>
    <message>
        <source>Pictures of %1 bits per sample are not supported.</source>
        <translation>Bilder mit %1 Bit pro Abtastwert werden nicht unterstützt.</translation>
    </message>
    <message>
        <source>Colour pictures of 1 bit per sample are not supported.</source>
        <translation>Farbbilder mit 1 Bit pro Abtastwert werden nicht unterstützt.</translation>
    </message>
    <message>
        <source>The scanner library could not start: %1.</source>
        <translation>Die Scanner-Bibliothek konnte nicht starten: %1.</translation>
    </message>
    <message>
        <source>The scanner &quot;%1&quot; could not be opened: %2.</source>
        <translation>Der Scanner &quot;%1&quot; konnte nicht geöffnet werden: %2.</translation>
    </message>
    <message>
        <source>The scanner &quot;%1&quot; has no mode &quot;%2&quot;.</source>
        <translation>Der Scanner &quot;%1&quot; hat keinen Modus &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>The scanner &quot;%1&quot; cannot scan at %2 dpi.</source>
        <translation>Der Scanner &quot;%1&quot; kann nicht mit %2 dpi scannen.</translation>
    </message>
    <message>
        <source>The scanner &quot;%1&quot; cannot scan that area.</source>
        <translation>Der Scanner &quot;%1&quot; kann diesen Bereich nicht scannen.</translation>
    </message>
    <message>
        <source>The scan could not start: %1.</source>
        <translation>Der Scan konnte nicht starten: %1.</translation>
    </message>
    <message>
        <source>The scanner did not describe its picture.</source>
        <translation>Der Scanner hat sein Bild nicht beschrieben.</translation>
    </message>
    <message>
        <source>The scan failed: %1.</source>
        <translation>Der Scan ist fehlgeschlagen: %1.</translation>
    </message>
    <message>
        <source>The scanned picture could not be written to the temporary folder.</source>
        <translation>Das gescannte Bild konnte nicht in den temporären Ordner geschrieben werden.</translation>
    </message>
    <message>
        <source>Cannot copy the picture into the album &quot;%1&quot;.</source>
        <translation>Das Bild kann nicht in das Album &quot;%1&quot; kopiert werden.</translation>
    </message>
</context>
<context>
    <name>CdBurner</name>
    <message>
        <source>The Album CD could not be written: %1</source>
        <translation>Die Album-CD konnte nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>the image file &quot;%1&quot; cannot be created. %2</source>
        <translation>die Abbilddatei &quot;%1&quot; kann nicht angelegt werden. %2</translation>
    </message>
    <message>
        <source>the image file &quot;%1&quot; cannot be written. %2</source>
        <translation>die Abbilddatei &quot;%1&quot; kann nicht geschrieben werden. %2</translation>
    </message>
    <message>
        <source>the folder &quot;%1&quot; does not exist.</source>
        <translation>der Ordner &quot;%1&quot; existiert nicht.</translation>
    </message>
    <message>
        <source>no recorder is selected.</source>
        <translation>es ist kein Brenner ausgewählt.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; could not be emptied.</source>
        <translation>Der Ordner &quot;%1&quot; konnte nicht geleert werden.</translation>
    </message>
    <message>
        <source>Cannot create directory &quot;%1&quot;</source>
        <translation>Der Ordner &quot;%1&quot; kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>Die Datei &quot;%1&quot; kann nicht angelegt werden. %2</translation>
    </message>
</context>
<context>
    <name>Cli</name>
    <message>
        <source>unexpected argument &quot;%1&quot;</source>
        <translation>unerwartetes Argument &quot;%1&quot;</translation>
    </message>
    <message>
        <source>unknown option &quot;%1%2&quot;</source>
        <translation>unbekannte Option &quot;%1%2&quot;</translation>
    </message>
    <message>
        <source>%1: unknown command &quot;%2&quot; (see --help)</source>
        <translation>%1: unbekannter Befehl &quot;%2&quot; (siehe --help)</translation>
    </message>
    <message>
        <source>%1: the output could not be written: %2</source>
        <translation>%1: Die Ausgabe konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>The album &quot;%1&quot; could not be read: %2</source>
        <translation>Das Album &quot;%1&quot; konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Album &quot;%1&quot; not found.</source>
        <translation>Das Album &quot;%1&quot; wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>%1 albums could not be read; the first: %2</source>
        <translation>%1 Alben konnten nicht gelesen werden; das erste: %2</translation>
    </message>
    <message>
        <source>Unknown album type &quot;%1&quot;.</source>
        <translation>Unbekannter Albumtyp &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Invalid date &quot;%1&quot;.</source>
        <translation>Ungültiges Datum &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Cannot copy &quot;%1&quot; into the album.</source>
        <translation>&quot;%1&quot; kann nicht in das Album kopiert werden.</translation>
    </message>
    <message>
        <source>INDEX must be a number</source>
        <translation>INDEX muss eine Zahl sein</translation>
    </message>
    <message>
        <source>Album &quot;%1&quot; has no picture %2 (it has %3).</source>
        <translation>Das Album &quot;%1&quot; hat kein Bild %2 (es hat %3).</translation>
    </message>
    <message>
        <source>Album &quot;%1&quot; is not damaged.</source>
        <translation>Das Album &quot;%1&quot; ist nicht beschädigt.</translation>
    </message>
    <message>
        <source>Damaged album file kept as %1</source>
        <translation>Beschädigte Albumdatei aufbewahrt als %1</translation>
    </message>
    <message>
        <source>Cannot delete file &quot;%1&quot;. %2</source>
        <translation>Die Datei &quot;%1&quot; kann nicht gelöscht werden. %2</translation>
    </message>
    <message>
        <source>Preparing CD-ROM...</source>
        <translation>CD-ROM wird vorbereitet...</translation>
    </message>
    <message>
        <source>Clearing CD-ROM...</source>
        <translation>CD-ROM wird gelöscht...</translation>
    </message>
    <message>
        <source>Burning CD-ROM...</source>
        <translation>CD-ROM wird gebrannt...</translation>
    </message>
    <message>
        <source>The Album CD is successfully created.</source>
        <translation>Die Album-CD wurde erfolgreich erstellt.</translation>
    </message>
    <message>
        <source>There is no window in front to capture.</source>
        <translation>Es gibt kein Fenster im Vordergrund, das aufgenommen werden kann.</translation>
    </message>
    <message>
        <source>The window in front has no area to capture.</source>
        <translation>Das Fenster im Vordergrund hat keine Fläche, die aufgenommen werden kann.</translation>
    </message>
    <message>
        <source>The screen picture is empty.</source>
        <translation>Das Bildschirmbild ist leer.</translation>
    </message>
    <message>
        <source>Cannot write the file &quot;%1&quot;.</source>
        <translation>Die Datei &quot;%1&quot; kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Cannot copy the picture into the album &quot;%1&quot;.</source>
        <translation>Das Bild kann nicht in das Album &quot;%1&quot; kopiert werden.</translation>
    </message>
    <message>
        <source>Cannot read the picture &quot;%1&quot;.</source>
        <translation>Das Bild &quot;%1&quot; kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Cannot read the picture &quot;%1&quot; (%2).</source>
        <translation>Das Bild &quot;%1&quot; kann nicht gelesen werden (%2).</translation>
    </message>
    <message>
        <source>unknown filter &quot;%1&quot;: one of %2</source>
        <translation>unbekannter Filter &quot;%1&quot;: einer von %2</translation>
    </message>
    <message>
        <source>%1: The picture is damaged: %2</source>
        <translation>%1: Das Bild ist beschädigt: %2</translation>
    </message>
    <message>
        <source>%1 must be a whole number from %2, not &quot;%3&quot;</source>
        <translation>%1 muss eine ganze Zahl ab %2 sein, nicht &quot;%3&quot;</translation>
    </message>
    <message>
        <source>%1: the rectangle %2x%3 at %4,%5 is not inside the picture (%6x%7).</source>
        <translation>%1: Das Rechteck %2x%3 bei %4,%5 liegt nicht im Bild (%6x%7).</translation>
    </message>
    <message>
        <source>the folder &quot;%1&quot; does not exist</source>
        <translation>der Ordner &quot;%1&quot; existiert nicht</translation>
    </message>
    <message>
        <source>Cannot create the folder &quot;%1&quot;.</source>
        <translation>Der Ordner &quot;%1&quot; kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>%1 failed: %2</source>
        <translation>%1 fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>%1 of %2 picture(s) could not be read; they have no thumbnails.</source>
        <translation>%1 von %2 Bild(ern) konnten nicht gelesen werden; sie haben keine Miniaturansichten.</translation>
    </message>
    <message>
        <source>The Album was handed to the mail program: %1</source>
        <translation>Das Album wurde an das Mailprogramm übergeben: %1</translation>
    </message>
    <message>
        <source>Connecting to server...</source>
        <translation>Verbindung zum Server wird hergestellt...</translation>
    </message>
    <message>
        <source>Sending message...</source>
        <translation>Nachricht wird gesendet...</translation>
    </message>
    <message>
        <source>Disconnecting...</source>
        <translation>Verbindung wird getrennt...</translation>
    </message>
    <message>
        <source>The Album was successfully sent.</source>
        <translation>Das Album wurde erfolgreich gesendet.</translation>
    </message>
    <message>
        <source>Album &quot;%1&quot; has no pictures to print.</source>
        <translation>Das Album &quot;%1&quot; hat keine Bilder zum Drucken.</translation>
    </message>
    <message>
        <source>pages %1-%2 are not within 1-%3</source>
        <translation>die Seiten %1-%2 liegen nicht innerhalb von 1-%3</translation>
    </message>
    <message>
        <source>%1 picture(s) could not be read and are not printed; the first: %2</source>
        <translation>%1 Bild(er) konnten nicht gelesen werden und werden nicht gedruckt; das erste: %2</translation>
    </message>
    <message>
        <source>No templates found in &quot;%1&quot;.</source>
        <translation>In &quot;%1&quot; wurden keine Vorlagen gefunden.</translation>
    </message>
    <message>
        <source>Template &quot;%1&quot; not found. Templates: %2</source>
        <translation>Die Vorlage &quot;%1&quot; wurde nicht gefunden. Vorlagen: %2</translation>
    </message>
    <message>
        <source>could not be read, so they are not resized (their photos are the original files)</source>
        <translation>konnten nicht gelesen werden und werden daher nicht verkleinert (ihre Fotos sind die Originaldateien)</translation>
    </message>
    <message>
        <source>could not be read (their thumbnails show the failure mark)</source>
        <translation>konnten nicht gelesen werden (ihre Miniaturansichten zeigen das Fehlerzeichen)</translation>
    </message>
    <message>
        <source>%1 picture(s) %2; the first: &quot;%3&quot;</source>
        <translation>%1 Bild(er) %2; das erste: &quot;%3&quot;</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; holds the web album of &quot;%2&quot;. Add --replace to replace it.</source>
        <translation>Der Ordner &quot;%1&quot; enthält das Webalbum von &quot;%2&quot;. Geben Sie --replace an, um es zu ersetzen.</translation>
    </message>
    <message>
        <source>The Web Album is successfully created: %1Index1.html</source>
        <translation>Das Webalbum wurde erfolgreich angelegt: %1Index1.html</translation>
    </message>
    <message>
        <source>No scanner found.</source>
        <translation>Kein Scanner gefunden.</translation>
    </message>
    <message>
        <source>the area&apos;s width and height must be above 0</source>
        <translation>Breite und Höhe des Bereichs müssen größer als 0 sein</translation>
    </message>
    <message>
        <source>The scan was cancelled.</source>
        <translation>Der Scan wurde abgebrochen.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a valid value for %2: use true or false.</source>
        <translation>&quot;%1&quot; ist kein gültiger Wert für %2: Verwenden Sie true oder false.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a valid value for %2: a whole number is expected.</source>
        <translation>&quot;%1&quot; ist kein gültiger Wert für %2: Eine ganze Zahl wird erwartet.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a valid value for %2: use %3 to %4.</source>
        <translation>&quot;%1&quot; ist kein gültiger Wert für %2: Verwenden Sie %3 bis %4.</translation>
    </message>
    <message>
        <source>%1 is running; it stores all settings when it ends and would undo this change. Change the setting in its Settings window, or close it first.</source>
        <translation>%1 läuft; es speichert beim Beenden alle Einstellungen und würde diese Änderung rückgängig machen. Ändern Sie die Einstellung in seinem Einstellungsfenster, oder schließen Sie es zuerst.</translation>
    </message>
</context>
<context>
    <name>CropTool</name>
    <message>
        <source>Free</source>
        <translation>Frei</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
</context>
<context>
    <name>DroppedFiles</name>
    <message>
        <source>Copying images...</source>
        <translation>Bilder werden kopiert...</translation>
    </message>
    <message>
        <source>Cannot copy &quot;%1&quot; into the album.</source>
        <translation>&quot;%1&quot; kann nicht in das Album kopiert werden.</translation>
    </message>
</context>
<context>
    <name>Imaging</name>
    <message>
        <source>The library&apos;s result is no JPEG.</source>
        <translation>Das Ergebnis der Bibliothek ist kein JPEG.</translation>
    </message>
    <message>
        <source>cannot be opened</source>
        <translation>kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>unknown format</source>
        <translation>unbekanntes Format</translation>
    </message>
    <message>
        <source>too large</source>
        <translation>zu groß</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>nicht genügend Speicher</translation>
    </message>
    <message>
        <source>libvips did not start</source>
        <translation>libvips ist nicht gestartet</translation>
    </message>
    <message>
        <source>not an RGB picture</source>
        <translation>kein RGB-Bild</translation>
    </message>
    <message>
        <source>unexpected pixel layout</source>
        <translation>unerwartete Pixelanordnung</translation>
    </message>
    <message>
        <source>empty file</source>
        <translation>leere Datei</translation>
    </message>
    <message>
        <source>enhanced metafile</source>
        <translation>Enhanced Metafile</translation>
    </message>
    <message>
        <source>%1 pictures cannot be read: %2 is installed</source>
        <translation>%1-Bilder können nicht gelesen werden: %2 ist installiert</translation>
    </message>
    <message>
        <source>JPEG XL pictures cannot be read: %1 is installed</source>
        <translation>JPEG-XL-Bilder können nicht gelesen werden: %1 ist installiert</translation>
    </message>
    <message>
        <source>Camera raw pictures cannot be read: %1 is installed</source>
        <translation>Kamera-RAW-Bilder können nicht gelesen werden: %1 ist installiert</translation>
    </message>
    <message>
        <source>WebP pictures cannot be read: Qt&apos;s WebP image plugin (qt6-image-formats-plugins) is not installed</source>
        <translation>WebP-Bilder können nicht gelesen werden: Das WebP-Bildmodul von Qt (qt6-image-formats-plugins) ist nicht installiert</translation>
    </message>
    <message>
        <source>TIFF pictures cannot be read: Qt&apos;s TIFF image plugin (qt6-image-formats-plugins) is not installed</source>
        <translation>TIFF-Bilder können nicht gelesen werden: Das TIFF-Bildmodul von Qt (qt6-image-formats-plugins) ist nicht installiert</translation>
    </message>
    <message>
        <source>Camera raw</source>
        <translation>Kamera-RAW</translation>
    </message>
    <message>
        <source>no HEIF library (libheif1)</source>
        <translation>keine HEIF-Bibliothek (libheif1)</translation>
    </message>
    <message>
        <source>no AV1 decoder</source>
        <translation>kein AV1-Decoder</translation>
    </message>
    <message>
        <source>no HEVC decoder</source>
        <translation>kein HEVC-Decoder</translation>
    </message>
    <message>
        <source>no primary picture</source>
        <translation>kein Hauptbild</translation>
    </message>
    <message>
        <source>no JPEG XL library (libjxl0.7)</source>
        <translation>keine JPEG-XL-Bibliothek (libjxl0.7)</translation>
    </message>
    <message>
        <source>the decoder stopped</source>
        <translation>der Decoder hat angehalten</translation>
    </message>
    <message>
        <source>no raw library (libraw20)</source>
        <translation>keine RAW-Bibliothek (libraw20)</translation>
    </message>
    <message>
        <source>Cannot save a file. %1 pictures can be read but not written.</source>
        <translation>Die Datei kann nicht gespeichert werden. %1-Bilder können gelesen, aber nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Cannot save a file. Unsupported file extension.</source>
        <translation>Die Datei kann nicht gespeichert werden. Nicht unterstützte Dateiendung.</translation>
    </message>
    <message>
        <source>The picture could not be encoded.</source>
        <translation>Das Bild konnte nicht kodiert werden.</translation>
    </message>
    <message>
        <source>Its metadata could not be written.</source>
        <translation>Seine Metadaten konnten nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Out of memory.</source>
        <translation>Nicht genügend Speicher.</translation>
    </message>
    <message>
        <source>cannot read &quot;%1&quot;</source>
        <translation>&quot;%1&quot; kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Error saving the file.</source>
        <translation>Fehler beim Speichern der Datei.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds %2 pages, and only its first page can be edited: the file was left as it was, and nothing was written.</source>
        <translation>&quot;%1&quot; enthält %2 Seiten, und nur die erste Seite kann bearbeitet werden: Die Datei blieb, wie sie war, und es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>This will remove the file &quot;%1&quot;. Continue?</source>
        <translation>Die Datei &quot;%1&quot; wird entfernt. Fortfahren?</translation>
    </message>
    <message>
        <source>Error deleting &quot;%1&quot;.</source>
        <translation>Fehler beim Löschen von &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>Lists</name>
    <message>
        <source>%1 bytes</source>
        <translation>%1 Byte</translation>
    </message>
    <message>
        <source>%1.%2 Kb</source>
        <translation>%1,%2 KB</translation>
    </message>
    <message>
        <source>%1 Mb</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>Original size: %1x%2
Size on disk: %3
Date: %4
File: %5</source>
        <translation>Originalgröße: %1x%2
Größe auf dem Datenträger: %3
Datum: %4
Datei: %5</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; ist keine gültige ganze Zahl</translation>
    </message>
    <message>
        <source>Searching images...</source>
        <translation>Bilder werden gesucht...</translation>
    </message>
    <message>
        <source>Processing images...</source>
        <translation>Bilder werden verarbeitet...</translation>
    </message>
    <message>
        <source>Processing image &quot;%1&quot;...</source>
        <translation>Bild &quot;%1&quot; wird verarbeitet...</translation>
    </message>
    <message>
        <source>Apply this filter to %1 image(s)?</source>
        <translation>Diesen Filter auf %1 Bild(er) anwenden?</translation>
    </message>
    <message>
        <source>You are about to apply filter to %1 image(s). This action cannot be undone. Proceed?</source>
        <translation>Sie wenden gleich einen Filter auf %1 Bild(er) an. Das kann nicht rückgängig gemacht werden. Fortfahren?</translation>
    </message>
    <message>
        <source>Album: %1</source>
        <translation>Album: %1</translation>
    </message>
</context>
<context>
    <name>MailAddress</name>
    <message>
        <source>&quot;%1&quot; is not a valid e-mail address.</source>
        <translation>&quot;%1&quot; ist keine gültige E-Mail-Adresse.</translation>
    </message>
    <message>
        <source>The address &quot;%1&quot; has letters outside plain ASCII before the &quot;@&quot;, which mail servers cannot take from this program.</source>
        <translation>Die Adresse &quot;%1&quot; enthält vor dem &quot;@&quot; Zeichen außerhalb von einfachem ASCII, die Mailserver von diesem Programm nicht annehmen können.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a group of addresses. Please type the addresses of its members instead.</source>
        <translation>&quot;%1&quot; ist eine Gruppe von Adressen. Bitte geben Sie stattdessen die Adressen ihrer Mitglieder ein.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a single e-mail address.</source>
        <translation>&quot;%1&quot; ist keine einzelne E-Mail-Adresse.</translation>
    </message>
</context>
<context>
    <name>MailArchive</name>
    <message>
        <source>Cannot create a folder in &quot;%1&quot;. %2</source>
        <translation>In &quot;%1&quot; kann kein Ordner angelegt werden. %2</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>Die Datei &quot;%1&quot; kann nicht angelegt werden. %2</translation>
    </message>
</context>
<context>
    <name>MailSending</name>
    <message>
        <source>The mail library (libcurl) could not be loaded: %1</source>
        <translation>Die Mail-Bibliothek (libcurl) konnte nicht geladen werden: %1</translation>
    </message>
    <message>
        <source>Error sending E-Mail. Error code: %1</source>
        <translation>Fehler beim Senden der E-Mail. Fehlercode: %1</translation>
    </message>
    <message>
        <source>Take a look at my pictures!</source>
        <translation>Schau dir meine Bilder an!</translation>
    </message>
    <message>
        <source>Hi! Here&apos;s my photo album. It was created by %1. In order to view it, you will need to do the following:</source>
        <translation>Hallo! Hier ist mein Fotoalbum. Es wurde mit %1 erstellt. Um es anzusehen, gehen Sie so vor:</translation>
    </message>
    <message>
        <source>1) Download the program at: </source>
        <translation>1) Laden Sie das Programm herunter unter: </translation>
    </message>
    <message>
        <source>2) Install it</source>
        <translation>2) Installieren Sie es</translation>
    </message>
    <message>
        <source>3) Save the attached album file to a disk</source>
        <translation>3) Speichern Sie die angehängte Albumdatei auf einem Datenträger</translation>
    </message>
    <message>
        <source>4) Run it, click File|Import Album... located the file and click Open</source>
        <translation>4) Starten Sie es, klicken Sie auf Datei|Album importieren..., wählen Sie die Datei und klicken Sie auf Öffnen</translation>
    </message>
    <message>
        <source>That&apos;s all! Hope you&apos;ll enjoy it!</source>
        <translation>Das ist alles! Viel Spaß damit!</translation>
    </message>
    <message>
        <source>This is a test message created by %1.
You used the following settings: 

Mail Server: %2
Port: %3
Authentication: %4
User Name: %5</source>
        <translation>Dies ist eine Testnachricht von %1.
Sie haben folgende Einstellungen verwendet: 

Mailserver: %2
Port: %3
Anmeldung: %4
Benutzername: %5</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>ja</translation>
    </message>
    <message>
        <source>no</source>
        <translation>nein</translation>
    </message>
</context>
<context>
    <name>MaskMatch</name>
    <message>
        <source>Invalid mask: %1</source>
        <translation>Ungültige Maske: %1</translation>
    </message>
</context>
<context>
    <name>Options</name>
    <message>
        <source>Wrong option type</source>
        <translation>Falscher Einstellungstyp</translation>
    </message>
    <message>
        <source>Option &quot;%1&quot; is not found.</source>
        <translation>Die Einstellung &quot;%1&quot; wurde nicht gefunden.</translation>
    </message>
</context>
<context>
    <name>Password</name>
    <message>
        <source>no session bus</source>
        <translation>kein Sitzungsbus</translation>
    </message>
</context>
<context>
    <name>PictureFiles</name>
    <message>
        <source>Cannot write file &quot;%1&quot;.</source>
        <translation>Die Datei &quot;%1&quot; kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Cannot copy &quot;%1&quot; to &quot;%2&quot;.</source>
        <translation>&quot;%1&quot; kann nicht nach &quot;%2&quot; kopiert werden.</translation>
    </message>
    <message>
        <source>Cannot copy &quot;%1&quot; to &quot;%2&quot;. %3</source>
        <translation>&quot;%1&quot; kann nicht nach &quot;%2&quot; kopiert werden. %3</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;.</source>
        <translation>&quot;%1&quot; kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Cannot resize &quot;%1&quot;.</source>
        <translation>Die Größe von &quot;%1&quot; kann nicht geändert werden.</translation>
    </message>
    <message>
        <source>Cannot make the thumbnail of &quot;%1&quot;.</source>
        <translation>Die Miniaturansicht von &quot;%1&quot; kann nicht erstellt werden.</translation>
    </message>
</context>
<context>
    <name>PropertiesForm</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>PublishFolder</name>
    <message>
        <source>The folder &quot;%1&quot; holds the web album of &quot;%2&quot;. Replace it with the web album of &quot;%3&quot;?</source>
        <translation>Der Ordner &quot;%1&quot; enthält das Webalbum von &quot;%2&quot;. Soll es durch das Webalbum von &quot;%3&quot; ersetzt werden?</translation>
    </message>
    <message>
        <source>The web album cannot be created in &quot;%1&quot;, because that folder holds album templates. Please choose another folder.</source>
        <translation>Das Webalbum kann nicht in &quot;%1&quot; angelegt werden, weil dieser Ordner Albumvorlagen enthält. Bitte wählen Sie einen anderen Ordner.</translation>
    </message>
</context>
<context>
    <name>RegFile</name>
    <message>
        <source>unterminated string</source>
        <translation>nicht abgeschlossene Zeichenkette</translation>
    </message>
    <message>
        <source>bad dword</source>
        <translation>ungültiger DWORD-Wert</translation>
    </message>
    <message>
        <source>bad hex type</source>
        <translation>ungültiger Hex-Typ</translation>
    </message>
    <message>
        <source>bad hex data</source>
        <translation>ungültige Hex-Daten</translation>
    </message>
    <message>
        <source>unknown value kind</source>
        <translation>unbekannte Wertart</translation>
    </message>
    <message>
        <source>expected a value name</source>
        <translation>Wertname erwartet</translation>
    </message>
    <message>
        <source>expected &apos;=&apos;</source>
        <translation>&apos;=&apos; erwartet</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>not a registry file</source>
        <translation>keine Registrierungsdatei</translation>
    </message>
    <message>
        <source>bad key header</source>
        <translation>ungültiger Schlüsselkopf</translation>
    </message>
    <message>
        <source>value outside a key</source>
        <translation>Wert außerhalb eines Schlüssels</translation>
    </message>
    <message>
        <source>cannot create %1</source>
        <translation>%1 kann nicht angelegt werden</translation>
    </message>
</context>
<context>
    <name>Registry</name>
    <message>
        <source>cannot keep the damaged %1 aside</source>
        <translation>die beschädigte Datei %1 kann nicht beiseitegelegt werden</translation>
    </message>
    <message>
        <source>%1 could not be read (%2); kept as %3</source>
        <translation>%1 konnte nicht gelesen werden (%2); aufbewahrt als %3</translation>
    </message>
</context>
<context>
    <name>RegularFile</name>
    <message>
        <source>not a regular file</source>
        <translation>keine reguläre Datei</translation>
    </message>
</context>
<context>
    <name>RunTimeLibrary</name>
    <message>
        <source>no library to load</source>
        <translation>keine Bibliothek zum Laden</translation>
    </message>
    <message>
        <source>%1 has no %2</source>
        <translation>%1 enthält kein %2</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>You haven&apos;t specified mail server address. This is required to send e-mails.</source>
        <translation>Sie haben keine Mailserver-Adresse angegeben. Sie wird zum Senden von E-Mails benötigt.</translation>
    </message>
    <message>
        <source>You haven&apos;t specified your E-Mail address. This is required to send e-mails.</source>
        <translation>Sie haben Ihre E-Mail-Adresse nicht angegeben. Sie wird zum Senden von E-Mails benötigt.</translation>
    </message>
    <message>
        <source>Wrong SMTP port value specified.</source>
        <translation>Es wurde ein falscher SMTP-Port angegeben.</translation>
    </message>
    <message>
        <source>You haven&apos;t specified an external editor program.</source>
        <translation>Sie haben kein externes Bearbeitungsprogramm angegeben.</translation>
    </message>
    <message>
        <source>Cannot find external editor &quot;%1&quot;.</source>
        <translation>Das externe Bearbeitungsprogramm &quot;%1&quot; wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>You haven&apos;t specified a Mail Server Address.</source>
        <translation>Sie haben keine Mailserver-Adresse angegeben.</translation>
    </message>
</context>
<context>
    <name>SmtpSender</name>
    <message>
        <source>The server %1 refused the login: %2</source>
        <translation>Der Server %1 hat die Anmeldung abgelehnt: %2</translation>
    </message>
    <message>
        <source>The server %1 refused to take the message: %2</source>
        <translation>Der Server %1 hat die Annahme der Nachricht abgelehnt: %2</translation>
    </message>
    <message>
        <source>The server %1 refused the recipient %2: %3</source>
        <translation>Der Server %1 hat den Empfänger %2 abgelehnt: %3</translation>
    </message>
    <message>
        <source>The server %1 refused the message: %2</source>
        <translation>Der Server %1 hat die Nachricht abgelehnt: %2</translation>
    </message>
    <message>
        <source>The server %1 refused the secure connection: %2</source>
        <translation>Der Server %1 hat die sichere Verbindung abgelehnt: %2</translation>
    </message>
    <message>
        <source>The server %1 answered: %2</source>
        <translation>Der Server %1 antwortete: %2</translation>
    </message>
    <message>
        <source>No SMTP server is set. Please enter it in the settings.</source>
        <translation>Es ist kein SMTP-Server eingestellt. Bitte geben Sie ihn in den Einstellungen an.</translation>
    </message>
    <message>
        <source>The SMTP server address &quot;%1&quot; is not valid.</source>
        <translation>Die SMTP-Serveradresse &quot;%1&quot; ist ungültig.</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Nicht genügend Speicher</translation>
    </message>
    <message>
        <source> The connection was not trusted and nothing was sent.</source>
        <translation> Der Verbindung wurde nicht vertraut, und es wurde nichts gesendet.</translation>
    </message>
    <message>
        <source>The certificate of the server %1 has expired.</source>
        <translation>Das Zertifikat des Servers %1 ist abgelaufen.</translation>
    </message>
    <message>
        <source>The certificate of the server %1 is not valid yet.</source>
        <translation>Das Zertifikat des Servers %1 ist noch nicht gültig.</translation>
    </message>
    <message>
        <source>The certificate of the server %1 is not signed by an authority this computer trusts. For a private server, choose its authority&apos;s certificate file in the settings.</source>
        <translation>Das Zertifikat des Servers %1 ist nicht von einer Stelle signiert, der dieser Computer vertraut. Wählen Sie für einen privaten Server die Zertifikatsdatei seiner Zertifizierungsstelle in den Einstellungen.</translation>
    </message>
    <message>
        <source>The certificate of the server is made out for another host name than %1.</source>
        <translation>Das Zertifikat des Servers ist auf einen anderen Hostnamen als %1 ausgestellt.</translation>
    </message>
    <message>
        <source>The certificate of the server %1 could not be verified (%2).</source>
        <translation>Das Zertifikat des Servers %1 konnte nicht geprüft werden (%2).</translation>
    </message>
    <message>
        <source>No recipient address is given.</source>
        <translation>Es ist keine Empfängeradresse angegeben.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; to attach does not exist.</source>
        <translation>Die anzuhängende Datei &quot;%1&quot; existiert nicht.</translation>
    </message>
    <message>
        <source>The certificate authority file &quot;%1&quot; cannot be read: %2</source>
        <translation>Die Datei der Zertifizierungsstelle &quot;%1&quot; kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The message with the archive is about %1, more than the %2 the server %3 accepts, so it was not sent.</source>
        <translation>Die Nachricht mit dem Archiv ist etwa %1 groß, mehr als die %2, die der Server %3 annimmt, und wurde daher nicht gesendet.</translation>
    </message>
    <message>
        <source> The server said: </source>
        <translation> Der Server meldete: </translation>
    </message>
    <message>
        <source>The server %1 offers no secure connection (TLS), so the password was not sent. Turn off &quot;Secure password authentication&quot; only if you trust this connection.</source>
        <translation>Der Server %1 bietet keine sichere Verbindung (TLS), daher wurde das Kennwort nicht gesendet. Schalten Sie &quot;Sichere Kennwortauthentifizierung&quot; nur aus, wenn Sie dieser Verbindung vertrauen.</translation>
    </message>
    <message>
        <source>Sending was cancelled.</source>
        <translation>Das Senden wurde abgebrochen.</translation>
    </message>
</context>
<context>
    <name>SmtpSettings</name>
    <message>
        <source>The desktop keyring cannot be reached, so the stored password cannot be read (%1). The mail is not sent.</source>
        <translation>Der Schlüsselbund des Desktops ist nicht erreichbar, daher kann das gespeicherte Kennwort nicht gelesen werden (%1). Die E-Mail wird nicht gesendet.</translation>
    </message>
</context>
<context>
    <name>Template</name>
    <message>
        <source>Invalid Template</source>
        <translation>Ungültige Vorlage</translation>
    </message>
    <message>
        <source>line %1, column %2</source>
        <translation>Zeile %1, Spalte %2</translation>
    </message>
    <message>
        <source>a document type declaration (entity declarations and references are not supported)</source>
        <translation>eine Dokumenttyp-Deklaration (Entity-Deklarationen und -Referenzen werden nicht unterstützt)</translation>
    </message>
    <message>
        <source>a comment</source>
        <translation>einen Kommentar</translation>
    </message>
    <message>
        <source>a processing instruction</source>
        <translation>eine Verarbeitungsanweisung</translation>
    </message>
    <message>
        <source>text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>The template element &quot;%1&quot; must hold a single text or CDATA section.</source>
        <translation>Das Vorlagenelement &quot;%1&quot; muss genau einen Text- oder CDATA-Abschnitt enthalten.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; ist keine gültige ganze Zahl</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Die Datei &quot;%1&quot; kann nicht geöffnet werden. %2</translation>
    </message>
    <message>
        <source>The template file &quot;%1&quot; is too large (%2 bytes; at most %3 MB).</source>
        <translation>Die Vorlagendatei &quot;%1&quot; ist zu groß (%2 Byte; höchstens %3 MB).</translation>
    </message>
    <message>
        <source>Cannot read file &quot;%1&quot;. %2</source>
        <translation>Die Datei &quot;%1&quot; kann nicht gelesen werden. %2</translation>
    </message>
    <message>
        <source>The template &quot;%1&quot; has %2 where the template element should follow the XML declaration.</source>
        <translation>Die Vorlage &quot;%1&quot; enthält %2, wo auf die XML-Deklaration das Vorlagenelement folgen sollte.</translation>
    </message>
    <message>
        <source>The template &quot;%1&quot; has no description.</source>
        <translation>Die Vorlage &quot;%1&quot; hat keine Beschreibung.</translation>
    </message>
    <message>
        <source>The template element &quot;%1&quot; is empty.</source>
        <translation>Das Vorlagenelement &quot;%1&quot; ist leer.</translation>
    </message>
    <message>
        <source>The template file &quot;%1&quot; holds no template.</source>
        <translation>Die Vorlagendatei &quot;%1&quot; enthält keine Vorlage.</translation>
    </message>
    <message>
        <source>The template &quot;%1&quot; lacks its index page or picture page definition.</source>
        <translation>Der Vorlage &quot;%1&quot; fehlt die Beschreibung der Übersichtsseite oder der Bildseite.</translation>
    </message>
    <message>
        <source>The template &quot;%1&quot; asks for thumbnails of density %2; &quot;ThumbDensity&quot; must be 1, 2, 3 or 4.</source>
        <translation>Die Vorlage &quot;%1&quot; verlangt Miniaturansichten der Dichte %2; &quot;ThumbDensity&quot; muss 1, 2, 3 oder 4 sein.</translation>
    </message>
    <message>
        <source>The template &quot;%1&quot; asks for a thumbnail size of %2 x %3 pixels; both sides must be at least 1.</source>
        <translation>Die Vorlage &quot;%1&quot; verlangt Miniaturansichten von %2 x %3 Pixeln; beide Seiten müssen mindestens 1 sein.</translation>
    </message>
    <message>
        <source>The template &quot;%1&quot; cannot place pictures: the first &quot;ImageRow&quot; of its index page has no &quot;Image&quot; cell.</source>
        <translation>Die Vorlage &quot;%1&quot; kann keine Bilder platzieren: Die erste &quot;ImageRow&quot; ihrer Übersichtsseite hat keine &quot;Image&quot;-Zelle.</translation>
    </message>
    <message>
        <source>The template &quot;%1&quot; cannot place pictures: its index page has no &quot;Image&quot; cell, or &quot;MaxRows&quot; is below 1.</source>
        <translation>Die Vorlage &quot;%1&quot; kann keine Bilder platzieren: Ihre Übersichtsseite hat keine &quot;Image&quot;-Zelle, oder &quot;MaxRows&quot; ist kleiner als 1.</translation>
    </message>
</context>
<context>
    <name>Trash</name>
    <message>
        <source>Cannot delete &quot;%1&quot;. %2</source>
        <translation>&quot;%1&quot; kann nicht gelöscht werden. %2</translation>
    </message>
</context>
<context>
    <name>WebAlbumGenerator</name>
    <message>
        <source>The web album cannot be created in the template folder &quot;%1&quot;. Please choose another folder.</source>
        <translation>Das Webalbum kann nicht im Vorlagenordner &quot;%1&quot; angelegt werden. Bitte wählen Sie einen anderen Ordner.</translation>
    </message>
    <message>
        <source>The picture work was stopped before it ended.</source>
        <translation>Die Bearbeitung der Bilder wurde vor ihrem Ende angehalten.</translation>
    </message>
    <message>
        <source>Creating the album...</source>
        <translation>Das Album wird angelegt...</translation>
    </message>
    <message>
        <source>Creating the album index pages...</source>
        <translation>Die Übersichtsseiten des Albums werden angelegt...</translation>
    </message>
    <message>
        <source>Copying album graphics...</source>
        <translation>Die Grafiken des Albums werden kopiert...</translation>
    </message>
</context>
<context>
    <name>WholeFileWriter</name>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>Die Datei &quot;%1&quot; kann nicht angelegt werden. %2</translation>
    </message>
    <message>
        <source>Not open</source>
        <translation>Nicht geöffnet</translation>
    </message>
</context>
<context>
    <name>quillo::TFolderBrowser</name>
    <message>
        <source>Images in folder: %1</source>
        <translation>Bilder im Ordner: %1</translation>
    </message>
    <message>
        <source>%1 images</source>
        <translation>%1 Bilder</translation>
    </message>
    <message>
        <source>Searching, please wait...</source>
        <translation>Suche läuft, bitte warten...</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Go...</source>
        <translation>Los...</translation>
    </message>
</context>
<context>
    <name>quillo::TImageExplorer</name>
    <message>
        <source>The file &quot;%1&quot; already exists.</source>
        <translation>Die Datei &quot;%1&quot; existiert bereits.</translation>
    </message>
</context>
<context>
    <name>quillo::TInfoPanel</name>
    <message>
        <source>Date Taken</source>
        <translation>Aufnahmedatum</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>Lens</source>
        <translation>Objektiv</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>Belichtung</translation>
    </message>
    <message>
        <source>ISO</source>
        <translation>ISO</translation>
    </message>
    <message>
        <source>Focal Length</source>
        <translation>Brennweite</translation>
    </message>
    <message>
        <source>Pixel Size</source>
        <translation>Bildgröße</translation>
    </message>
    <message>
        <source>File Size</source>
        <translation>Dateigröße</translation>
    </message>
    <message>
        <source>Place</source>
        <translation>Ort</translation>
    </message>
    <message>
        <source>Keywords</source>
        <translation>Stichwörter</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <translation>%1 bei %2</translation>
    </message>
    <message>
        <source> (%1 mm in 35 mm film)</source>
        <translation> (%1 mm Kleinbild)</translation>
    </message>
</context>
<context>
    <name>quillo::TMainActions</name>
    <message>
        <source>New Photo Album</source>
        <translation>Neues Fotoalbum</translation>
    </message>
    <message>
        <source>&amp;New Photo Album</source>
        <translation>&amp;Neues Fotoalbum</translation>
    </message>
    <message>
        <source>Create Album from this Folder...</source>
        <translation>Album aus diesem Ordner erstellen...</translation>
    </message>
    <message>
        <source>Import Photo Album...</source>
        <translation>Fotoalbum importieren...</translation>
    </message>
    <message>
        <source>I&amp;mport Photo Album...</source>
        <translation>Fotoalbum &amp;importieren...</translation>
    </message>
    <message>
        <source>Export Photo Album...</source>
        <translation>Fotoalbum exportieren...</translation>
    </message>
    <message>
        <source>Exp&amp;ort Photo Album...</source>
        <translation>Fotoalbum e&amp;xportieren...</translation>
    </message>
    <message>
        <source>Search Albums...</source>
        <translation>Alben durchsuchen...</translation>
    </message>
    <message>
        <source>S&amp;earch Albums...</source>
        <translation>Alben &amp;durchsuchen...</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Drucken...</translation>
    </message>
    <message>
        <source>Pr&amp;int...</source>
        <translation>&amp;Drucken...</translation>
    </message>
    <message>
        <source>Add to Album</source>
        <translation>Zum Album hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Add to Album</source>
        <translation>Zum &amp;Album hinzufügen</translation>
    </message>
    <message>
        <source>Delete...</source>
        <translation>Löschen...</translation>
    </message>
    <message>
        <source>&amp;Delete...</source>
        <translation>&amp;Löschen...</translation>
    </message>
    <message>
        <source>Rename...</source>
        <translation>Umbenennen...</translation>
    </message>
    <message>
        <source>&amp;Rename...</source>
        <translation>&amp;Umbenennen...</translation>
    </message>
    <message>
        <source>View and Edit...</source>
        <translation>Anzeigen und bearbeiten...</translation>
    </message>
    <message>
        <source>&amp;View and Edit...</source>
        <translation>An&amp;zeigen und bearbeiten...</translation>
    </message>
    <message>
        <source>Edit with External Editor...</source>
        <translation>Mit externem Programm bearbeiten...</translation>
    </message>
    <message>
        <source>Ed&amp;it with External Editor...</source>
        <translation>Mit externem &amp;Programm bearbeiten...</translation>
    </message>
    <message>
        <source>Properties...</source>
        <translation>Eigenschaften...</translation>
    </message>
    <message>
        <source>&amp;Properties...</source>
        <translation>E&amp;igenschaften...</translation>
    </message>
    <message>
        <source>Set as Wallpaper</source>
        <translation>Als Hintergrundbild festlegen</translation>
    </message>
    <message>
        <source>S&amp;et as Wallpaper</source>
        <translation>Als &amp;Hintergrundbild festlegen</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>C&amp;ut</source>
        <translation>Aus&amp;schneiden</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alles auswählen</translation>
    </message>
    <message>
        <source>&amp;Select All</source>
        <translation>Alles aus&amp;wählen</translation>
    </message>
    <message>
        <source>Invert Selection</source>
        <translation>Auswahl umkehren</translation>
    </message>
    <message>
        <source>I&amp;nvert Selection</source>
        <translation>Auswahl &amp;umkehren</translation>
    </message>
    <message>
        <source>Clear Selection</source>
        <translation>Auswahl aufheben</translation>
    </message>
    <message>
        <source>C&amp;lear Selection</source>
        <translation>Auswahl aufhe&amp;ben</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Create as Web Page...</source>
        <translation>Als Webseite erstellen...</translation>
    </message>
    <message>
        <source>&amp;Create as Web Page...</source>
        <translation>Als &amp;Webseite erstellen...</translation>
    </message>
    <message>
        <source>Send by E-mail...</source>
        <translation>Per E-Mail senden...</translation>
    </message>
    <message>
        <source>&amp;Send by E-mail...</source>
        <translation>Per &amp;E-Mail senden...</translation>
    </message>
    <message>
        <source>Burn on CD...</source>
        <translation>Auf CD brennen...</translation>
    </message>
    <message>
        <source>&amp;Burn on CD...</source>
        <translation>Auf &amp;CD brennen...</translation>
    </message>
    <message>
        <source>Search Pictures...</source>
        <translation>Bilder suchen...</translation>
    </message>
    <message>
        <source>Se&amp;arch Pictures...</source>
        <translation>&amp;Bilder suchen...</translation>
    </message>
    <message>
        <source>Edit Description...</source>
        <translation>Beschreibung bearbeiten...</translation>
    </message>
    <message>
        <source>&amp;Edit Description...</source>
        <translation>Beschreibung be&amp;arbeiten...</translation>
    </message>
    <message>
        <source>Delete Album</source>
        <translation>Album löschen</translation>
    </message>
    <message>
        <source>&amp;Delete Album</source>
        <translation>Album &amp;löschen</translation>
    </message>
    <message>
        <source>Repair Album</source>
        <translation>Album reparieren</translation>
    </message>
    <message>
        <source>&amp;Repair Album</source>
        <translation>Album &amp;reparieren</translation>
    </message>
    <message>
        <source>Browser</source>
        <translation>Browser</translation>
    </message>
    <message>
        <source>&amp;Browser</source>
        <translation>&amp;Browser</translation>
    </message>
    <message>
        <source>Search Panel</source>
        <translation>Suchbereich</translation>
    </message>
    <message>
        <source>S&amp;earch Panel</source>
        <translation>&amp;Suchbereich</translation>
    </message>
    <message>
        <source>Album Description...</source>
        <translation>Albumbeschreibung...</translation>
    </message>
    <message>
        <source>&amp;Album Description...</source>
        <translation>&amp;Albumbeschreibung...</translation>
    </message>
    <message>
        <source>Previous Album</source>
        <translation>Vorheriges Album</translation>
    </message>
    <message>
        <source>&amp;Previous Album</source>
        <translation>&amp;Vorheriges Album</translation>
    </message>
    <message>
        <source>Next Album</source>
        <translation>Nächstes Album</translation>
    </message>
    <message>
        <source>&amp;Next Album</source>
        <translation>&amp;Nächstes Album</translation>
    </message>
    <message>
        <source>Status Bar</source>
        <translation>Statusleiste</translation>
    </message>
    <message>
        <source>Stat&amp;us Bar</source>
        <translation>Status&amp;leiste</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>Werkzeugleiste</translation>
    </message>
    <message>
        <source>T&amp;oolbar</source>
        <translation>&amp;Werkzeugleiste</translation>
    </message>
    <message>
        <source>Help Contents</source>
        <translation>Hilfethemen</translation>
    </message>
    <message>
        <source>&amp;Help Contents</source>
        <translation>&amp;Hilfethemen</translation>
    </message>
    <message>
        <source>Product Home Page</source>
        <translation>Produkt-Homepage</translation>
    </message>
    <message>
        <source>&amp;Product Home Page</source>
        <translation>&amp;Produkt-Homepage</translation>
    </message>
    <message>
        <source>Company Home Page</source>
        <translation>Firmen-Homepage</translation>
    </message>
    <message>
        <source>&amp;Company Home Page</source>
        <translation>&amp;Firmen-Homepage</translation>
    </message>
    <message>
        <source>Contact Support...</source>
        <translation>Support kontaktieren...</translation>
    </message>
    <message>
        <source>C&amp;ontact Support...</source>
        <translation>&amp;Support kontaktieren...</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>Über...</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>Ü&amp;ber...</translation>
    </message>
    <message>
        <source>Lighten</source>
        <translation>Aufhellen</translation>
    </message>
    <message>
        <source>&amp;Lighten</source>
        <translation>&amp;Aufhellen</translation>
    </message>
    <message>
        <source>Darken</source>
        <translation>Abdunkeln</translation>
    </message>
    <message>
        <source>&amp;Darken</source>
        <translation>Ab&amp;dunkeln</translation>
    </message>
    <message>
        <source>More Contrast</source>
        <translation>Mehr Kontrast</translation>
    </message>
    <message>
        <source>&amp;More Contrast</source>
        <translation>&amp;Mehr Kontrast</translation>
    </message>
    <message>
        <source>Less Contrast</source>
        <translation>Weniger Kontrast</translation>
    </message>
    <message>
        <source>L&amp;ess Contrast</source>
        <translation>&amp;Weniger Kontrast</translation>
    </message>
    <message>
        <source>Soften</source>
        <translation>Weichzeichnen</translation>
    </message>
    <message>
        <source>&amp;Soften</source>
        <translation>Weich&amp;zeichnen</translation>
    </message>
    <message>
        <source>Sharpen</source>
        <translation>Schärfen</translation>
    </message>
    <message>
        <source>S&amp;harpen</source>
        <translation>&amp;Schärfen</translation>
    </message>
    <message>
        <source>Blur</source>
        <translation>Verwischen</translation>
    </message>
    <message>
        <source>&amp;Blur</source>
        <translation>&amp;Verwischen</translation>
    </message>
    <message>
        <source>Gray Scale</source>
        <translation>Graustufen</translation>
    </message>
    <message>
        <source>&amp;Gray Scale</source>
        <translation>&amp;Graustufen</translation>
    </message>
    <message>
        <source>Auto Levels</source>
        <translation>Tonwerte automatisch</translation>
    </message>
    <message>
        <source>&amp;Auto Levels</source>
        <translation>Tonwerte a&amp;utomatisch</translation>
    </message>
    <message>
        <source>Resize and Rotate...</source>
        <translation>Größe ändern und drehen...</translation>
    </message>
    <message>
        <source>&amp;Resize and Rotate...</source>
        <translation>Größe ändern und d&amp;rehen...</translation>
    </message>
    <message>
        <source>Capture Screen or Window...</source>
        <translation>Bildschirm oder Fenster aufnehmen...</translation>
    </message>
    <message>
        <source>&amp;Capture Screen or Window...</source>
        <translation>&amp;Bildschirm oder Fenster aufnehmen...</translation>
    </message>
    <message>
        <source>Get from Scanner or Camera...</source>
        <translation>Von Scanner oder Kamera holen...</translation>
    </message>
    <message>
        <source>&amp;Get from Scanner or Camera...</source>
        <translation>Von &amp;Scanner oder Kamera holen...</translation>
    </message>
    <message>
        <source>Find Picture</source>
        <translation>Bild finden</translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>Einstellungen...</translation>
    </message>
    <message>
        <source>S&amp;ettings...</source>
        <translation>&amp;Einstellungen...</translation>
    </message>
    <message>
        <source>Small (32x32)</source>
        <translation>Klein (32x32)</translation>
    </message>
    <message>
        <source>&amp;Small (32x32)</source>
        <translation>&amp;Klein (32x32)</translation>
    </message>
    <message>
        <source>Medium (64x64)</source>
        <translation>Mittel (64x64)</translation>
    </message>
    <message>
        <source>&amp;Medium (64x64)</source>
        <translation>&amp;Mittel (64x64)</translation>
    </message>
    <message>
        <source>Large (128x128)</source>
        <translation>Groß (128x128)</translation>
    </message>
    <message>
        <source>&amp;Large (128x128)</source>
        <translation>&amp;Groß (128x128)</translation>
    </message>
    <message>
        <source>By Date</source>
        <translation>Nach Datum</translation>
    </message>
    <message>
        <source>&amp;By Date</source>
        <translation>Nach &amp;Datum</translation>
    </message>
    <message>
        <source>By Name</source>
        <translation>Nach Name</translation>
    </message>
    <message>
        <source>B&amp;y Name</source>
        <translation>Nach &amp;Name</translation>
    </message>
    <message>
        <source>By Size</source>
        <translation>Nach Größe</translation>
    </message>
    <message>
        <source>By &amp;Size</source>
        <translation>Nach &amp;Größe</translation>
    </message>
    <message>
        <source>Create Album From Search...</source>
        <translation>Album aus der Suche erstellen...</translation>
    </message>
    <message>
        <source>Clear Search Results</source>
        <translation>Suchergebnisse löschen</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>A&amp;ktualisieren</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Image</source>
        <translation>B&amp;ild</translation>
    </message>
    <message>
        <source>&amp;Filters</source>
        <translation>&amp;Filter</translation>
    </message>
    <message>
        <source>&amp;Album</source>
        <translation>&amp;Album</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>A&amp;nsicht</translation>
    </message>
    <message>
        <source>&amp;Sort Pictures</source>
        <translation>Bilder so&amp;rtieren</translation>
    </message>
    <message>
        <source>&amp;Thumb Size</source>
        <translation>&amp;Größe der Miniaturansichten</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
</context>
<context>
    <name>quillo::TPictureList</name>
    <message>
        <source>This will move the file &quot;%1&quot; to the Trash. Continue?</source>
        <translation>Die Datei &quot;%1&quot; wird in den Papierkorb verschoben. Fortfahren?</translation>
    </message>
    <message>
        <source>This will remove the file &quot;%1&quot;. Continue?</source>
        <translation>Die Datei &quot;%1&quot; wird entfernt. Fortfahren?</translation>
    </message>
    <message>
        <source>Error deleting &quot;%1&quot;.</source>
        <translation>Fehler beim Löschen von &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>This will move %1 selected files to the Trash. Continue?</source>
        <translation>%1 ausgewählte Dateien werden in den Papierkorb verschoben. Fortfahren?</translation>
    </message>
    <message>
        <source>This will remove %1 selected files. Continue?</source>
        <translation>%1 ausgewählte Dateien werden entfernt. Fortfahren?</translation>
    </message>
    <message>
        <source>Removing pictures...</source>
        <translation>Bilder werden entfernt...</translation>
    </message>
    <message>
        <source>Removing &quot;%1&quot;</source>
        <translation>&quot;%1&quot; wird entfernt</translation>
    </message>
    <message>
        <source>%1 of %2 files could not be deleted. Error deleting &quot;%3&quot;. %4</source>
        <translation>%1 von %2 Dateien konnten nicht gelöscht werden. Fehler beim Löschen von &quot;%3&quot;. %4</translation>
    </message>
</context>
<context>
    <name>quillo::TWizardPageCD</name>
    <message>
        <source>Specify your Album CD burning settings.</source>
        <translation>Legen Sie die Einstellungen zum Brennen Ihrer Album-CD fest.</translation>
    </message>
    <message>
        <source>CD Burning Settings</source>
        <translation>Brenneinstellungen</translation>
    </message>
    <message>
        <source>Create auto run file (recommended)</source>
        <translation>Autostart-Datei anlegen (empfohlen)</translation>
    </message>
    <message>
        <source>Select CD burning device:</source>
        <translation>CD-Brenner wählen:</translation>
    </message>
    <message>
        <source>Specify the Album CD label:</source>
        <translation>Bezeichnung der Album-CD:</translation>
    </message>
    <message>
        <source>Note: before clicking Next and proceeding to CD burning make sure you have a recordable CD which is empty or has enough space for the album.</source>
        <translation>Hinweis: Bevor Sie auf Weiter klicken und die CD brennen, vergewissern Sie sich, dass eine beschreibbare CD eingelegt ist, die leer ist oder genug Platz für das Album hat.</translation>
    </message>
</context>
<context>
    <name>quillo::TWizardPageEmail</name>
    <message>
        <source>Specify e-mail address(es) of the Album e-mail recipients.</source>
        <translation>Geben Sie die E-Mail-Adresse(n) der Empfänger des Albums an.</translation>
    </message>
    <message>
        <source>E-Mail Settings</source>
        <translation>E-Mail-Einstellungen</translation>
    </message>
    <message>
        <source>Recipient Address(es):</source>
        <translation>Empfängeradresse(n):</translation>
    </message>
    <message>
        <source>E-Mail Subject:</source>
        <translation>Betreff der E-Mail:</translation>
    </message>
    <message>
        <source>E-Mail Text:</source>
        <translation>Text der E-Mail:</translation>
    </message>
    <message>
        <source>Use default E-Mail program</source>
        <translation>Standard-E-Mail-Programm verwenden</translation>
    </message>
    <message>
        <source>Send E-Mail using external SMTP server</source>
        <translation>E-Mail über einen externen SMTP-Server senden</translation>
    </message>
    <message>
        <source>Change E-Mail Settings...</source>
        <translation>E-Mail-Einstellungen ändern...</translation>
    </message>
    <message>
        <source>Select which way you want to use to send the e-mail:</source>
        <translation>Wählen Sie, wie die E-Mail gesendet werden soll:</translation>
    </message>
</context>
<context>
    <name>quillo::TWizardPageFolder</name>
    <message>
        <source>Specify the directory where the album will be created:</source>
        <translation>Geben Sie den Ordner an, in dem das Album angelegt wird:</translation>
    </message>
    <message>
        <source>Album Folder</source>
        <translation>Albumordner</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>Your album will be created in:</source>
        <translation>Ihr Album wird angelegt in:</translation>
    </message>
    <message>
        <source>Note: if you have a large number of pictures in your album, select the folder on the drive, which is large enough to hold all of your album photos. In most cases the folder suggested by the Wizard is the best choice.</source>
        <translation>Hinweis: Wenn Ihr Album viele Bilder enthält, wählen Sie einen Ordner auf einem Laufwerk, das groß genug für alle Fotos des Albums ist. Meist ist der vom Assistenten vorgeschlagene Ordner die beste Wahl.</translation>
    </message>
    <message>
        <source>Click Next to create the album, click Cancel to cancel album creation and close this wizard window.</source>
        <translation>Klicken Sie auf Weiter, um das Album anzulegen, oder auf Abbrechen, um das Anlegen abzubrechen und den Assistenten zu schließen.</translation>
    </message>
</context>
<context>
    <name>quillo::TWizardPageOptions</name>
    <message>
        <source>Specify additional options for the album:</source>
        <translation>Legen Sie weitere Optionen für das Album fest:</translation>
    </message>
    <message>
        <source>General Options</source>
        <translation>Allgemeine Optionen</translation>
    </message>
    <message>
        <source>Album Title:</source>
        <translation>Titel des Albums:</translation>
    </message>
    <message>
        <source>Album Description:</source>
        <translation>Beschreibung des Albums:</translation>
    </message>
    <message>
        <source>Link to the home page:</source>
        <translation>Link zur Homepage:</translation>
    </message>
    <message>
        <source>Signature on the pages of the album:</source>
        <translation>Signatur auf den Seiten des Albums:</translation>
    </message>
    <message>
        <source>Photo Options</source>
        <translation>Fotooptionen</translation>
    </message>
    <message>
        <source>Resize photos to:</source>
        <translation>Fotos verkleinern auf:</translation>
    </message>
    <message>
        <source>640 x 480 pixels</source>
        <translation>640 x 480 Pixel</translation>
    </message>
    <message>
        <source>800 x 600 pixels</source>
        <translation>800 x 600 Pixel</translation>
    </message>
    <message>
        <source>1024 x 768 pixels</source>
        <translation>1024 x 768 Pixel</translation>
    </message>
    <message>
        <source>1280 x 720 pixels</source>
        <translation>1280 x 720 Pixel</translation>
    </message>
    <message>
        <source>Keep proportions</source>
        <translation>Seitenverhältnis beibehalten</translation>
    </message>
    <message>
        <source>Change the photo size only if its original size exceeds the specified size</source>
        <translation>Fotogröße nur ändern, wenn die Originalgröße die angegebene Größe übersteigt</translation>
    </message>
    <message>
        <source>Keep the location in published pictures</source>
        <translation>Aufnahmeort in veröffentlichten Bildern behalten</translation>
    </message>
</context>
<context>
    <name>quillo::TWizardPageProgress</name>
    <message>
        <source>Creating album</source>
        <translation>Album wird angelegt</translation>
    </message>
    <message>
        <source>No action</source>
        <translation>Keine Aktion</translation>
    </message>
    <message>
        <source>File(s) processed:</source>
        <translation>Verarbeitete Datei(en):</translation>
    </message>
    <message>
        <source>No files</source>
        <translation>Keine Dateien</translation>
    </message>
    <message>
        <source>Current action:</source>
        <translation>Aktuelle Aktion:</translation>
    </message>
    <message>
        <source>Open the album folder</source>
        <translation>Albumordner öffnen</translation>
    </message>
    <message>
        <source>Learn how to create your own album</source>
        <translation>Erfahren Sie, wie Sie Ihr eigenes Album gestalten</translation>
    </message>
    <message>
        <source>Download extra album templates</source>
        <translation>Weitere Albumvorlagen herunterladen</translation>
    </message>
    <message>
        <source>View Web Album after closing this Wizard</source>
        <translation>Webalbum nach dem Schließen des Assistenten anzeigen</translation>
    </message>
    <message>
        <source>Now you are ready to:</source>
        <translation>Jetzt können Sie:</translation>
    </message>
</context>
<context>
    <name>quillo::TWizardPageTemplate</name>
    <message>
        <source>Select one of the templates and see how it looks on the right:</source>
        <translation>Wählen Sie eine Vorlage und sehen Sie rechts, wie sie aussieht:</translation>
    </message>
    <message>
        <source>Templates</source>
        <translation>Vorlagen</translation>
    </message>
    <message>
        <source>Album Preview</source>
        <translation>Albumvorschau</translation>
    </message>
    <message>
        <source>Developer</source>
        <translation>Entwickler</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
</context>
<context>
    <name>quillo::TWizardPageWelcome</name>
    <message>
        <source>Welcome to Web Album Wizard.</source>
        <translation>Willkommen beim Webalbum-Assistenten.</translation>
    </message>
    <message>
        <source>Click Next to continue or Cancel to close the wizard. </source>
        <translation>Klicken Sie auf Weiter, um fortzufahren, oder auf Abbrechen, um den Assistenten zu schließen. </translation>
    </message>
</context>
<context>
    <name>quillo::TfrmAbout</name>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Copyright © 2026-2027 %1.

This program is free software under the GNU General Public License, version 3 or later, and comes with no warranty. The licence is in /usr/share/doc/quillo or in the file LICENSE of the sources.</source>
        <translation>Copyright © 2026-2027 %1.

Dieses Programm ist freie Software unter der GNU General Public License, Version 3 oder später, und kommt ohne jede Gewährleistung. Die Lizenz finden Sie in /usr/share/doc/quillo oder in der Datei LICENSE der Quelltexte.</translation>
    </message>
    <message>
        <source>Click to see other products</source>
        <translation>Klicken Sie hier für weitere Produkte</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>Version: %1</translation>
    </message>
</context>
<context>
    <name>quillo::TfrmAdjust</name>
    <message>
        <source>Adjustments</source>
        <translation>Anpassungen</translation>
    </message>
    <message>
        <source>&amp;Brightness:</source>
        <translation>&amp;Helligkeit:</translation>
    </message>
    <message>
        <source>&amp;Contrast:</source>
        <translation>&amp;Kontrast:</translation>
    </message>
    <message>
        <source>&amp;Saturation:</source>
        <translation>&amp;Sättigung:</translation>
    </message>
    <message>
        <source>&amp;Gamma (x 100):</source>
        <translation>&amp;Gamma (x 100):</translation>
    </message>
    <message>
        <source>&amp;Reset</source>
        <translation>&amp;Zurücksetzen</translation>
    </message>
</context>
<context>
    <name>quillo::TfrmAlbumImageProperties</name>
    <message>
        <source>Album Image Properties</source>
        <translation>Eigenschaften des Albumbilds</translation>
    </message>
    <message>
        <source>Previous picture</source>
        <translation>Vorheriges Bild</translation>
    </message>
    <message>
        <source>Next picture</source>
        <translation>Nächstes Bild</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>&amp;Place (Country/City):</source>
        <translation>&amp;Ort (Land/Stadt):</translation>
    </message>
    <message>
        <source>&amp;Date:</source>
        <translation>&amp;Datum:</translation>
    </message>
    <message>
        <source>&amp;Keywords:</source>
        <translation>&amp;Stichwörter:</translation>
    </message>
    <message>
        <source>D&amp;escription:</source>
        <translation>&amp;Beschreibung:</translation>
    </message>
    <message>
        <source>Added: %1</source>
        <translation>Hinzugefügt: %1</translation>
    </message>
</context>
<context>
    <name>quillo::TfrmAlbumProperties</name>
    <message>
        <source>Photo Album Properties</source>
        <translation>Eigenschaften des Fotoalbums</translation>
    </message>
    <message>
        <source>&amp;Title:</source>
        <translation>&amp;Titel:</translation>
    </message>
    <message>
        <source>&amp;Description:</source>
        <translation>&amp;Beschreibung:</translation>
    </message>
    <message>
        <source>&amp;Keywords:</source>
        <translation>&amp;Stichwörter:</translation>
    </message>
    <message>
        <source>Album T&amp;ype:</source>
        <translation>A&amp;lbumtyp:</translation>
    </message>
    <message>
        <source>Created: %1</source>
        <translation>Angelegt: %1</translation>
    </message>
    <message>
        <source>%1 (%2 photos)</source>
        <translation>%1 (%2 Fotos)</translation>
    </message>
</context>
<context>
    <name>quillo::TfrmAlbumViewer</name>
    <message>
        <source>no album</source>
        <translation>kein Album</translation>
    </message>
    <message>
        <source>Show the description</source>
        <translation>Beschreibung anzeigen</translation>
    </message>
    <message>
        <source>Hide the description</source>
        <translation>Beschreibung ausblenden</translation>
    </message>
    <message>
        <source>no description</source>
        <translation>keine Beschreibung</translation>
    </message>
    <message>
        <source>%1 (%2 photos, %3)</source>
        <translation>%1 (%2 Fotos, %3)</translation>
    </message>
</context>
<context>
    <name>quillo::TfrmCaptureScreen</name>
    <message>
        <source>Click here to capture only a foreground window</source>
        <translation>Hier klicken, um nur ein Fenster im Vordergrund aufzunehmen</translation>
    </message>
    <message>
        <source>Would you like to hide the main window while capturing?</source>
        <translation>Möchten Sie das Hauptfenster während der Aufnahme ausblenden?</translation>
    </message>
    <message>
        <source>Capture Screen/Window</source>
        <translation>Bildschirm/Fenster aufnehmen</translation>
    </message>
    <message>
        <source>Use this window to capture screen and window images</source>
        <translation>Mit diesem Fenster nehmen Sie Bilder des Bildschirms und von Fenstern auf</translation>
    </message>
    <message>
        <source>Click here to capture whole screen</source>
        <translation>Hier klicken, um den ganzen Bildschirm aufzunehmen</translation>
    </message>
    <message>
        <source>No images captured so far...</source>
        <translation>Bisher keine Bilder aufgenommen...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Click here to capture &quot;%1&quot;.</source>
        <translation>Hier klicken, um &quot;%1&quot; aufzunehmen.</translation>
    </message>
    <message>
        <source>Cannot write the file &quot;%1&quot;.</source>
        <translation>Die Datei &quot;%1&quot; kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Cannot copy the picture into the album &quot;%1&quot;.</source>
        <translation>Das Bild kann nicht in das Album &quot;%1&quot; kopiert werden.</translation>
    </message>
    <message>
        <source>Captured %1 image(s).</source>
        <translation>%1 Bild(er) aufgenommen.</translation>
    </message>
</context>
<context>
    <name>quillo::TfrmImageViewer</name>
    <message>
        <source>Adjustments...</source>
        <translation>Anpassungen...</translation>
    </message>
    <message>
        <source>Picture Information</source>
        <translation>Bildinformationen</translation>
    </message>
    <message>
        <source>Adjustments</source>
        <translation>Anpassungen</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>Zuschneiden</translation>
    </message>
    <message>
        <source>Red-Eye Reduction</source>
        <translation>Rote-Augen-Korrektur</translation>
    </message>
    <message>
        <source>Aspect: </source>
        <translation>Seitenverhältnis: </translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Hochformat</translation>
    </message>
    <message>
        <source>Swap landscape and portrait</source>
        <translation>Quer- und Hochformat tauschen</translation>
    </message>
    <message>
        <source>Drag a box around each red eye. </source>
        <translation>Ziehen Sie einen Rahmen um jedes rote Auge. </translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>Crop to the rectangle (Enter)</source>
        <translation>Auf das Rechteck zuschneiden (Eingabe)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Leave the tool (Esc)</source>
        <translation>Werkzeug verlassen (Esc)</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>The crop can be saved without loss when its left and top edges lie on the picture&apos;s %1 x %2 pixel blocks. Widen it to %3 x %4 pixels?</source>
        <translation>Der Zuschnitt lässt sich verlustfrei speichern, wenn seine linke und obere Kante auf den Blöcken des Bildes von %1 x %2 Pixeln liegen. Auf %3 x %4 Pixel erweitern?</translation>
    </message>
    <message>
        <source>Best Fit</source>
        <translation>Einpassen</translation>
    </message>
    <message>
        <source>Actual Size</source>
        <translation>Originalgröße</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Rotate Clockwise</source>
        <translation>Im Uhrzeigersinn drehen</translation>
    </message>
    <message>
        <source>Rotate Counterclockwise</source>
        <translation>Gegen den Uhrzeigersinn drehen</translation>
    </message>
    <message>
        <source>Flip Vertical</source>
        <translation>Vertikal spiegeln</translation>
    </message>
    <message>
        <source>Flip Horizontal</source>
        <translation>Horizontal spiegeln</translation>
    </message>
    <message>
        <source>Delete Image</source>
        <translation>Bild löschen</translation>
    </message>
    <message>
        <source>Copy To</source>
        <translation>Kopieren nach</translation>
    </message>
    <message>
        <source>Close and Edit</source>
        <translation>Schließen und bearbeiten</translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation>In die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Lighten</source>
        <translation>Aufhellen</translation>
    </message>
    <message>
        <source>Darken</source>
        <translation>Abdunkeln</translation>
    </message>
    <message>
        <source>More Contrast</source>
        <translation>Mehr Kontrast</translation>
    </message>
    <message>
        <source>Less Contrast</source>
        <translation>Weniger Kontrast</translation>
    </message>
    <message>
        <source>Soften</source>
        <translation>Weichzeichnen</translation>
    </message>
    <message>
        <source>Sharpen</source>
        <translation>Schärfen</translation>
    </message>
    <message>
        <source>Blur</source>
        <translation>Verwischen</translation>
    </message>
    <message>
        <source>Gray Scale</source>
        <translation>Graustufen</translation>
    </message>
    <message>
        <source>Auto Levels</source>
        <translation>Tonwerte automatisch</translation>
    </message>
    <message>
        <source>Resize and Rotate...</source>
        <translation>Größe ändern und drehen...</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Previous picture (Page Up)</source>
        <translation>Vorheriges Bild (Bild auf)</translation>
    </message>
    <message>
        <source>Next picture (Page Down)</source>
        <translation>Nächstes Bild (Bild ab)</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Image &quot;%1&quot; was changed. Would you like to save changes?</source>
        <translation>Das Bild &quot;%1&quot; wurde geändert. Möchten Sie die Änderungen speichern?</translation>
    </message>
    <message>
        <source>Undo &quot;%1&quot;</source>
        <translation>&quot;%1&quot; rückgängig machen</translation>
    </message>
    <message>
        <source>Redo &quot;%1&quot;</source>
        <translation>&quot;%1&quot; wiederholen</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; already exists. Overwrite?</source>
        <translation>Die Datei &quot;%1&quot; existiert bereits. Überschreiben?</translation>
    </message>
    <message>
        <source>Error saving the file.</source>
        <translation>Fehler beim Speichern der Datei.</translation>
    </message>
    <message>
        <source>Filters</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Resize</source>
        <translation>Größe ändern</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Drehen</translation>
    </message>
</context>
<context>
    <name>quillo::TfrmMain</name>
    <message>
        <source>My Albums</source>
        <translation>Meine Alben</translation>
    </message>
    <message>
        <source>Select a Folder</source>
        <translation>Ordner auswählen</translation>
    </message>
    <message>
        <source>File name or *.jpg</source>
        <translation>Dateiname oder *.jpg</translation>
    </message>
    <message>
        <source>Search the selected folder and its subfolders for pictures whose names begin with this text</source>
        <translation>Den ausgewählten Ordner und seine Unterordner nach Bildern durchsuchen, deren Namen mit diesem Text beginnen</translation>
    </message>
    <message>
        <source>Go...</source>
        <translation>Los...</translation>
    </message>
    <message>
        <source>Album Search</source>
        <translation>Albumsuche</translation>
    </message>
    <message>
        <source>Close Search</source>
        <translation>Suche schließen</translation>
    </message>
    <message>
        <source>Click to start New Search</source>
        <translation>Klicken Sie hier für eine neue Suche</translation>
    </message>
    <message>
        <source>Album Viewer</source>
        <translation>Albumansicht</translation>
    </message>
    <message>
        <source>Close Folder View</source>
        <translation>Ordneransicht schließen</translation>
    </message>
    <message>
        <source>Images in Selected Folder</source>
        <translation>Bilder im ausgewählten Ordner</translation>
    </message>
    <message>
        <source>Add images to the album by dragging them to the album viewer.</source>
        <translation>Fügen Sie dem Album Bilder hinzu, indem Sie sie in die Albumansicht ziehen.</translation>
    </message>
    <message>
        <source>Create Album from this Folder</source>
        <translation>Album aus diesem Ordner erstellen</translation>
    </message>
    <message>
        <source>Selected Album: %1</source>
        <translation>Ausgewähltes Album: %1</translation>
    </message>
    <message>
        <source>No album is selected</source>
        <translation>Kein Album ausgewählt</translation>
    </message>
    <message>
        <source>Selected album &quot;%1&quot; with %2 pictures</source>
        <translation>Ausgewähltes Album &quot;%1&quot; mit %2 Bildern</translation>
    </message>
    <message>
        <source>Sorting albums...</source>
        <translation>Alben werden sortiert...</translation>
    </message>
    <message>
        <source>Import Photo Album</source>
        <translation>Fotoalbum importieren</translation>
    </message>
    <message>
        <source>Compressed Album Files (*.alb);;All Files (*.*)</source>
        <translation>Komprimierte Albumdateien (*.alb);;Alle Dateien (*.*)</translation>
    </message>
    <message>
        <source>Export Photo Album</source>
        <translation>Fotoalbum exportieren</translation>
    </message>
    <message>
        <source>Compressed Album File (*.alb)</source>
        <translation>Komprimierte Albumdatei (*.alb)</translation>
    </message>
    <message>
        <source>Cannot find the help file &quot;%1&quot;.</source>
        <translation>Die Hilfedatei &quot;%1&quot; wurde nicht gefunden.</translation>
    </message>
</context>
<context>
    <name>quillo::TfrmNewAlbumWizard</name>
    <message>
        <source>Welcome to the New Photo Album Wizard</source>
        <translation>Willkommen beim Assistenten für neue Fotoalben</translation>
    </message>
    <message>
        <source>Specify the new album properties</source>
        <translation>Eigenschaften des neuen Albums festlegen</translation>
    </message>
    <message>
        <source>Select folder with photos. You may skip this step.</source>
        <translation>Ordner mit Fotos auswählen. Sie können diesen Schritt überspringen.</translation>
    </message>
    <message>
        <source>Ready to create the new photo album.</source>
        <translation>Bereit, das neue Fotoalbum anzulegen.</translation>
    </message>
    <message>
        <source>New Photo Album Wizard</source>
        <translation>Assistent für neue Fotoalben</translation>
    </message>
    <message>
        <source>&lt; Back</source>
        <translation>&lt; Zurück</translation>
    </message>
    <message>
        <source>Next &gt;</source>
        <translation>Weiter &gt;</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Welcome to the Album Creation Wizard. This wizard will help you create a new photo album. You can specify album name, type, description, keywords and even choose which photos you want to add to the album.</source>
        <translation>Willkommen beim Assistenten zum Anlegen von Alben. Dieser Assistent hilft Ihnen, ein neues Fotoalbum anzulegen. Sie können Name, Typ, Beschreibung und Stichwörter des Albums angeben und sogar wählen, welche Fotos Sie dem Album hinzufügen möchten.</translation>
    </message>
    <message>
        <source>Click Next to proceed, click Cancel to quit the wizard.</source>
        <translation>Klicken Sie auf Weiter, um fortzufahren, oder auf Abbrechen, um den Assistenten zu beenden.</translation>
    </message>
    <message>
        <source>Here you can specify album name, type, description and keywords for the new album.</source>
        <translation>Hier können Sie Name, Typ, Beschreibung und Stichwörter des neuen Albums angeben.</translation>
    </message>
    <message>
        <source>Album &amp;Name:</source>
        <translation>Album&amp;name:</translation>
    </message>
    <message>
        <source>&amp;Description:</source>
        <translation>&amp;Beschreibung:</translation>
    </message>
    <message>
        <source>&amp;Keywords:</source>
        <translation>&amp;Stichwörter:</translation>
    </message>
    <message>
        <source>Album &amp;Type:</source>
        <translation>Album&amp;typ:</translation>
    </message>
    <message>
        <source>Here you can select a folder which contains the pictures you would like to add to the newly created album. Check the &quot;Add pictures&quot; check box before selecting the folder with pictures.</source>
        <translation>Hier können Sie einen Ordner mit den Bildern auswählen, die Sie dem neuen Album hinzufügen möchten. Setzen Sie das Häkchen bei &quot;Bilder hinzufügen&quot;, bevor Sie den Ordner mit den Bildern auswählen.</translation>
    </message>
    <message>
        <source>&amp;Add pictures from selected folder</source>
        <translation>Bilder aus dem ausgewählten Ordner hinzu&amp;fügen</translation>
    </message>
    <message>
        <source>Folder Preview</source>
        <translation>Ordnervorschau</translation>
    </message>
    <message>
        <source>Congradulations! The new photo album is about to be created. If you want to change some of the album settings, please push the Back button. To create a new album, click Finish. To quit without creating the album, click Cancel.</source>
        <translation>Herzlichen Glückwunsch! Das neue Fotoalbum wird gleich angelegt. Wenn Sie Einstellungen des Albums ändern möchten, klicken Sie auf Zurück. Um das neue Album anzulegen, klicken Sie auf Fertigstellen. Um ohne Anlegen des Albums zu beenden, klicken Sie auf Abbrechen.</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Fertigstellen</translation>
    </message>
    <message>
        <source>Step %1. %2</source>
        <translation>Schritt %1. %2</translation>
    </message>
</context>
<context>
    <name>quillo::TfrmPrintPreview</name>
    <message>
        <source>Print Pictures</source>
        <translation>Bilder drucken</translation>
    </message>
    <message>
        <source>Select Layout</source>
        <translation>Layout wählen</translation>
    </message>
    <message>
        <source>One Picture per Page</source>
        <translation>Ein Bild pro Seite</translation>
    </message>
    <message>
        <source>3.5 x 5 Size Picture</source>
        <translation>Bild im Format 3,5 x 5</translation>
    </message>
    <message>
        <source>4 x 6 Size Pictures</source>
        <translation>Bilder im Format 4 x 6</translation>
    </message>
    <message>
        <source>5 x 7 Size Pictures</source>
        <translation>Bilder im Format 5 x 7</translation>
    </message>
    <message>
        <source>8 x 10 Size Pictures</source>
        <translation>Bilder im Format 8 x 10</translation>
    </message>
    <message>
        <source>Contact Sheet</source>
        <translation>Kontaktabzug</translation>
    </message>
    <message>
        <source>Resize Picture to Fit Frame</source>
        <translation>Bild an den Rahmen anpassen</translation>
    </message>
    <message>
        <source>Print Captions on Contact Sheet</source>
        <translation>Bildtitel auf dem Kontaktabzug drucken</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Vorherige Seite</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Nächste Seite</translation>
    </message>
    <message>
        <source>1 of 1</source>
        <translation>1 von 1</translation>
    </message>
    <message>
        <source>Page Setup...</source>
        <translation>Seite einrichten...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>%1 (reading %2%)</source>
        <translation>%1 (lese %2%)</translation>
    </message>
</context>
<context>
    <name>quillo::TfrmProgramList</name>
    <message>
        <source>Programs (*)</source>
        <translation>Programme (*)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Select the Program</source>
        <translation>Programm auswählen</translation>
    </message>
    <message>
        <source>Choose program you want to use</source>
        <translation>Wählen Sie das Programm, das Sie verwenden möchten</translation>
    </message>
    <message>
        <source> Programs </source>
        <translation> Programme </translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>quillo::TfrmProgress</name>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
</context>
<context>
    <name>quillo::TfrmQuickStart</name>
    <message>
        <source>What would you like to do?</source>
        <translation>Was möchten Sie tun?</translation>
    </message>
    <message>
        <source>View My Albums</source>
        <translation>Meine Alben anzeigen</translation>
    </message>
    <message>
        <source>Start a New Album</source>
        <translation>Neues Album beginnen</translation>
    </message>
    <message>
        <source>Display this screen on startup</source>
        <translation>Diesen Bildschirm beim Start anzeigen</translation>
    </message>
    <message>
        <source>Click to see other products</source>
        <translation>Klicken Sie hier für weitere Produkte</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
</context>
<context>
    <name>quillo::TfrmResizeRotate</name>
    <message>
        <source>Resize and Rotate</source>
        <translation>Größe ändern und drehen</translation>
    </message>
    <message>
        <source>Constrain proportions</source>
        <translation>Seitenverhältnis beibehalten</translation>
    </message>
    <message>
        <source>Flip horizontally</source>
        <translation>Horizontal spiegeln</translation>
    </message>
    <message>
        <source>Flip vertically</source>
        <translation>Vertikal spiegeln</translation>
    </message>
    <message>
        <source>Rotate by:</source>
        <translation>Drehen um:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Höhe:</translation>
    </message>
    <message>
        <source>You have specified wrong width value.</source>
        <translation>Sie haben eine falsche Breite angegeben.</translation>
    </message>
    <message>
        <source>You have specified wrong height value.</source>
        <translation>Sie haben eine falsche Höhe angegeben.</translation>
    </message>
    <message>
        <source>You have specified wrong angle value. It must be between 0 and 359.</source>
        <translation>Sie haben einen falschen Winkel angegeben. Er muss zwischen 0 und 359 liegen.</translation>
    </message>
</context>
<context>
    <name>quillo::TfrmScanProgress</name>
    <message>
        <source>Scanning</source>
        <translation>Scannen</translation>
    </message>
    <message>
        <source>Scanning from %1...</source>
        <translation>Scannen von %1...</translation>
    </message>
    <message>
        <source>the scanner</source>
        <translation>dem Scanner</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Cancelling...</source>
        <translation>Wird abgebrochen...</translation>
    </message>
</context>
<context>
    <name>quillo::TfrmSearchAlbums</name>
    <message>
        <source>Search Albums</source>
        <translation>Alben durchsuchen</translation>
    </message>
    <message>
        <source>Specify search criteria</source>
        <translation>Suchkriterien angeben</translation>
    </message>
    <message>
        <source>&amp;Title</source>
        <translation>&amp;Titel</translation>
    </message>
    <message>
        <source>&amp;Description</source>
        <translation>&amp;Beschreibung</translation>
    </message>
    <message>
        <source>&amp;Keywords</source>
        <translation>&amp;Stichwörter</translation>
    </message>
    <message>
        <source>&amp;Look for:</source>
        <translation>Suchen &amp;nach:</translation>
    </message>
</context>
<context>
    <name>quillo::TfrmSearchImages</name>
    <message>
        <source>1 day of</source>
        <translation>1 Tag von</translation>
    </message>
    <message>
        <source>2 days of</source>
        <translation>2 Tage von</translation>
    </message>
    <message>
        <source>3 days of</source>
        <translation>3 Tage von</translation>
    </message>
    <message>
        <source>1 week of</source>
        <translation>1 Woche von</translation>
    </message>
    <message>
        <source>2 weeks of</source>
        <translation>2 Wochen von</translation>
    </message>
    <message>
        <source>3 weeks of</source>
        <translation>3 Wochen von</translation>
    </message>
    <message>
        <source>1 month of</source>
        <translation>1 Monat von</translation>
    </message>
    <message>
        <source>2 months of</source>
        <translation>2 Monate von</translation>
    </message>
    <message>
        <source>3 months of</source>
        <translation>3 Monate von</translation>
    </message>
    <message>
        <source>4 months of</source>
        <translation>4 Monate von</translation>
    </message>
    <message>
        <source>5 months of</source>
        <translation>5 Monate von</translation>
    </message>
    <message>
        <source>6 months of</source>
        <translation>6 Monate von</translation>
    </message>
    <message>
        <source>Image Search</source>
        <translation>Bildersuche</translation>
    </message>
    <message>
        <source>Search in &amp;all albums</source>
        <translation>In &amp;allen Alben suchen</translation>
    </message>
    <message>
        <source>Search in s&amp;elected album</source>
        <translation>Im ausge&amp;wählten Album suchen</translation>
    </message>
    <message>
        <source>Search within the la&amp;test search results</source>
        <translation>In den le&amp;tzten Suchergebnissen suchen</translation>
    </message>
    <message>
        <source>&amp;Look for:</source>
        <translation>Such&amp;begriff:</translation>
    </message>
    <message>
        <source>&amp;Name</source>
        <translation>&amp;Name</translation>
    </message>
    <message>
        <source>&amp;Place</source>
        <translation>&amp;Ort</translation>
    </message>
    <message>
        <source>&amp;Keywords</source>
        <translation>Sti&amp;chwörter</translation>
    </message>
    <message>
        <source>&amp;Description</source>
        <translation>B&amp;eschreibung</translation>
    </message>
    <message>
        <source>Search pictures which si&amp;ze is:</source>
        <translation>Bilder suchen, deren &amp;Größe ist:</translation>
    </message>
    <message>
        <source>less than</source>
        <translation>kleiner als</translation>
    </message>
    <message>
        <source>is equal to</source>
        <translation>gleich</translation>
    </message>
    <message>
        <source>greater than</source>
        <translation>größer als</translation>
    </message>
    <message>
        <source>Search pictures added &amp;within</source>
        <translation>Bilder suchen, &amp;hinzugefügt innerhalb</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a valid picture size. Enter the width and height in pixels, for example 640x480.</source>
        <translation>&quot;%1&quot; ist keine gültige Bildgröße. Geben Sie Breite und Höhe in Pixeln ein, zum Beispiel 640x480.</translation>
    </message>
    <message>
        <source>Found %1 pictures matching search criteria</source>
        <translation>%1 Bilder gefunden, die den Suchkriterien entsprechen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>quillo::TfrmSelectSource</name>
    <message>
        <source>No scanner found.</source>
        <translation>Kein Scanner gefunden.</translation>
    </message>
    <message>
        <source>Select Source</source>
        <translation>Quelle wählen</translation>
    </message>
    <message>
        <source>Looking for scanners...</source>
        <translation>Scanner werden gesucht...</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>&amp;Resolution:</source>
        <translation>&amp;Auflösung:</translation>
    </message>
    <message>
        <source>Colour &amp;mode:</source>
        <translation>&amp;Farbmodus:</translation>
    </message>
    <message>
        <source>Scan &amp;area</source>
        <translation>Scan&amp;bereich</translation>
    </message>
    <message>
        <source>Left:</source>
        <translation>Links:</translation>
    </message>
    <message>
        <source>Top:</source>
        <translation>Oben:</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Höhe:</translation>
    </message>
    <message>
        <source>&amp;Scan</source>
        <translation>&amp;Scannen</translation>
    </message>
    <message>
        <source>&amp;Scanners and cameras:</source>
        <translation>Sca&amp;nner und Kameras:</translation>
    </message>
    <message>
        <source>%1 dpi</source>
        <translation>%1 dpi</translation>
    </message>
    <message>
        <source> mm</source>
        <translation> mm</translation>
    </message>
</context>
<context>
    <name>quillo::TfrmSettings</name>
    <message>
        <source>Settings...</source>
        <translation>Einstellungen...</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>E-Mail</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Display Quick Start Page</source>
        <translation>Schnellstartseite anzeigen</translation>
    </message>
    <message>
        <source>Use the following program to edit pictures:</source>
        <translation>Folgendes Programm zum Bearbeiten von Bildern verwenden:</translation>
    </message>
    <message>
        <source>Small (32x32 pixels)</source>
        <translation>Klein (32x32 Pixel)</translation>
    </message>
    <message>
        <source>Medium (64x64 pixels)</source>
        <translation>Mittel (64x64 Pixel)</translation>
    </message>
    <message>
        <source>Large (128x128 pixels)</source>
        <translation>Groß (128x128 Pixel)</translation>
    </message>
    <message>
        <source>Eject CD-ROM after burning</source>
        <translation>CD-ROM nach dem Brennen auswerfen</translation>
    </message>
    <message>
        <source>Clear CD-Rom before burning</source>
        <translation>CD-ROM vor dem Brennen löschen</translation>
    </message>
    <message>
        <source>Fit pictures to window size in Image Viewer</source>
        <translation>Bilder in der Bildansicht an die Fenstergröße anpassen</translation>
    </message>
    <message>
        <source>Share thumbnails with other programs</source>
        <translation>Miniaturansichten mit anderen Programmen teilen</translation>
    </message>
    <message>
        <source>Keep the thumbnails in the desktop&apos;s thumbnail folder, where file managers and other picture programs find them, so that a folder seen once opens at once.</source>
        <translation>Die Miniaturansichten im Miniaturansichten-Ordner des Desktops ablegen, wo Dateimanager und andere Bildprogramme sie finden, sodass sich ein einmal angesehener Ordner sofort öffnet.</translation>
    </message>
    <message>
        <source>Thumb Size:</source>
        <translation>Größe der Miniaturansichten:</translation>
    </message>
    <message>
        <source>Use my current e-mail client program</source>
        <translation>Mein aktuelles E-Mail-Programm verwenden</translation>
    </message>
    <message>
        <source>I want to configure this program to send e-mail:</source>
        <translation>Ich möchte dieses Programm zum Senden von E-Mails einrichten:</translation>
    </message>
    <message>
        <source>If you are using web mail, like Yahoo mail to send your e-mail, select this option.</source>
        <translation>Wenn Sie Ihre E-Mails über Webmail wie Yahoo Mail senden, wählen Sie diese Option.</translation>
    </message>
    <message>
        <source>My server requires authentication</source>
        <translation>Mein Server erfordert eine Anmeldung</translation>
    </message>
    <message>
        <source>Secure password authentication</source>
        <translation>Sichere Kennwortauthentifizierung</translation>
    </message>
    <message>
        <source>Warning: without a secure connection, your user
name and password are sent unencrypted.</source>
        <translation>Warnung: Ohne sichere Verbindung werden Ihr Benutzername
und Ihr Kennwort unverschlüsselt gesendet.</translation>
    </message>
    <message>
        <source>the system&apos;s certificate authorities</source>
        <translation>die Zertifizierungsstellen des Systems</translation>
    </message>
    <message>
        <source>Test E-Mail...</source>
        <translation>Test-E-Mail...</translation>
    </message>
    <message>
        <source>Mail Server (smtp.example.com):</source>
        <translation>Mailserver (smtp.example.com):</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Your E-Mail Address (required):</source>
        <translation>Ihre E-Mail-Adresse (erforderlich):</translation>
    </message>
    <message>
        <source>User Name:</source>
        <translation>Benutzername:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Kennwort:</translation>
    </message>
    <message>
        <source>The desktop keyring cannot be reached, so the stored password cannot be shown. It is kept unless you type a new one.</source>
        <translation>Der Schlüsselbund des Desktops ist nicht erreichbar, daher kann das gespeicherte Kennwort nicht angezeigt werden. Es bleibt erhalten, solange Sie kein neues eingeben.</translation>
    </message>
    <message>
        <source>Certificate authority of a private server (optional):</source>
        <translation>Zertifizierungsstelle eines privaten Servers (optional):</translation>
    </message>
    <message>
        <source>Choose program you want to use to edit your album pictures.</source>
        <translation>Wählen Sie das Programm, mit dem Sie die Bilder Ihres Albums bearbeiten möchten.</translation>
    </message>
    <message>
        <source>Certificate authority of the mail server</source>
        <translation>Zertifizierungsstelle des Mailservers</translation>
    </message>
    <message>
        <source>Certificates (*.pem *.crt *.cer);;All Files (*)</source>
        <translation>Zertifikate (*.pem *.crt *.cer);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>You haven&apos;t specified Mail Server.</source>
        <translation>Sie haben keinen Mailserver angegeben.</translation>
    </message>
    <message>
        <source>You need to install WinSock2 before using this feature. Please refer program manual for more information.</source>
        <translation>Sie müssen WinSock2 installieren, bevor Sie diese Funktion verwenden. Weitere Informationen finden Sie im Handbuch des Programms.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; ist keine gültige ganze Zahl</translation>
    </message>
</context>
<context>
    <name>quillo::TfrmTestEmail</name>
    <message>
        <source>Test E-Mail</source>
        <translation>Test-E-Mail</translation>
    </message>
    <message>
        <source> Test E-Mail </source>
        <translation> Test-E-Mail </translation>
    </message>
    <message>
        <source>E-Mail Address:</source>
        <translation>E-Mail-Adresse:</translation>
    </message>
    <message>
        <source>Send Test E-Mail...</source>
        <translation>Test-E-Mail senden...</translation>
    </message>
    <message>
        <source>Connecting to server...</source>
        <translation>Verbindung zum Server wird hergestellt...</translation>
    </message>
    <message>
        <source>Sending message...</source>
        <translation>Nachricht wird gesendet...</translation>
    </message>
    <message>
        <source>Disconnecting...</source>
        <translation>Verbindung wird getrennt...</translation>
    </message>
    <message>
        <source>The test message has been sent. Please check your mail box.</source>
        <translation>Die Testnachricht wurde gesendet. Bitte sehen Sie in Ihrem Postfach nach.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>quillo::TfrmWebAlbumWizard</name>
    <message>
        <source>Disc image file (.iso)</source>
        <translation>Abbilddatei (.iso)</translation>
    </message>
    <message>
        <source>This Wizard will guide you through the album creation process. It will help you select the most appropriate options for your album. Note that none of your images will be changed while creating the album. </source>
        <translation>Dieser Assistent führt Sie durch das Anlegen des Albums. Er hilft Ihnen, die passenden Optionen für Ihr Album zu wählen. Keines Ihrer Bilder wird beim Anlegen des Albums verändert. </translation>
    </message>
    <message>
        <source>Hi! Here&apos;s my photo album. It was created by %1. In order to view it, you will need to do the following:</source>
        <translation>Hallo! Hier ist mein Fotoalbum. Es wurde mit %1 erstellt. Um es anzusehen, gehen Sie so vor:</translation>
    </message>
    <message>
        <source>1) Download the program at: </source>
        <translation>1) Laden Sie das Programm herunter unter: </translation>
    </message>
    <message>
        <source>2) Install it</source>
        <translation>2) Installieren Sie es</translation>
    </message>
    <message>
        <source>3) Save the attached album file to a disk</source>
        <translation>3) Speichern Sie die angehängte Albumdatei auf einem Datenträger</translation>
    </message>
    <message>
        <source>4) Run it, click File|Import Album... located the file and click Open</source>
        <translation>4) Starten Sie es, klicken Sie auf Datei|Album importieren..., wählen Sie die Datei und klicken Sie auf Öffnen</translation>
    </message>
    <message>
        <source>That&apos;s all! Hope you&apos;ll enjoy it!</source>
        <translation>Das ist alles! Viel Spaß damit!</translation>
    </message>
    <message>
        <source>Web Album Wizard</source>
        <translation>Webalbum-Assistent</translation>
    </message>
    <message>
        <source>&lt; Back</source>
        <translation>&lt; Zurück</translation>
    </message>
    <message>
        <source>Next &gt;</source>
        <translation>Weiter &gt;</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Welcome to Web Album Wizard.</source>
        <translation>Willkommen beim Webalbum-Assistenten.</translation>
    </message>
    <message>
        <source>All images will be copied to the web album folder.</source>
        <translation>Alle Bilder werden in den Ordner des Webalbums kopiert.</translation>
    </message>
    <message>
        <source>Creating new web album</source>
        <translation>Neues Webalbum anlegen</translation>
    </message>
    <message>
        <source>This wizard will help you create your web album</source>
        <translation>Dieser Assistent hilft Ihnen, Ihr Webalbum anzulegen</translation>
    </message>
    <message>
        <source>Burn Album Wizard</source>
        <translation>Assistent zum Brennen eines Albums</translation>
    </message>
    <message>
        <source>Welcome to Burning Album Wizard.</source>
        <translation>Willkommen beim Assistenten zum Brennen eines Albums.</translation>
    </message>
    <message>
        <source>Do not forget to insert the CD into your the CD-drive.</source>
        <translation>Vergessen Sie nicht, die CD in Ihr CD-Laufwerk einzulegen.</translation>
    </message>
    <message>
        <source>Creating and burning album</source>
        <translation>Album anlegen und brennen</translation>
    </message>
    <message>
        <source>This wizard will help you create and burn your album</source>
        <translation>Dieser Assistent hilft Ihnen, Ihr Album anzulegen und zu brennen</translation>
    </message>
    <message>
        <source>Setting up e-mail parameters</source>
        <translation>E-Mail-Einstellungen festlegen</translation>
    </message>
    <message>
        <source>Please specify the subject and the e-mail text</source>
        <translation>Bitte geben Sie den Betreff und den Text der E-Mail an</translation>
    </message>
    <message>
        <source>Take a look at my pictures!</source>
        <translation>Schau dir meine Bilder an!</translation>
    </message>
    <message>
        <source>Specify the Web Album folder:</source>
        <translation>Geben Sie den Ordner des Webalbums an:</translation>
    </message>
    <message>
        <source>The settings are not available in this version of the program.</source>
        <translation>Die Einstellungen sind in dieser Version des Programms nicht verfügbar.</translation>
    </message>
    <message>
        <source>Selecting a Template</source>
        <translation>Vorlage auswählen</translation>
    </message>
    <message>
        <source>Select which template should be used for your album</source>
        <translation>Wählen Sie die Vorlage für Ihr Album</translation>
    </message>
    <message>
        <source>No templates found. The Web Album Wizard will now be closed.</source>
        <translation>Keine Vorlagen gefunden. Der Webalbum-Assistent wird jetzt geschlossen.</translation>
    </message>
    <message>
        <source>Tune Up Your Album</source>
        <translation>Album anpassen</translation>
    </message>
    <message>
        <source>Specify how your album and the photos look</source>
        <translation>Legen Sie fest, wie Ihr Album und die Fotos aussehen</translation>
    </message>
    <message>
        <source>Select the Location of Your Album</source>
        <translation>Speicherort des Albums wählen</translation>
    </message>
    <message>
        <source>Specify where the wizard should place the newly created album</source>
        <translation>Geben Sie an, wo der Assistent das neue Album ablegen soll</translation>
    </message>
    <message>
        <source>Creating New Album</source>
        <translation>Neues Album anlegen</translation>
    </message>
    <message>
        <source>This wizard will help you create the new album</source>
        <translation>Dieser Assistent hilft Ihnen, das neue Album anzulegen</translation>
    </message>
    <message>
        <source>Specifying CD Burning Settings</source>
        <translation>Brenneinstellungen festlegen</translation>
    </message>
    <message>
        <source>Please, select among the CD burning settings below</source>
        <translation>Bitte wählen Sie unten die Einstellungen zum Brennen der CD</translation>
    </message>
    <message>
        <source>No CD recorder was found. Connect a CD recorder and try again.</source>
        <translation>Es wurde kein CD-Brenner gefunden. Schließen Sie einen CD-Brenner an und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Save the Disc Image</source>
        <translation>Abbild speichern</translation>
    </message>
    <message>
        <source>Disc images (*.iso)</source>
        <translation>Abbilder (*.iso)</translation>
    </message>
    <message>
        <source> Do you want to send it anyway?</source>
        <translation> Möchten Sie es trotzdem senden?</translation>
    </message>
    <message>
        <source>Creating Album</source>
        <translation>Album wird angelegt</translation>
    </message>
    <message>
        <source>Please wait while the wizard creates the new album</source>
        <translation>Bitte warten Sie, während der Assistent das neue Album anlegt</translation>
    </message>
    <message>
        <source>No template is selected.</source>
        <translation>Es ist keine Vorlage ausgewählt.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>The Web Album is successfully created</source>
        <translation>Das Webalbum wurde erfolgreich angelegt</translation>
    </message>
    <message>
        <source>Album is placed in: </source>
        <translation>Das Album liegt in: </translation>
    </message>
    <message>
        <source>Cannot delete file &quot;%1&quot;. %2</source>
        <translation>Die Datei &quot;%1&quot; kann nicht gelöscht werden. %2</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;. %2</source>
        <translation>Die Datei &quot;%1&quot; kann nicht geschrieben werden. %2</translation>
    </message>
    <message>
        <source>CD burning is not available in this version of the program. The album is in &quot;%1&quot;.</source>
        <translation>Das Brennen von CDs ist in dieser Version des Programms nicht verfügbar. Das Album liegt in &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The Album CD is successfully created.</source>
        <translation>Die Album-CD wurde erfolgreich erstellt.</translation>
    </message>
    <message>
        <source>Album is successfully copied to your CD.</source>
        <translation>Das Album wurde erfolgreich auf Ihre CD kopiert.</translation>
    </message>
    <message>
        <source>Sending e-mail is not available in this version of the program.</source>
        <translation>Das Senden von E-Mails ist in dieser Version des Programms nicht verfügbar.</translation>
    </message>
    <message>
        <source>The Album was successfully sent.</source>
        <translation>Das Album wurde erfolgreich gesendet.</translation>
    </message>
    <message>
        <source>Album is sent to: </source>
        <translation>Das Album wurde gesendet an: </translation>
    </message>
    <message>
        <source>The Album was handed to your e-mail program. Send the message from there.</source>
        <translation>Das Album wurde an Ihr E-Mail-Programm übergeben. Senden Sie die Nachricht von dort.</translation>
    </message>
    <message>
        <source>Addressed to: </source>
        <translation>Adressiert an: </translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Wird angehalten...</translation>
    </message>
    <message>
        <source>This will stop CD bruning process. If you have a CD-R, you will not be able to use this CD any more. Continue?</source>
        <translation>Damit wird das Brennen der CD abgebrochen. Eine CD-R ist danach nicht mehr verwendbar. Fortfahren?</translation>
    </message>
</context>
</TS>
