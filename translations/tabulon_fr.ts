<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Accessibility</name>
    <message>
        <source>Result</source>
        <translation>Résultat</translation>
    </message>
    <message>
        <source>Current line</source>
        <translation>Ligne courante</translation>
    </message>
    <message>
        <source>Current line, scroll</source>
        <translation>Ligne courante, défilement</translation>
    </message>
    <message>
        <source>Tape, scroll</source>
        <translation>Bande, défilement</translation>
    </message>
    <message>
        <source>Tape line %1</source>
        <translation>Ligne de bande %1</translation>
    </message>
    <message>
        <source>%1, scroll</source>
        <translation>%1, défilement</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Lines %1 to %2 of %3</source>
        <translation>Lignes %1 à %2 sur %3</translation>
    </message>
    <message>
        <source>Characters %1 to %2 of %3</source>
        <translation>Caractères %1 à %2 sur %3</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>The data folder is not used: %1.</source>
        <translation>Le dossier de données n’est pas utilisé : %1.</translation>
    </message>
    <message>
        <source>Nothing is read from it or saved to it: the settings and the tape are not kept at the close (Save As still saves the tape). Give a folder that only you can write to with --data-dir.</source>
        <translation>Rien n’y est lu ni enregistré : les réglages et la bande ne sont pas conservés à la fermeture (« Enregistrer sous » enregistre toujours la bande). Indiquez avec --data-dir un dossier où vous seul pouvez écrire.</translation>
    </message>
    <message>
        <source>Files of an earlier version were left out:</source>
        <translation>Des fichiers d’une version antérieure ont été laissés de côté :</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1: %2.</source>
        <translation>Les réglages n’ont pas pu être enregistrés dans %1 : %2.</translation>
    </message>
    <message>
        <source>the program&apos;s path cannot be written in an entry</source>
        <translation>le chemin du programme ne peut pas être écrit dans une entrée</translation>
    </message>
    <message>
        <source>the folder %1 cannot be made</source>
        <translation>le dossier %1 ne peut pas être créé</translation>
    </message>
    <message>
        <source>Autostart could not be switched on: %1.</source>
        <translation>Le démarrage automatique n’a pas pu être activé : %1.</translation>
    </message>
    <message>
        <source>Autostart could not be switched off: %1.</source>
        <translation>Le démarrage automatique n’a pas pu être désactivé : %1.</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>Double click on number - transfer number in the current expression</source>
        <translation>Double-clic sur un nombre - reporter le nombre dans l’expression courante</translation>
    </message>
    <message>
        <source>Click right button on the expression - to transfer expression</source>
        <translation>Clic droit sur l’expression - reporter l’expression</translation>
    </message>
    <message>
        <source>Click &lt;Insert&gt; for hide</source>
        <translation>Appuyez sur &lt;Inser&gt; pour masquer</translation>
    </message>
</context>
<context>
    <name>Keys</name>
    <message>
        <source>Scroll</source>
        <translation>Défilement</translation>
    </message>
    <message>
        <source>open bracket</source>
        <translation>parenthèse ouvrante</translation>
    </message>
    <message>
        <source>close bracket</source>
        <translation>parenthèse fermante</translation>
    </message>
    <message>
        <source>times</source>
        <translation>fois</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>supprimer</translation>
    </message>
    <message>
        <source>Delete last symbol</source>
        <translation>Supprimer le dernier caractère</translation>
    </message>
    <message>
        <source>point</source>
        <translation>point</translation>
    </message>
    <message>
        <source>change sign</source>
        <translation>changer de signe</translation>
    </message>
    <message>
        <source>divided by</source>
        <translation>divisé par</translation>
    </message>
    <message>
        <source>reciprocal</source>
        <translation>inverse</translation>
    </message>
    <message>
        <source>plus</source>
        <translation>plus</translation>
    </message>
    <message>
        <source>minus</source>
        <translation>moins</translation>
    </message>
    <message>
        <source>help</source>
        <translation>aide</translation>
    </message>
    <message>
        <source>square root</source>
        <translation>racine carrée</translation>
    </message>
    <message>
        <source>clear</source>
        <translation>effacer</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>equals and clear</source>
        <translation>égal et effacer</translation>
    </message>
    <message>
        <source>Equal and clear</source>
        <translation>Égal et effacer</translation>
    </message>
    <message>
        <source>equals</source>
        <translation>égal</translation>
    </message>
    <message>
        <source>Equal</source>
        <translation>Égal</translation>
    </message>
