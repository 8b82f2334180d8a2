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
    <name>Trash</name>
    <message>
        <source>Cannot delete &quot;%1&quot;. %2</source>
        <translation>&quot;%1&quot; kann nicht gelöscht werden. %2</translation>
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
</context>
</TS>
