<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>Accessibility</name>
    <message>
        <source>Result</source>
        <translation>Resultado</translation>
    </message>
    <message>
        <source>Current line</source>
        <translation>Linha atual</translation>
    </message>
    <message>
        <source>Current line, scroll</source>
        <translation>Linha atual, rolagem</translation>
    </message>
    <message>
        <source>Tape, scroll</source>
        <translation>Fita, rolagem</translation>
    </message>
    <message>
        <source>Tape line %1</source>
        <translation>Linha da fita %1</translation>
    </message>
    <message>
        <source>%1, scroll</source>
        <translation>%1, rolagem</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Lines %1 to %2 of %3</source>
        <translation>Linhas %1 a %2 de %3</translation>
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
        <translation>A pasta de dados não é usada: %1.</translation>
    </message>
    <message>
        <source>Nothing is read from it or saved to it: the settings and the tape are not kept at the close (Save As still saves the tape). Give a folder that only you can write to with --data-dir.</source>
        <translation>Nada é lido dela nem salvo nela: as configurações e a fita não são guardadas ao fechar (“Salvar como” ainda salva a fita). Indique com --data-dir uma pasta em que só você possa escrever.</translation>
    </message>
    <message>
        <source>Files of an earlier version were left out:</source>
        <translation>Arquivos de uma versão anterior foram deixados de fora:</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1: %2.</source>
        <translation>Não foi possível salvar as configurações em %1: %2.</translation>
    </message>
    <message>
        <source>Autostart could not be switched on: %1.</source>
        <translation>Não foi possível ativar a inicialização automática: %1.</translation>
    </message>
    <message>
        <source>Autostart could not be switched off: %1.</source>
        <translation>Não foi possível desativar a inicialização automática: %1.</translation>
    </message>
    <message>
        <source>the program&apos;s path cannot be written in an entry</source>
        <translation>o caminho do programa não pode ser escrito em uma entrada</translation>
    </message>
    <message>
        <source>the folder %1 cannot be made</source>
        <translation>a pasta %1 não pode ser criada</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>Double click on number - transfer number in the current expression</source>
        <translation>Clique duplo em um número - transferir o número para a expressão atual</translation>
    </message>
    <message>
        <source>Click right button on the expression - to transfer expression</source>
        <translation>Clique com o botão direito na expressão - transferir a expressão</translation>
    </message>
    <message>
        <source>Click &lt;Insert&gt; for hide</source>
        <translation>Pressione &lt;Insert&gt; para ocultar</translation>
    </message>
