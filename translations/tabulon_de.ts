<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Accessibility</name>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Current line</source>
        <translation>Aktuelle Zeile</translation>
    </message>
    <message>
        <source>Current line, scroll</source>
        <translation>Aktuelle Zeile, Bildlauf</translation>
    </message>
    <message>
        <source>Tape, scroll</source>
        <translation>Rechenstreifen, Bildlauf</translation>
    </message>
    <message>
        <source>Tape line %1</source>
        <translation>Rechenstreifen, Zeile %1</translation>
    </message>
    <message>
        <source>%1, scroll</source>
        <translation>%1, Bildlauf</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Lines %1 to %2 of %3</source>
        <translation>Zeilen %1 bis %2 von %3</translation>
    </message>
    <message>
        <source>Characters %1 to %2 of %3</source>
        <translation>Zeichen %1 bis %2 von %3</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>The data folder is not used: %1.</source>
        <translation>Der Datenordner wird nicht benutzt: %1.</translation>
    </message>
    <message>
        <source>Nothing is read from it or saved to it: the settings and the tape are not kept at the close (Save As still saves the tape). Give a folder that only you can write to with --data-dir.</source>
        <translation>Aus ihm wird nichts gelesen und nichts in ihm gespeichert: Die Einstellungen und der Rechenstreifen werden beim Schließen nicht aufbewahrt („Speichern unter“ speichert den Rechenstreifen weiterhin). Geben Sie mit --data-dir einen Ordner an, in den nur Sie schreiben können.</translation>
    </message>
    <message>
        <source>Files of an earlier version were left out:</source>
        <translation>Dateien einer früheren Version wurden ausgelassen:</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1: %2.</source>
        <translation>Die Einstellungen konnten nicht in %1 gespeichert werden: %2.</translation>
    </message>
    <message>
        <source>the program&apos;s path cannot be written in an entry</source>
        <translation>der Pfad des Programms lässt sich nicht in einen Eintrag schreiben</translation>
    </message>
    <message>
        <source>the folder %1 cannot be made</source>
        <translation>der Ordner %1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>Autostart could not be switched on: %1.</source>
        <translation>Der Autostart konnte nicht eingeschaltet werden: %1.</translation>
    </message>
    <message>
        <source>Autostart could not be switched off: %1.</source>
        <translation>Der Autostart konnte nicht ausgeschaltet werden: %1.</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>Double click on number - transfer number in the current expression</source>
        <translation>Doppelklick auf eine Zahl - Zahl in den aktuellen Ausdruck übernehmen</translation>
    </message>
    <message>
        <source>Click right button on the expression - to transfer expression</source>
        <translation>Rechtsklick auf den Ausdruck - Ausdruck übernehmen</translation>
    </message>
    <message>
        <source>Click &lt;Insert&gt; for hide</source>
        <translation>&lt;Einfg&gt; drücken zum Ausblenden</translation>
    </message>
</context>
<context>
    <name>Keys</name>
    <message>
        <source>Scroll</source>
        <translation>Bildlauf</translation>
    </message>
    <message>
        <source>open bracket</source>
        <translation>Klammer auf</translation>
    </message>
    <message>
        <source>close bracket</source>
        <translation>Klammer zu</translation>
    </message>
    <message>
        <source>times</source>
        <translation>mal</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>Zeichen löschen</translation>
    </message>
    <message>
        <source>Delete last symbol</source>
        <translation>Letztes Zeichen löschen</translation>
    </message>
    <message>
        <source>point</source>
        <translation>Punkt</translation>
    </message>
    <message>
        <source>change sign</source>
        <translation>Vorzeichen wechseln</translation>
    </message>
    <message>
        <source>divided by</source>
        <translation>geteilt durch</translation>
    </message>
    <message>
        <source>reciprocal</source>
        <translation>Kehrwert</translation>
    </message>
    <message>
        <source>plus</source>
        <translation>plus</translation>
    </message>
    <message>
        <source>minus</source>
        <translation>minus</translation>
    </message>
    <message>
        <source>help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>square root</source>
        <translation>Quadratwurzel</translation>
    </message>
    <message>
        <source>clear</source>
        <translation>Zeile löschen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>equals and clear</source>
        <translation>gleich und löschen</translation>
    </message>
    <message>
        <source>Equal and clear</source>
        <translation>Gleich und löschen</translation>
    </message>
    <message>
        <source>equals</source>
        <translation>gleich</translation>
    </message>
    <message>
        <source>Equal</source>
        <translation>Gleich</translation>
    </message>
