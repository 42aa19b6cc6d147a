<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>Accessibility</name>
    <message>
        <source>Result</source>
        <translation>Resultado</translation>
    </message>
    <message>
        <source>Current line</source>
        <translation>Línea actual</translation>
    </message>
    <message>
        <source>Current line, scroll</source>
        <translation>Línea actual, desplazamiento</translation>
    </message>
    <message>
        <source>Tape, scroll</source>
        <translation>Cinta, desplazamiento</translation>
    </message>
    <message>
        <source>Tape line %1</source>
        <translation>Línea de cinta %1</translation>
    </message>
    <message>
        <source>%1, scroll</source>
        <translation>%1, desplazamiento</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Lines %1 to %2 of %3</source>
        <translation>Líneas %1 a %2 de %3</translation>
    </message>
    <message>
        <source>Characters %1 to %2 of %3</source>
        <translation>Caracteres %1 a %2 de %3</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>The data folder is not used: %1.</source>
        <translation>La carpeta de datos no se usa: %1.</translation>
    </message>
    <message>
        <source>Nothing is read from it or saved to it: the settings and the tape are not kept at the close (Save As still saves the tape). Give a folder that only you can write to with --data-dir.</source>
        <translation>No se lee nada de ella ni se guarda nada en ella: los ajustes y la cinta no se conservan al cerrar («Guardar como» sigue guardando la cinta). Indique con --data-dir una carpeta en la que solo usted pueda escribir.</translation>
    </message>
    <message>
        <source>Files of an earlier version were left out:</source>
        <translation>Se omitieron archivos de una versión anterior:</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1: %2.</source>
        <translation>No se pudieron guardar los ajustes en %1: %2.</translation>
    </message>
    <message>
        <source>the program&apos;s path cannot be written in an entry</source>
        <translation>la ruta del programa no se puede escribir en una entrada</translation>
    </message>
    <message>
        <source>the folder %1 cannot be made</source>
        <translation>no se puede crear la carpeta %1</translation>
    </message>
    <message>
        <source>Autostart could not be switched on: %1.</source>
        <translation>No se pudo activar el inicio automático: %1.</translation>
    </message>
    <message>
        <source>Autostart could not be switched off: %1.</source>
        <translation>No se pudo desactivar el inicio automático: %1.</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>Double click on number - transfer number in the current expression</source>
        <translation>Doble clic en un número - pasar el número a la expresión actual</translation>
    </message>
    <message>
        <source>Click right button on the expression - to transfer expression</source>
        <translation>Clic derecho en la expresión - pasar la expresión</translation>
    </message>
    <message>
        <source>Click &lt;Insert&gt; for hide</source>
        <translation>Pulse &lt;Insert&gt; para ocultar</translation>
    </message>