</context>
<context>
    <name>Keys</name>
    <message>
        <source>Scroll</source>
        <translation>Rolar</translation>
    </message>
    <message>
        <source>open bracket</source>
        <translation>abre parênteses</translation>
    </message>
    <message>
        <source>close bracket</source>
        <translation>fecha parênteses</translation>
    </message>
    <message>
        <source>times</source>
        <translation>vezes</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>apagar</translation>
    </message>
    <message>
        <source>Delete last symbol</source>
        <translation>Apagar o último caractere</translation>
    </message>
    <message>
        <source>point</source>
        <translation>ponto</translation>
    </message>
    <message>
        <source>change sign</source>
        <translation>trocar sinal</translation>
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
        <translation>mais</translation>
    </message>
    <message>
        <source>minus</source>
        <translation>menos</translation>
    </message>
    <message>
        <source>help</source>
        <translation>ajuda</translation>
    </message>
    <message>
        <source>square root</source>
        <translation>raiz quadrada</translation>
    </message>
    <message>
        <source>clear</source>
        <translation>limpar</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Limpar</translation>
    </message>
    <message>
        <source>equals and clear</source>
        <translation>igual e limpar</translation>
    </message>
    <message>
        <source>Equal and clear</source>
        <translation>Igual e limpar</translation>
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
        <translation>&amp;Cinza</translation>
    </message>
    <message>
        <source>&amp;Standart (after restart)</source>
        <translation>&amp;Padrão (após reiniciar)</translation>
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
        <translation>&amp;Tema</translation>
    </message>
    <message>
        <source>&amp;Lightgreen</source>
        <translation>Verde c&amp;laro</translation>
    </message>
    <message>
        <source>&amp;Direct Font</source>
        <translation>Fonte &amp;normal</translation>
    </message>
    <message>
        <source>&amp;Italic Font</source>
        <translation>Fonte &amp;itálica</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurar</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source>&amp;Option</source>
        <translation>&amp;Opções</translation>
    </message>
    <message>
        <source>&amp;Save As</source>
        <translation>&amp;Salvar como</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Abrir</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Novo</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Colar</translation>
    </message>
    <message>
        <source>Autostart</source>
        <translation>Iniciar automaticamente</translation>
    </message>
    <message>
        <source>Save with Exit</source>
        <translation>Salvar ao sair</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>Sai&amp;r</translation>
    </message>
    <message>
        <source>&amp;Interface</source>
        <translation>&amp;Interface</translation>
    </message>
    <message>
        <source>Always on &amp;Top</source>
        <translation>Sempre &amp;visível</translation>
    </message>
    <message>
        <source>&amp;Colour</source>
        <translation>&amp;Cor</translation>
    </message>
    <message>
        <source>&amp;Exactness</source>
        <translation>&amp;Precisão</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Desfazer</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>R&amp;efazer</translation>
    </message>
    <message>
        <source>Reopen the tape at start (with Save with Exit)</source>
        <translation>Reabrir a fita ao iniciar (com “Salvar ao sair”)</translation>
    </message>
    <message>
        <source>Keyboard minus subtracts</source>
        <translation>O menos do teclado subtrai</translation>
    </message>
    <message>
        <source>Always on Top (this desktop does not offer it)</source>
        <translation>Sempre visível (esta área de trabalho não oferece)</translation>
    </message>
    <message>
        <source>Insert from Any Program...</source>
        <translation>Insert de qualquer programa...</translation>
    </message>
    <message>
        <source>Here Insert hides the window only while it has the focus: this desktop lets no program watch a key for itself.

To hide and show the window from any program, bind a key of the desktop to the command

%1

GNOME: Settings, Keyboard, View and Customise Shortcuts, Custom Shortcuts.
KDE Plasma: System Settings, Shortcuts, Add New, Command or Script.
sway: bindsym Insert exec %1</source>
        <translation>Aqui o Insert oculta a janela só enquanto ela tem o foco: esta área de trabalho não deixa nenhum programa observar uma tecla por si.

Para ocultar e mostrar a janela de qualquer programa, associe uma tecla da área de trabalho ao comando

%1

GNOME: Configurações, Teclado, Ver e personalizar atalhos, Atalhos personalizados.
KDE Plasma: Configurações do sistema, Atalhos, Adicionar novo, Comando ou script.
sway: bindsym Insert exec %1</translation>
    </message>
    <message>
        <source>Hide and show the window</source>
        <translation>Ocultar e mostrar a janela</translation>
    </message>
    <message>
        <source>Hide or show the calculator</source>
        <translation>Ocultar ou mostrar a calculadora</translation>
    </message>
