<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Accessibility</name>
    <message>
        <source>Result</source>
        <translation>Результат</translation>
    </message>
    <message>
        <source>Current line</source>
        <translation>Текущая строка</translation>
    </message>
    <message>
        <source>Current line, scroll</source>
        <translation>Текущая строка, прокрутка</translation>
    </message>
    <message>
        <source>Tape, scroll</source>
        <translation>Лента, прокрутка</translation>
    </message>
    <message>
        <source>Tape line %1</source>
        <translation>Строка ленты %1</translation>
    </message>
    <message>
        <source>%1, scroll</source>
        <translation>%1, прокрутка</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Lines %1 to %2 of %3</source>
        <translation>Строки с %1 по %2 из %3</translation>
    </message>
    <message>
        <source>Characters %1 to %2 of %3</source>
        <translation>Символы с %1 по %2 из %3</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>The data folder is not used: %1.</source>
        <translation>Папка данных не используется: %1.</translation>
    </message>
    <message>
        <source>Nothing is read from it or saved to it: the settings and the tape are not kept at the close (Save As still saves the tape). Give a folder that only you can write to with --data-dir.</source>
        <translation>Из неё ничего не читается и в неё ничего не сохраняется: настройки и лента при закрытии не сохраняются («Сохранить как» по-прежнему сохраняет ленту). Укажите с --data-dir папку, в которую можете писать только вы.</translation>
    </message>
    <message>
        <source>Files of an earlier version were left out:</source>
        <translation>Файлы прежней версии не перенесены:</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1: %2.</source>
        <translation>Не удалось сохранить настройки в %1: %2.</translation>
    </message>
    <message>
        <source>Autostart could not be switched on: %1.</source>
        <translation>Не удалось включить автозапуск: %1.</translation>
    </message>
    <message>
        <source>Autostart could not be switched off: %1.</source>
        <translation>Не удалось выключить автозапуск: %1.</translation>
    </message>
    <message>
        <source>the program&apos;s path cannot be written in an entry</source>
        <translation>путь к программе нельзя записать в ярлык запуска</translation>
    </message>
    <message>
        <source>the folder %1 cannot be made</source>
        <translation>папку %1 нельзя создать</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>Double click on number - transfer number in the current expression</source>
        <translation>Двойной щелчок по числу - перенести число в текущее выражение</translation>
    </message>
    <message>
        <source>Click right button on the expression - to transfer expression</source>
        <translation>Щелчок правой кнопкой по выражению - перенести выражение</translation>
    </message>
    <message>
        <source>Click &lt;Insert&gt; for hide</source>
        <translation>Нажмите &lt;Insert&gt;, чтобы скрыть</translation>
    </message>
</context>
<context>
    <name>Keys</name>
    <message>
        <source>Scroll</source>
        <translation>Прокрутка</translation>
    </message>
    <message>
        <source>open bracket</source>
        <translation>открывающая скобка</translation>
    </message>
    <message>
        <source>close bracket</source>
        <translation>закрывающая скобка</translation>
    </message>
    <message>
        <source>times</source>
        <translation>умножить на</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>удалить</translation>
    </message>
    <message>
        <source>Delete last symbol</source>
        <translation>Удалить последний символ</translation>
    </message>
    <message>
        <source>point</source>
        <translation>точка</translation>
    </message>
    <message>
        <source>change sign</source>
        <translation>сменить знак</translation>
    </message>
    <message>
        <source>divided by</source>
        <translation>разделить на</translation>
    </message>
    <message>
        <source>reciprocal</source>
        <translation>обратная величина</translation>
    </message>
    <message>
        <source>plus</source>
        <translation>плюс</translation>
    </message>
    <message>
        <source>minus</source>
        <translation>минус</translation>
    </message>
    <message>
        <source>help</source>
        <translation>справка</translation>
    </message>
    <message>
        <source>square root</source>
        <translation>квадратный корень</translation>
    </message>
    <message>
        <source>clear</source>
        <translation>очистить</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>equals and clear</source>
        <translation>равно и очистить</translation>
    </message>
    <message>
        <source>Equal and clear</source>
        <translation>Равно и очистить</translation>
    </message>
    <message>
        <source>equals</source>
        <translation>равно</translation>
    </message>
    <message>
        <source>Equal</source>
        <translation>Равно</translation>
    </message>