</context>
<context>
    <name>Keys</name>
    <message>
        <source>Scroll</source>
        <translation>Desplazar</translation>
    </message>
    <message>
        <source>open bracket</source>
        <translation>abrir paréntesis</translation>
    </message>
    <message>
        <source>close bracket</source>
        <translation>cerrar paréntesis</translation>
    </message>
    <message>
        <source>times</source>
        <translation>por</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>borrar</translation>
    </message>
    <message>
        <source>Delete last symbol</source>
        <translation>Borrar el último carácter</translation>
    </message>
    <message>
        <source>point</source>
        <translation>punto</translation>
    </message>
    <message>
        <source>change sign</source>
        <translation>cambiar signo</translation>
    </message>
    <message>
        <source>divided by</source>
        <translation>dividido por</translation>
    </message>
    <message>
        <source>reciprocal</source>
        <translation>inverso</translation>
    </message>
    <message>
        <source>plus</source>
        <translation>más</translation>
    </message>
    <message>
        <source>minus</source>
        <translation>menos</translation>
    </message>
    <message>
        <source>help</source>
        <translation>ayuda</translation>
    </message>
    <message>
        <source>square root</source>
        <translation>raíz cuadrada</translation>
    </message>
    <message>
        <source>clear</source>
        <translation>limpiar</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Limpiar</translation>
    </message>
    <message>
        <source>equals and clear</source>
        <translation>igual y limpiar</translation>
    </message>
    <message>
        <source>Equal and clear</source>
        <translation>Igual y limpiar</translation>
    </message>
    <message>
        <source>equals</source>
        <translation>igual</translation>
    </message>
    <message>
        <source>Equal</source>
        <translation>Igual</translation>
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
        <translation>&amp;Estándar (tras reiniciar)</translation>
    </message>
    <message>
        <source>&amp;Sea</source>
        <translation>&amp;Mar</translation>
    </message>
    <message>
        <source>&amp;Violet</source>
        <translation>&amp;Violeta</translation>
    </message>
    <message>
        <source>&amp;Blue</source>
        <translation>&amp;Azul</translation>
    </message>
    <message>
        <source>&amp;Skin</source>
        <translation>Má&amp;scara</translation>
    </message>
    <message>
        <source>&amp;Lightgreen</source>
        <translation>Verde &amp;claro</translation>
    </message>
    <message>
        <source>&amp;Direct Font</source>
        <translation>Fuente &amp;recta</translation>
    </message>
    <message>
        <source>&amp;Italic Font</source>
        <translation>Fuente c&amp;ursiva</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurar</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>&amp;Option</source>
        <translation>&amp;Opciones</translation>
    </message>
    <message>
        <source>&amp;Save As</source>
        <translation>&amp;Guardar como</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Abrir</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Pegar</translation>
    </message>
    <message>
        <source>Autostart</source>
        <translation>Inicio automático</translation>
    </message>
    <message>
        <source>Save with Exit</source>
        <translation>Guardar al salir</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Interface</source>
        <translation>&amp;Interfaz</translation>
    </message>
    <message>
        <source>Always on &amp;Top</source>
        <translation>&amp;Siempre visible</translation>
    </message>
    <message>
        <source>&amp;Colour</source>
        <translation>&amp;Color</translation>
    </message>
    <message>
        <source>&amp;Exactness</source>
        <translation>&amp;Precisión</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Deshacer</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Rehacer</translation>
    </message>
    <message>
        <source>Reopen the tape at start (with Save with Exit)</source>
        <translation>Reabrir la cinta al iniciar (con «Guardar al salir»)</translation>
    </message>
    <message>
        <source>Keyboard minus subtracts</source>
        <translation>El menos del teclado resta</translation>
    </message>
    <message>
        <source>Always on Top (this desktop does not offer it)</source>
        <translation>Siempre visible (este escritorio no lo ofrece)</translation>
    </message>
    <message>
        <source>Insert from Any Program...</source>
        <translation>Insert desde cualquier programa...</translation>
    </message>
    <message>
        <source>Here Insert hides the window only while it has the focus: this desktop lets no program watch a key for itself.

To hide and show the window from any program, bind a key of the desktop to the command

%1

GNOME: Settings, Keyboard, View and Customise Shortcuts, Custom Shortcuts.
KDE Plasma: System Settings, Shortcuts, Add New, Command or Script.
sway: bindsym Insert exec %1</source>
        <translation>Aquí Insert oculta la ventana solo mientras tiene el foco: este escritorio no deja que ningún programa vigile una tecla por sí mismo.

Para ocultar y mostrar la ventana desde cualquier programa, asigne una tecla del escritorio a la orden

%1

GNOME: Configuración, Teclado, Ver y personalizar atajos, Atajos personalizados.
KDE Plasma: Preferencias del sistema, Accesos rápidos, Añadir nuevo, Orden o script.
sway: bindsym Insert exec %1</translation>
    </message>
    <message>
        <source>Hide and show the window</source>
        <translation>Ocultar y mostrar la ventana</translation>
    </message>
    <message>
        <source>Hide or show the calculator</source>
        <translation>Ocultar o mostrar la calculadora</translation>
    </message>