</context>
<context>
    <name>Reasons</name>
    <message>
        <source>Division by zero</source>
        <translation>Divisão por zero</translation>
    </message>
    <message>
        <source>Result too large</source>
        <translation>Resultado grande demais</translation>
    </message>
    <message>
        <source>No value for %1</source>
        <translation>Sem valor para %1</translation>
    </message>
    <message>
        <source>A negative number to a fractional power</source>
        <translation>Número negativo elevado a uma fração</translation>
    </message>
    <message>
        <source>Unknown operator: %1</source>
        <translation>Operador desconhecido: %1</translation>
    </message>
    <message>
        <source>Unknown name: %1</source>
        <translation>Nome desconhecido: %1</translation>
    </message>
    <message>
        <source>Unknown function: %1</source>
        <translation>Função desconhecida: %1</translation>
    </message>
    <message>
        <source>Missing operator before %1</source>
        <translation>Falta um operador antes de %1</translation>
    </message>
    <message>
        <source>Missing number after %1</source>
        <translation>Falta um número depois de %1</translation>
    </message>
    <message>
        <source>Missing number before %1</source>
        <translation>Falta um número antes de %1</translation>
    </message>
    <message>
        <source>Too many closing brackets</source>
        <translation>Parênteses de fechamento demais</translation>
    </message>
    <message>
        <source>A bracket is not closed</source>
        <translation>Um parêntese não foi fechado</translation>
    </message>
    <message>
        <source>A bar | has no partner</source>
        <translation>Uma barra | não tem par</translation>
    </message>
    <message>
        <source>A ; outside a function of two numbers</source>
        <translation>Um ; fora de uma função de dois números</translation>
    </message>
    <message>
        <source>Not a number: %1</source>
        <translation>Não é um número: %1</translation>
    </message>
    <message>
        <source>No commas in numbers: %1</source>
        <translation>Sem vírgulas nos números: %1</translation>
    </message>
    <message>
        <source>Too many names</source>
        <translation>Nomes demais</translation>
    </message>
    <message>
        <source>%1 at character %2</source>
        <translation>%1 no caractere %2</translation>
    </message>
</context>
<context>
    <name>Tape</name>
    <message>
        <source>The tape could not be saved to %1: %2.</source>
        <translation>Não foi possível salvar a fita em %1: %2.</translation>
    </message>
    <message>
        <source>%1 is too large for a tape.</source>
        <translation>%1 é grande demais para uma fita.</translation>
    </message>
    <message>
        <source>Close without saving</source>
        <translation>Fechar sem salvar</translation>
    </message>
    <message>
        <source>The printer could not be started: the tape was not printed.</source>
        <translation>Não foi possível iniciar a impressora: a fita não foi impressa.</translation>
    </message>
    <message>
        <source>The last session on this data folder ended without saving. Its tape is back on the window; closing the window saves it as before. Finished lines brought back: %1.</source>
        <translation>A última sessão nesta pasta de dados terminou sem salvar. Sua fita está de volta na janela; ao fechar a janela ela é salva como de costume. Linhas concluídas recuperadas: %1.</translation>
    </message>
    <message>
        <source>This line&apos;s expression is longer than %1 characters: it was not taken.</source>
        <translation>A expressão desta linha tem mais de %1 caracteres: não foi usada.</translation>
    </message>
    <message>
        <source>%1 could not be read: %2.</source>
        <translation>Não foi possível ler %1: %2.</translation>
    </message>
    <message>
        <source>%1 is a folder, not a tape file.</source>
        <translation>%1 é uma pasta, não um arquivo de fita.</translation>
    </message>
    <message>
        <source>%1 is a named pipe, not a tape file.</source>
        <translation>%1 é um pipe nomeado, não um arquivo de fita.</translation>
    </message>
    <message>
        <source>%1 is a socket, not a tape file.</source>
        <translation>%1 é um socket, não um arquivo de fita.</translation>
    </message>
    <message>
        <source>%1 is a device, not a tape file.</source>
        <translation>%1 é um dispositivo, não um arquivo de fita.</translation>
    </message>
    <message>
        <source>The file has %1 lines; the tape takes %2: the last %3 were left out.</source>
        <translation>O arquivo tem %1 linhas; a fita comporta %2: as últimas %3 foram deixadas de fora.</translation>
    </message>
    <message>
        <source>The clipboard&apos;s text is longer than %1 characters: it was not pasted.</source>
        <translation>O texto da área de transferência tem mais de %1 caracteres: não foi colado.</translation>
    </message>
    <message>
        <source>Tabulon tape (*.tbn)</source>
        <translation>Fita do Tabulon (*.tbn)</translation>
    </message>
    <message>
        <source>No printer: print the tape into a PDF file</source>
        <translation>Sem impressora: imprimir a fita num arquivo PDF</translation>
    </message>
    <message>
        <source>PDF file (*.pdf)</source>
        <translation>Arquivo PDF (*.pdf)</translation>
    </message>
    <message>
        <source>calculator with tape</source>
        <translation>calculadora com fita</translation>
    </message>
</context>
</TS>