</context>
<context>
    <name>Menus</name>
    <message>
        <source>&amp;Gray</source>
        <translation>&amp;Grau</translation>
    </message>
    <message>
        <source>&amp;Standart (after restart)</source>
        <translation>&amp;Standard (nach Neustart)</translation>
    </message>
    <message>
        <source>&amp;Sea</source>
        <translation>&amp;Meer</translation>
    </message>
    <message>
        <source>&amp;Violet</source>
        <translation>&amp;Violett</translation>
    </message>
    <message>
        <source>&amp;Blue</source>
        <translation>&amp;Blau</translation>
    </message>
    <message>
        <source>&amp;Skin</source>
        <translation>S&amp;kin</translation>
    </message>
    <message>
        <source>&amp;Lightgreen</source>
        <translation>&amp;Hellgrün</translation>
    </message>
    <message>
        <source>&amp;Direct Font</source>
        <translation>&amp;Gerade Schrift</translation>
    </message>
    <message>
        <source>&amp;Italic Font</source>
        <translation>&amp;Kursive Schrift</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>&amp;Option</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>&amp;Save As</source>
        <translation>&amp;Speichern unter</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Drucken</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>Autostart</source>
        <translation>Autostart</translation>
    </message>
    <message>
        <source>Save with Exit</source>
        <translation>Beim Beenden speichern</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Interface</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>Always on &amp;Top</source>
        <translation>Immer im &amp;Vordergrund</translation>
    </message>
    <message>
        <source>&amp;Colour</source>
        <translation>&amp;Farbe</translation>
    </message>
    <message>
        <source>&amp;Exactness</source>
        <translation>&amp;Genauigkeit</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>Reopen the tape at start (with Save with Exit)</source>
        <translation>Rechenstreifen beim Start wieder öffnen (mit „Beim Beenden speichern“)</translation>
    </message>
    <message>
        <source>Keyboard minus subtracts</source>
        <translation>Tastatur-Minus subtrahiert</translation>
    </message>
    <message>
        <source>Always on Top (this desktop does not offer it)</source>
        <translation>Immer im Vordergrund (von diesem Desktop nicht angeboten)</translation>
    </message>
    <message>
        <source>Insert from Any Program...</source>
        <translation>Einfg aus jedem Programm...</translation>
    </message>
    <message>
        <source>Here Insert hides the window only while it has the focus: this desktop lets no program watch a key for itself.

To hide and show the window from any program, bind a key of the desktop to the command

%1

GNOME: Settings, Keyboard, View and Customise Shortcuts, Custom Shortcuts.
KDE Plasma: System Settings, Shortcuts, Add New, Command or Script.
sway: bindsym Insert exec %1</source>
        <translation>Hier blendet Einfg das Fenster nur aus, solange es den Fokus hat: Dieser Desktop lässt kein Programm selbst eine Taste beobachten.

Um das Fenster aus jedem Programm aus- und einzublenden, legen Sie im Desktop eine Taste auf den Befehl

%1

GNOME: Einstellungen, Tastatur, Tastenkombinationen anzeigen und anpassen, Eigene Tastenkombinationen.
KDE Plasma: Systemeinstellungen, Kurzbefehle, Neu hinzufügen, Befehl oder Skript.
sway: bindsym Insert exec %1</translation>
    </message>
    <message>
        <source>Hide and show the window</source>
        <translation>Fenster aus- und einblenden</translation>
    </message>
    <message>
        <source>Hide or show the calculator</source>
        <translation>Rechner aus- oder einblenden</translation>
    </message>