</context>
<context>
    <name>Menus</name>
    <message>
        <source>&amp;Gray</source>
        <translation>&amp;Серый</translation>
    </message>
    <message>
        <source>&amp;Standart (after restart)</source>
        <translation>С&amp;тандартный (после перезапуска)</translation>
    </message>
    <message>
        <source>&amp;Sea</source>
        <translation>&amp;Море</translation>
    </message>
    <message>
        <source>&amp;Violet</source>
        <translation>&amp;Фиолетовый</translation>
    </message>
    <message>
        <source>&amp;Blue</source>
        <translation>Си&amp;ний</translation>
    </message>
    <message>
        <source>&amp;Skin</source>
        <translation>&amp;Обложка</translation>
    </message>
    <message>
        <source>&amp;Lightgreen</source>
        <translation>Светло-&amp;зелёный</translation>
    </message>
    <message>
        <source>&amp;Direct Font</source>
        <translation>&amp;Прямой шрифт</translation>
    </message>
    <message>
        <source>&amp;Italic Font</source>
        <translation>&amp;Курсивный шрифт</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Восстановить</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>&amp;Option</source>
        <translation>&amp;Параметры</translation>
    </message>
    <message>
        <source>&amp;Save As</source>
        <translation>&amp;Сохранить как</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Открыть</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>Со&amp;здать</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Печать</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>Вст&amp;авить</translation>
    </message>
    <message>
        <source>Autostart</source>
        <translation>Автозапуск</translation>
    </message>
    <message>
        <source>Save with Exit</source>
        <translation>Сохранять при выходе</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Выход</translation>
    </message>
    <message>
        <source>&amp;Interface</source>
        <translation>&amp;Вид</translation>
    </message>
    <message>
        <source>Always on &amp;Top</source>
        <translation>Поверх &amp;всех окон</translation>
    </message>
    <message>
        <source>&amp;Colour</source>
        <translation>&amp;Цвет</translation>
    </message>
    <message>
        <source>&amp;Exactness</source>
        <translation>&amp;Точность</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>Отм&amp;енить</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>Повто&amp;рить</translation>
    </message>
    <message>
        <source>Reopen the tape at start (with Save with Exit)</source>
        <translation>Открывать ленту при запуске (с «Сохранять при выходе»)</translation>
    </message>
    <message>
        <source>Keyboard minus subtracts</source>
        <translation>Минус на клавиатуре вычитает</translation>
    </message>
    <message>
        <source>Always on Top (this desktop does not offer it)</source>
        <translation>Поверх всех окон (этот рабочий стол этого не поддерживает)</translation>
    </message>
    <message>
        <source>Insert from Any Program...</source>
        <translation>Insert из любой программы...</translation>
    </message>
    <message>
        <source>Here Insert hides the window only while it has the focus: this desktop lets no program watch a key for itself.

To hide and show the window from any program, bind a key of the desktop to the command

%1

GNOME: Settings, Keyboard, View and Customise Shortcuts, Custom Shortcuts.
KDE Plasma: System Settings, Shortcuts, Add New, Command or Script.
sway: bindsym Insert exec %1</source>
        <translation>Здесь Insert скрывает окно, только пока оно в фокусе: этот рабочий стол не позволяет программе самой следить за клавишей.

Чтобы скрывать и показывать окно из любой программы, назначьте в рабочем столе клавишу на команду

%1

GNOME: Настройки, Клавиатура, Просмотр и настройка комбинаций клавиш, Дополнительные комбинации клавиш.
KDE Plasma: Параметры системы, Комбинации клавиш, Добавить, Команда или сценарий.
sway: bindsym Insert exec %1</translation>
    </message>
    <message>
        <source>Hide and show the window</source>
        <translation>Скрыть и показать окно</translation>
    </message>
    <message>
        <source>Hide or show the calculator</source>
        <translation>Скрыть или показать калькулятор</translation>
    </message>