</context>
<context>
    <name>Menus</name>
    <message>
        <source>&amp;Gray</source>
        <translation>&amp;Gris</translation>
    </message>
    <message>
        <source>&amp;Standart (after restart)</source>
        <translation>&amp;Standard (après redémarrage)</translation>
    </message>
    <message>
        <source>&amp;Sea</source>
        <translation>&amp;Mer</translation>
    </message>
    <message>
        <source>&amp;Violet</source>
        <translation>&amp;Violet</translation>
    </message>
    <message>
        <source>&amp;Blue</source>
        <translation>&amp;Bleu</translation>
    </message>
    <message>
        <source>&amp;Skin</source>
        <translation>&amp;Habillage</translation>
    </message>
    <message>
        <source>&amp;Lightgreen</source>
        <translation>Vert &amp;clair</translation>
    </message>
    <message>
        <source>&amp;Direct Font</source>
        <translation>Police &amp;droite</translation>
    </message>
    <message>
        <source>&amp;Italic Font</source>
        <translation>Police &amp;italique</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurer</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>&amp;Option</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>&amp;Save As</source>
        <translation>&amp;Enregistrer sous</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Ouvrir</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nouveau</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Imprimer</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Coller</translation>
    </message>
    <message>
        <source>Autostart</source>
        <translation>Démarrage automatique</translation>
    </message>
    <message>
        <source>Save with Exit</source>
        <translation>Enregistrer en quittant</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Interface</source>
        <translation>&amp;Interface</translation>
    </message>
    <message>
        <source>Always on &amp;Top</source>
        <translation>&amp;Toujours au premier plan</translation>
    </message>
    <message>
        <source>&amp;Colour</source>
        <translation>&amp;Couleur</translation>
    </message>
    <message>
        <source>&amp;Exactness</source>
        <translation>&amp;Précision</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Rétablir</translation>
    </message>
    <message>
        <source>Reopen the tape at start (with Save with Exit)</source>
        <translation>Rouvrir la bande au démarrage (avec « Enregistrer en quittant »)</translation>
    </message>
    <message>
        <source>Keyboard minus subtracts</source>
        <translation>Le moins du clavier soustrait</translation>
    </message>
    <message>
        <source>Always on Top (this desktop does not offer it)</source>
        <translation>Toujours au premier plan (ce bureau ne le propose pas)</translation>
    </message>
    <message>
        <source>Insert from Any Program...</source>
        <translation>Inser depuis tout programme...</translation>
    </message>
    <message>
        <source>Here Insert hides the window only while it has the focus: this desktop lets no program watch a key for itself.

To hide and show the window from any program, bind a key of the desktop to the command

%1

GNOME: Settings, Keyboard, View and Customise Shortcuts, Custom Shortcuts.
KDE Plasma: System Settings, Shortcuts, Add New, Command or Script.
sway: bindsym Insert exec %1</source>
        <translation>Ici, Inser ne masque la fenêtre que lorsqu’elle a le focus : ce bureau ne laisse aucun programme surveiller une touche lui-même.

Pour masquer et afficher la fenêtre depuis tout programme, associez une touche du bureau à la commande

%1

GNOME : Paramètres, Clavier, Afficher et personnaliser les raccourcis, Raccourcis personnalisés.
KDE Plasma : Configuration du système, Raccourcis, Ajouter nouveau, Commande ou script.
sway : bindsym Insert exec %1</translation>
    </message>
    <message>
        <source>Hide and show the window</source>
        <translation>Masquer et afficher la fenêtre</translation>
    </message>
    <message>
        <source>Hide or show the calculator</source>
        <translation>Masquer ou afficher la calculatrice</translation>
    </message>