</context>
<context>
    <name>Reasons</name>
    <message>
        <source>Division by zero</source>
        <translation>Division durch null</translation>
    </message>
    <message>
        <source>Result too large</source>
        <translation>Ergebnis zu groß</translation>
    </message>
    <message>
        <source>No value for %1</source>
        <translation>Kein Wert für %1</translation>
    </message>
    <message>
        <source>A negative number to a fractional power</source>
        <translation>Negative Zahl hoch einem Bruch</translation>
    </message>
    <message>
        <source>Unknown operator: %1</source>
        <translation>Unbekannter Operator: %1</translation>
    </message>
    <message>
        <source>Unknown name: %1</source>
        <translation>Unbekannter Name: %1</translation>
    </message>
    <message>
        <source>Unknown function: %1</source>
        <translation>Unbekannte Funktion: %1</translation>
    </message>
    <message>
        <source>Missing operator before %1</source>
        <translation>Operator fehlt vor %1</translation>
    </message>
    <message>
        <source>Missing number after %1</source>
        <translation>Zahl fehlt nach %1</translation>
    </message>
    <message>
        <source>Missing number before %1</source>
        <translation>Zahl fehlt vor %1</translation>
    </message>
    <message>
        <source>Too many closing brackets</source>
        <translation>Zu viele schließende Klammern</translation>
    </message>
    <message>
        <source>A bracket is not closed</source>
        <translation>Eine Klammer ist nicht geschlossen</translation>
    </message>
    <message>
        <source>A bar | has no partner</source>
        <translation>Ein Strich | hat kein Gegenstück</translation>
    </message>
    <message>
        <source>A ; outside a function of two numbers</source>
        <translation>Ein ; außerhalb einer Funktion zweier Zahlen</translation>
    </message>
    <message>
        <source>Not a number: %1</source>
        <translation>Keine Zahl: %1</translation>
    </message>
    <message>
        <source>No commas in numbers: %1</source>
        <translation>Keine Kommas in Zahlen: %1</translation>
    </message>
    <message>
        <source>Too many names</source>
        <translation>Zu viele Namen</translation>
    </message>
    <message>
        <source>%1 at character %2</source>
        <translation>%1 bei Zeichen %2</translation>
    </message>
</context>
<context>
    <name>Tape</name>
    <message>
        <source>The tape could not be saved to %1: %2.</source>
        <translation>Der Rechenstreifen konnte nicht in %1 gespeichert werden: %2.</translation>
    </message>
    <message>
        <source>%1 is too large for a tape.</source>
        <translation>%1 ist zu groß für einen Rechenstreifen.</translation>
    </message>
    <message>
        <source>Close without saving</source>
        <translation>Schließen ohne Speichern</translation>
    </message>
    <message>
        <source>The printer could not be started: the tape was not printed.</source>
        <translation>Der Drucker konnte nicht gestartet werden: Der Rechenstreifen wurde nicht gedruckt.</translation>
    </message>
    <message>
        <source>The last session on this data folder ended without saving. Its tape is back on the window; closing the window saves it as before. Finished lines brought back: %1.</source>
        <translation>Die letzte Sitzung in diesem Datenordner endete ohne zu speichern. Ihr Rechenstreifen ist wieder im Fenster; beim Schließen des Fensters wird er wie gewohnt gespeichert. Zurückgeholte fertige Zeilen: %1.</translation>
    </message>
    <message>
        <source>This line&apos;s expression is longer than %1 characters: it was not taken.</source>
        <translation>Der Ausdruck dieser Zeile ist länger als %1 Zeichen: Er wurde nicht übernommen.</translation>
    </message>
    <message>
        <source>%1 could not be read: %2.</source>
        <translation>%1 konnte nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>%1 is a folder, not a tape file.</source>
        <translation>%1 ist ein Ordner, keine Rechenstreifen-Datei.</translation>
    </message>
    <message>
        <source>%1 is a named pipe, not a tape file.</source>
        <translation>%1 ist eine benannte Pipe, keine Rechenstreifen-Datei.</translation>
    </message>
    <message>
        <source>%1 is a socket, not a tape file.</source>
        <translation>%1 ist ein Socket, keine Rechenstreifen-Datei.</translation>
    </message>
    <message>
        <source>%1 is a device, not a tape file.</source>
        <translation>%1 ist ein Gerät, keine Rechenstreifen-Datei.</translation>
    </message>
    <message>
        <source>The file has %1 lines; the tape takes %2: the last %3 were left out.</source>
        <translation>Die Datei hat %1 Zeilen; der Rechenstreifen fasst %2: Die letzten %3 wurden ausgelassen.</translation>
    </message>
    <message>
        <source>The clipboard&apos;s text is longer than %1 characters: it was not pasted.</source>
        <translation>Der Text der Zwischenablage ist länger als %1 Zeichen: Er wurde nicht eingefügt.</translation>
    </message>
    <message>
        <source>Tabulon tape (*.tbn)</source>
        <translation>Tabulon-Rechenstreifen (*.tbn)</translation>
    </message>
    <message>
        <source>No printer: print the tape into a PDF file</source>
        <translation>Kein Drucker: den Rechenstreifen in eine PDF-Datei drucken</translation>
    </message>
    <message>
        <source>PDF file (*.pdf)</source>
        <translation>PDF-Datei (*.pdf)</translation>
    </message>
    <message>
        <source>calculator with tape</source>
        <translation>Rechner mit Streifen</translation>
    </message>
</context>
</TS>