</context>
<context>
    <name>Reasons</name>
    <message>
        <source>Division by zero</source>
        <translation>Деление на ноль</translation>
    </message>
    <message>
        <source>Result too large</source>
        <translation>Слишком большой результат</translation>
    </message>
    <message>
        <source>No value for %1</source>
        <translation>Нет значения для %1</translation>
    </message>
    <message>
        <source>A negative number to a fractional power</source>
        <translation>Отрицательное число в дробной степени</translation>
    </message>
    <message>
        <source>Unknown operator: %1</source>
        <translation>Неизвестный оператор: %1</translation>
    </message>
    <message>
        <source>Unknown name: %1</source>
        <translation>Неизвестное имя: %1</translation>
    </message>
    <message>
        <source>Unknown function: %1</source>
        <translation>Неизвестная функция: %1</translation>
    </message>
    <message>
        <source>Missing operator before %1</source>
        <translation>Нет оператора перед %1</translation>
    </message>
    <message>
        <source>Missing number after %1</source>
        <translation>Нет числа после %1</translation>
    </message>
    <message>
        <source>Missing number before %1</source>
        <translation>Нет числа перед %1</translation>
    </message>
    <message>
        <source>Too many closing brackets</source>
        <translation>Слишком много закрывающих скобок</translation>
    </message>
    <message>
        <source>A bracket is not closed</source>
        <translation>Скобка не закрыта</translation>
    </message>
    <message>
        <source>A bar | has no partner</source>
        <translation>У черты | нет пары</translation>
    </message>
    <message>
        <source>A ; outside a function of two numbers</source>
        <translation>; вне функции двух чисел</translation>
    </message>
    <message>
        <source>Not a number: %1</source>
        <translation>Не число: %1</translation>
    </message>
    <message>
        <source>No commas in numbers: %1</source>
        <translation>Без запятых в числах: %1</translation>
    </message>
    <message>
        <source>Too many names</source>
        <translation>Слишком много имён</translation>
    </message>
    <message>
        <source>%1 at character %2</source>
        <translation>%1 в позиции %2</translation>
    </message>
</context>
<context>
    <name>Tape</name>
    <message>
        <source>The tape could not be saved to %1: %2.</source>
        <translation>Не удалось сохранить ленту в %1: %2.</translation>
    </message>
    <message>
        <source>%1 is too large for a tape.</source>
        <translation>%1: файл слишком велик для ленты.</translation>
    </message>
    <message>
        <source>Close without saving</source>
        <translation>Закрыть без сохранения</translation>
    </message>
    <message>
        <source>The printer could not be started: the tape was not printed.</source>
        <translation>Не удалось запустить принтер: лента не напечатана.</translation>
    </message>
    <message>
        <source>The last session on this data folder ended without saving. Its tape is back on the window; closing the window saves it as before. Finished lines brought back: %1.</source>
        <translation>Последний сеанс в этой папке данных завершился без сохранения. Его лента снова в окне; при закрытии окна она сохранится, как обычно. Восстановлено готовых строк: %1.</translation>
    </message>
    <message>
        <source>This line&apos;s expression is longer than %1 characters: it was not taken.</source>
        <translation>Выражение этой строки длиннее %1 символов: оно не взято.</translation>
    </message>
    <message>
        <source>%1 could not be read: %2.</source>
        <translation>Не удалось прочитать %1: %2.</translation>
    </message>
    <message>
        <source>%1 is a folder, not a tape file.</source>
        <translation>%1 — папка, а не файл ленты.</translation>
    </message>
    <message>
        <source>%1 is a named pipe, not a tape file.</source>
        <translation>%1 — именованный канал, а не файл ленты.</translation>
    </message>
    <message>
        <source>%1 is a socket, not a tape file.</source>
        <translation>%1 — сокет, а не файл ленты.</translation>
    </message>
    <message>
        <source>%1 is a device, not a tape file.</source>
        <translation>%1 — устройство, а не файл ленты.</translation>
    </message>
    <message>
        <source>The file has %1 lines; the tape takes %2: the last %3 were left out.</source>
        <translation>В файле %1 строк; лента вмещает %2: последние %3 не взяты.</translation>
    </message>
    <message>
        <source>The clipboard&apos;s text is longer than %1 characters: it was not pasted.</source>
        <translation>Текст в буфере обмена длиннее %1 символов: он не вставлен.</translation>
    </message>
    <message>
        <source>Tabulon tape (*.tbn)</source>
        <translation>Лента Tabulon (*.tbn)</translation>
    </message>
    <message>
        <source>No printer: print the tape into a PDF file</source>
        <translation>Нет принтера: напечатать ленту в файл PDF</translation>
    </message>
    <message>
        <source>PDF file (*.pdf)</source>
        <translation>Файл PDF (*.pdf)</translation>
    </message>
    <message>
        <source>calculator with tape</source>
        <translation>калькулятор с лентой</translation>
    </message>
</context>
</TS>