</context>
<context>
    <name>Reasons</name>
    <message>
        <source>Division by zero</source>
        <translation>Division par zéro</translation>
    </message>
    <message>
        <source>Result too large</source>
        <translation>Résultat trop grand</translation>
    </message>
    <message>
        <source>No value for %1</source>
        <translation>Pas de valeur pour %1</translation>
    </message>
    <message>
        <source>A negative number to a fractional power</source>
        <translation>Nombre négatif à une puissance fractionnaire</translation>
    </message>
    <message>
        <source>Unknown operator: %1</source>
        <translation>Opérateur inconnu : %1</translation>
    </message>
    <message>
        <source>Unknown name: %1</source>
        <translation>Nom inconnu : %1</translation>
    </message>
    <message>
        <source>Unknown function: %1</source>
        <translation>Fonction inconnue : %1</translation>
    </message>
    <message>
        <source>Missing operator before %1</source>
        <translation>Opérateur manquant avant %1</translation>
    </message>
    <message>
        <source>Missing number after %1</source>
        <translation>Nombre manquant après %1</translation>
    </message>
    <message>
        <source>Missing number before %1</source>
        <translation>Nombre manquant avant %1</translation>
    </message>
    <message>
        <source>Too many closing brackets</source>
        <translation>Trop de parenthèses fermantes</translation>
    </message>
    <message>
        <source>A bracket is not closed</source>
        <translation>Une parenthèse n’est pas fermée</translation>
    </message>
    <message>
        <source>A bar | has no partner</source>
        <translation>Une barre | n’a pas de pendant</translation>
    </message>
    <message>
        <source>A ; outside a function of two numbers</source>
        <translation>Un ; hors d’une fonction de deux nombres</translation>
    </message>
    <message>
        <source>Not a number: %1</source>
        <translation>Pas un nombre : %1</translation>
    </message>
    <message>
        <source>No commas in numbers: %1</source>
        <translation>Pas de virgules dans les nombres : %1</translation>
    </message>
    <message>
        <source>Too many names</source>
        <translation>Trop de noms</translation>
    </message>
    <message>
        <source>%1 at character %2</source>
        <translation>%1 au caractère %2</translation>
    </message>
</context>
<context>
    <name>Tape</name>
    <message>
        <source>The tape could not be saved to %1: %2.</source>
        <translation>La bande n’a pas pu être enregistrée dans %1 : %2.</translation>
    </message>
    <message>
        <source>%1 is too large for a tape.</source>
        <translation>%1 est trop grand pour une bande.</translation>
    </message>
    <message>
        <source>Close without saving</source>
        <translation>Fermer sans enregistrer</translation>
    </message>
    <message>
        <source>The printer could not be started: the tape was not printed.</source>
        <translation>L’imprimante n’a pas pu être démarrée : la bande n’a pas été imprimée.</translation>
    </message>
    <message>
        <source>The last session on this data folder ended without saving. Its tape is back on the window; closing the window saves it as before. Finished lines brought back: %1.</source>
        <translation>La dernière session sur ce dossier de données s’est terminée sans enregistrer. Sa bande est de retour dans la fenêtre ; la fermeture de la fenêtre l’enregistre comme d’habitude. Lignes terminées récupérées : %1.</translation>
    </message>
    <message>
        <source>This line&apos;s expression is longer than %1 characters: it was not taken.</source>
        <translation>L’expression de cette ligne dépasse %1 caractères : elle n’a pas été reprise.</translation>
    </message>
    <message>
        <source>%1 could not be read: %2.</source>
        <translation>%1 n’a pas pu être lu : %2.</translation>
    </message>
    <message>
        <source>%1 is a folder, not a tape file.</source>
        <translation>%1 est un dossier, pas un fichier de bande.</translation>
    </message>
    <message>
        <source>%1 is a named pipe, not a tape file.</source>
        <translation>%1 est un tube nommé, pas un fichier de bande.</translation>
    </message>
    <message>
        <source>%1 is a socket, not a tape file.</source>
        <translation>%1 est un socket, pas un fichier de bande.</translation>
    </message>
    <message>
        <source>%1 is a device, not a tape file.</source>
        <translation>%1 est un périphérique, pas un fichier de bande.</translation>
    </message>
    <message>
        <source>The file has %1 lines; the tape takes %2: the last %3 were left out.</source>
        <translation>Le fichier a %1 lignes ; la bande en prend %2 : les %3 dernières ont été laissées de côté.</translation>
    </message>
    <message>
        <source>The clipboard&apos;s text is longer than %1 characters: it was not pasted.</source>
        <translation>Le texte du presse-papiers dépasse %1 caractères : il n’a pas été collé.</translation>
    </message>
    <message>
        <source>Tabulon tape (*.tbn)</source>
        <translation>Bande Tabulon (*.tbn)</translation>
    </message>
    <message>
        <source>No printer: print the tape into a PDF file</source>
        <translation>Pas d’imprimante : imprimer la bande dans un fichier PDF</translation>
    </message>
    <message>
        <source>PDF file (*.pdf)</source>
        <translation>Fichier PDF (*.pdf)</translation>
    </message>
    <message>
        <source>calculator with tape</source>
        <translation>calculatrice à bande</translation>
    </message>
</context>
</TS>