</context>
<context>
    <name>Reasons</name>
    <message>
        <source>Division by zero</source>
        <translation>División por cero</translation>
    </message>
    <message>
        <source>Result too large</source>
        <translation>Resultado demasiado grande</translation>
    </message>
    <message>
        <source>No value for %1</source>
        <translation>Sin valor para %1</translation>
    </message>
    <message>
        <source>A negative number to a fractional power</source>
        <translation>Número negativo elevado a una fracción</translation>
    </message>
    <message>
        <source>Unknown operator: %1</source>
        <translation>Operador desconocido: %1</translation>
    </message>
    <message>
        <source>Unknown name: %1</source>
        <translation>Nombre desconocido: %1</translation>
    </message>
    <message>
        <source>Unknown function: %1</source>
        <translation>Función desconocida: %1</translation>
    </message>
    <message>
        <source>Missing operator before %1</source>
        <translation>Falta un operador antes de %1</translation>
    </message>
    <message>
        <source>Missing number after %1</source>
        <translation>Falta un número después de %1</translation>
    </message>
    <message>
        <source>Missing number before %1</source>
        <translation>Falta un número antes de %1</translation>
    </message>
    <message>
        <source>Too many closing brackets</source>
        <translation>Demasiados paréntesis de cierre</translation>
    </message>
    <message>
        <source>A bracket is not closed</source>
        <translation>Un paréntesis no está cerrado</translation>
    </message>
    <message>
        <source>A bar | has no partner</source>
        <translation>Una barra | no tiene pareja</translation>
    </message>
    <message>
        <source>A ; outside a function of two numbers</source>
        <translation>Un ; fuera de una función de dos números</translation>
    </message>
    <message>
        <source>Not a number: %1</source>
        <translation>No es un número: %1</translation>
    </message>
    <message>
        <source>No commas in numbers: %1</source>
        <translation>Sin comas en los números: %1</translation>
    </message>
    <message>
        <source>Too many names</source>
        <translation>Demasiados nombres</translation>
    </message>
    <message>
        <source>%1 at character %2</source>
        <translation>%1 en el carácter %2</translation>
    </message>
</context>
<context>
    <name>Tape</name>
    <message>
        <source>The tape could not be saved to %1: %2.</source>
        <translation>No se pudo guardar la cinta en %1: %2.</translation>
    </message>
    <message>
        <source>%1 is too large for a tape.</source>
        <translation>%1 es demasiado grande para una cinta.</translation>
    </message>
    <message>
        <source>Close without saving</source>
        <translation>Cerrar sin guardar</translation>
    </message>
    <message>
        <source>The printer could not be started: the tape was not printed.</source>
        <translation>No se pudo iniciar la impresora: la cinta no se imprimió.</translation>
    </message>
    <message>
        <source>The last session on this data folder ended without saving. Its tape is back on the window; closing the window saves it as before. Finished lines brought back: %1.</source>
        <translation>La última sesión en esta carpeta de datos terminó sin guardar. Su cinta vuelve a estar en la ventana; al cerrar la ventana se guarda como siempre. Líneas terminadas recuperadas: %1.</translation>
    </message>
    <message>
        <source>This line&apos;s expression is longer than %1 characters: it was not taken.</source>
        <translation>La expresión de esta línea tiene más de %1 caracteres: no se tomó.</translation>
    </message>
    <message>
        <source>%1 could not be read: %2.</source>
        <translation>No se pudo leer %1: %2.</translation>
    </message>
    <message>
        <source>%1 is a folder, not a tape file.</source>
        <translation>%1 es una carpeta, no un archivo de cinta.</translation>
    </message>
    <message>
        <source>%1 is a named pipe, not a tape file.</source>
        <translation>%1 es una tubería con nombre, no un archivo de cinta.</translation>
    </message>
    <message>
        <source>%1 is a socket, not a tape file.</source>
        <translation>%1 es un socket, no un archivo de cinta.</translation>
    </message>
    <message>
        <source>%1 is a device, not a tape file.</source>
        <translation>%1 es un dispositivo, no un archivo de cinta.</translation>
    </message>
    <message>
        <source>The file has %1 lines; the tape takes %2: the last %3 were left out.</source>
        <translation>El archivo tiene %1 líneas; la cinta admite %2: se omitieron las últimas %3.</translation>
    </message>
    <message>
        <source>The clipboard&apos;s text is longer than %1 characters: it was not pasted.</source>
        <translation>El texto del portapapeles tiene más de %1 caracteres: no se pegó.</translation>
    </message>
    <message>
        <source>Tabulon tape (*.tbn)</source>
        <translation>Cinta de Tabulon (*.tbn)</translation>
    </message>
    <message>
        <source>No printer: print the tape into a PDF file</source>
        <translation>Sin impresora: imprimir la cinta en un archivo PDF</translation>
    </message>
    <message>
        <source>PDF file (*.pdf)</source>
        <translation>Archivo PDF (*.pdf)</translation>
    </message>
    <message>
        <source>calculator with tape</source>
        <translation>calculadora con cinta</translation>
    </message>
</context>
</TS>
