<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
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
</TS>
