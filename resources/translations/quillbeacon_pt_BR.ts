<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="zh_TW">
<context>
    <name>AboutThisCatalog</name>
    <message>
        <source>This catalog was written by the program&apos;s developers. A native speaker&apos;s review is welcome: corrections of any size improve it.</source>
        <extracomment>Not shown: the word of each catalog on itself, where its translators read it. Say in it that the translation was made without a native speaker and that corrections are welcome.</extracomment>
        <translation>Este catálogo foi escrito pelos desenvolvedores do programa. Uma revisão por um falante nativo é bem-vinda: correções de qualquer tamanho o melhoram.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>send short messages to the computers of a local network</source>
        <translation>enviar mensagens curtas aos computadores de uma rede local</translation>
    </message>
    <message>
        <source>Quillbeacon sends short text messages between the computers of one local network and shows those that arrive, in a window that lives in the tray. A message goes to one computer or, through 255.255.255.255, to all at once.</source>
        <translation>O Quillbeacon envia mensagens de texto curtas entre os computadores de uma rede local e mostra as que chegam, em uma janela que fica na bandeja do sistema. Uma mensagem vai para um computador ou, por meio de 255.255.255.255, para todos de uma vez.</translation>
    </message>
    <message>
        <source>Every running copy listens on UDP port 7 and answers each message with an exact copy of it, so that the sender learns that it arrived. Ports below 1024 are privileged: the program file needs the capability cap_net_bind_service, which the package gives it, as does the command sudo setcap cap_net_bind_service=+ep PROGRAM-FILE. Copying, rebuilding or chown drops it. Without it the program sends but does not receive, and its caption says so.</source>
        <translation>Cada cópia em execução escuta na porta UDP 7 e responde a cada mensagem com uma cópia exata dela, para que o remetente saiba que ela chegou. Portas abaixo de 1024 são privilegiadas: o arquivo do programa precisa da capacidade cap_net_bind_service, que o pacote lhe dá, assim como o comando sudo setcap cap_net_bind_service=+ep ARQUIVO-DO-PROGRAMA. Copiar, recompilar ou chown a remove. Sem ela o programa envia, mas não recebe, e sua barra de título diz isso.</translation>
    </message>
    <message>
        <source>print a short usage and exit</source>
        <translation>mostrar uma ajuda curta e sair</translation>
    </message>
    <message>
        <source>print the version and exit</source>
        <translation>mostrar a versão e sair</translation>
    </message>
    <message>
        <source>Qt&apos;s own options, such as -platform NAME, -display DISPLAY or -style STYLE, go to Qt. Any other argument is refused.</source>
        <translation>As opções do próprio Qt, como -platform NOME, -display TELA ou -style ESTILO, vão para o Qt. Qualquer outro argumento é recusado.</translation>
    </message>
    <message>
        <source>the character set in which messages are sent and read</source>
        <translation>o conjunto de caracteres em que as mensagens são enviadas e lidas</translation>
    </message>
    <message>
        <source>the desktop that shows the window</source>
        <translation>o ambiente de trabalho que mostra a janela</translation>
    </message>
    <message>
        <source>the session&apos;s bus: the desktop&apos;s notification service, which tells of messages that arrive while the window is not looked at, and the tray of some desktops</source>
        <translation>o barramento da sessão: o serviço de notificações do ambiente de trabalho, que avisa das mensagens que chegam enquanto ninguém olha a janela, e a bandeja de alguns ambientes</translation>
    </message>
    <message>
        <source>the system bus, where the Avahi daemon answers: the computers of the picker&apos;s &quot;local&quot; domain, and the announcement of this copy</source>
        <translation>o barramento do sistema, onde o serviço Avahi responde: os computadores do domínio “local” do seletor e o anúncio desta cópia</translation>
    </message>
    <message>
        <source>where the SMB client reads ~/.smb/smb.conf for the picker&apos;s workgroups</source>
        <translation>onde o cliente SMB lê ~/.smb/smb.conf para os grupos de trabalho do seletor</translation>
    </message>
    <message>
        <source>1: screen readers can read the window even when the desktop has not asked for it</source>
        <translation>1: leitores de tela podem ler a janela mesmo quando o ambiente de trabalho não pediu</translation>
    </message>
    <message>
        <source>written in the current directory when the program ends: the addresses this computer had during the run, one a line. Nothing else is kept.</source>
        <translation>gravado no diretório atual quando o programa termina: os endereços que este computador teve durante a execução, um por linha. Nada mais é guardado.</translation>
    </message>
    <message>
        <source>read by the SMB client when the picker lists the workgroups</source>
        <translation>lido pelo cliente SMB quando o seletor lista os grupos de trabalho</translation>
    </message>
    <message>
        <source>Usage: %1</source>
        <extracomment>The first line of --help; %1 is the program&apos;s name and its options.</extracomment>
        <translation>Uso: %1</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opções</translation>
    </message>
    <message>
        <source>Environment</source>
        <translation>Ambiente</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Arquivos</translation>
    </message>
    <message>
        <source>%1: %2 Try &apos;%1 --help&apos;.</source>
        <extracomment>A refused command line: %1 is the program&apos;s name, %2 the reason.</extracomment>
        <translation>%1: %2 Tente “%1 --help”.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Argumento inesperado “%1”.</translation>
    </message>
    <message>
        <source>the language of the texts, the first of them that is set; English where the program has no catalog for it</source>
        <translation>o idioma dos textos, a primeira delas que estiver definida; inglês quando o programa não tem catálogo para ele</translation>
    </message>
    <message>
        <source>Quillbeacon runs in the tray: click its icon to show its window. To end it, close the window or press Ctrl+C here.</source>
        <translation>O Quillbeacon está em execução na bandeja do sistema: clique no ícone dele para mostrar a janela. Para encerrá-lo, feche a janela ou pressione Ctrl+C aqui.</translation>
    </message>
    <message>
        <source>Quillbeacon runs in its window. To end it, close the window or press Ctrl+C here.</source>
        <translation>O Quillbeacon está em execução na janela dele. Para encerrá-lo, feche a janela ou pressione Ctrl+C aqui.</translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <extracomment>The second line of --help: the program&apos;s name and what it does.</extracomment>
        <translation>%1: %2.</translation>
    </message>
</context>
<context>
    <name>DesktopNotifications</name>
    <message>
        <source>Show</source>
        <extracomment>The notification&apos;s action: shows the window with the message.</extracomment>
        <translation>Mostrar</translation>
    </message>
</context>
<context>
    <name>MessageNotifier</name>
    <message>
        <source>Message from %1</source>
        <extracomment>A notification&apos;s title; %1 is the sender&apos;s address.</extracomment>
        <translation>Mensagem de %1</translation>
    </message>
    <message numerus="yes">
        <source>%n messages from %1</source>
        <extracomment>A notification&apos;s title: %n messages, all from the address %1.</extracomment>
        <translation>
            <numerusform>%n mensagem de %1</numerusform>
            <numerusform>%n mensagens de %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n messages from %1 and %2</source>
        <extracomment>A notification&apos;s title: %n messages from two addresses, the newest&apos;s sender first.</extracomment>
        <translation>
            <numerusform>%n mensagem de %1 e %2</numerusform>
            <numerusform>%n mensagens de %1 e %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n messages from %1 and others</source>
        <extracomment>A notification&apos;s title: %n messages from more than two addresses, the newest&apos;s first.</extracomment>
        <translation>
            <numerusform>%n mensagem de %1 e outros</numerusform>
            <numerusform>%n mensagens de %1 e outros</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MessageText</name>
    <message>
        <source>(The text of this message was dropped to make room for newer ones.)</source>
        <translation>(O texto desta mensagem foi descartado para dar lugar a outras mais recentes.)</translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <extracomment>A log entry: the sender&apos;s address and the date and time of arrival. Keep %1 first and %2 last: the host is read back from the text before the words between them.</extracomment>
        <translation>%1 em %2</translation>
    </message>
    <message>
        <source>The message is too long to send: it takes %1 bytes, and at most %2 fit in one message.</source>
        <translation>A mensagem é longa demais para ser enviada: ela ocupa %1 bytes, e cabem no máximo %2 em uma mensagem.</translation>
    </message>
    <message>
        <source> and %1 more</source>
        <extracomment>After a list of characters that could not be sent, the number of those not listed.</extracomment>
        <translation> e mais %1</translation>
    </message>
    <message>
        <source>The message was not sent: this locale&apos;s character set, %1, cannot carry %2.</source>
        <extracomment>%1 is a character set&apos;s name (UTF-8, ISO-8859-1), %2 the list of characters.</extracomment>
        <translation>A mensagem não foi enviada: o conjunto de caracteres desta localidade, %1, não consegue levar %2.</translation>
    </message>
    <message>
        <source>From %1 port %2 on %3 , message : </source>
        <extracomment>The heading of an urgent message&apos;s notice: the sender&apos;s address, its port, the date and time of arrival; the message follows on the next line.</extracomment>
        <translation>De %1 porta %2 em %3, mensagem: </translation>
    </message>
    <message>
        <source>No answer within 1 second.</source>
        <translation>Nenhuma resposta em 1 segundo.</translation>
    </message>
    <message>
        <source>No answer within %1 seconds.</source>
        <translation>Nenhuma resposta em %1 segundos.</translation>
    </message>
    <message>
        <source>The name was not found.</source>
        <translation>O nome não foi encontrado.</translation>
    </message>
    <message>
        <source>The network is unreachable.</source>
        <translation>A rede está inacessível.</translation>
    </message>
    <message>
        <source>The computer is unreachable: it does not answer on the network.</source>
        <translation>O computador está inacessível: ele não responde na rede.</translation>
    </message>
    <message>
        <source>This computer&apos;s firewall does not let the message out to UDP port %1.</source>
        <translation>O firewall deste computador não deixa a mensagem sair para a porta UDP %1.</translation>
    </message>
    <message>
        <source>The computer answered with something that is not the message.</source>
        <translation>O computador respondeu com algo que não é a mensagem.</translation>
    </message>
    <message>
        <source>This copy does not receive, so whatever holds UDP port %1 on this computer got the message.</source>
        <translation>Esta cópia não recebe; portanto, o que ocupa a porta UDP %1 neste computador recebeu a mensagem.</translation>
    </message>
    <message>
        <source>The message could not leave this computer.</source>
        <translation>A mensagem não pôde sair deste computador.</translation>
    </message>
    <message>
        <source>Send To %1 Fail !</source>
        <extracomment>The notice of a message that did not arrive; %1 is the host as the user typed it.</extracomment>
        <translation>Falha ao enviar para %1!</translation>
    </message>
    <message>
        <source>Waiting for %1...</source>
        <extracomment>The window&apos;s last line while a message waits for its answer; %1 is the host.</extracomment>
        <translation>Aguardando %1...</translation>
    </message>
    <message numerus="yes">
        <source>Waiting for %1 and %n more...</source>
        <extracomment>%1 is a host, %n how many others the message waits for.</extracomment>
        <translation>
            <numerusform>Aguardando %1 e mais %n...</numerusform>
            <numerusform>Aguardando %1 e mais %n...</numerusform>
        </translation>
    </message>
    <message>
        <source>Message from %1: %2</source>
        <extracomment>Spoken by a screen reader when a message arrives: the sender&apos;s address, then its text</extracomment>
        <translation>Mensagem de %1: %2</translation>
    </message>
    <message>
        <source>Nothing receives on UDP port %1 there. Check that Quillbeacon runs there and that its firewall lets it in:</source>
        <extracomment>%1 is a port number. The commands that let the program in follow on lines of their own.</extracomment>
        <translation>Nada recebe na porta UDP %1 lá. Verifique se o Quillbeacon está em execução lá e se o firewall dele o deixa entrar:</translation>
    </message>
    <message>
        <source>A firewall refused the message. On that computer, let Quillbeacon in:</source>
        <extracomment>The commands that let the program in follow on lines of their own.</extracomment>
        <translation>Um firewall recusou a mensagem. Naquele computador, deixe o Quillbeacon entrar:</translation>
    </message>
    <message>
        <source>An IPv4 address is four decimal numbers from 0 to 255 separated by dots, such as 192.168.1.10; shortened, octal and hexadecimal forms are not taken.</source>
        <translation>Um endereço IPv4 são quatro números decimais de 0 a 255 separados por pontos, como 192.168.1.10; formas abreviadas, octais e hexadecimais não são aceitas.</translation>
    </message>
    <message>
        <source>IPv6 addresses are not supported; use the computer&apos;s IPv4 address or its name.</source>
        <translation>Endereços IPv6 não são suportados; use o endereço IPv4 do computador ou o nome dele.</translation>
    </message>
    <message>
        <source>Tried %1: %2</source>
        <extracomment>An address of the host that a send tried, and why it failed there.</extracomment>
        <translation>Tentativa com %1: %2</translation>
    </message>
    <message>
        <source>Not tried: %1.</source>
        <extracomment>The host&apos;s other addresses, not tried since no answer is no proof that the message did not arrive.</extracomment>
        <translation>Não tentado: %1.</translation>
    </message>
    <message numerus="yes">
        <source>%1 older message(s) were removed to make room.</source>
        <extracomment>%1 is a number, as large as billions; the messages were the log&apos;s oldest entries</extracomment>
        <translation>
            <numerusform>%1 mensagem mais antiga foi removida para liberar espaço.</numerusform>
            <numerusform>%1 mensagens mais antigas foram removidas para liberar espaço.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NotReceiving</name>
    <message>
        <source>%1 (not receiving)</source>
        <extracomment>The window&apos;s title while the program cannot receive; %1 is the title.</extracomment>
        <translation>%1 (não recebe)</translation>
    </message>
    <message>
        <source>%1: not receiving (port %2: %3)</source>
        <extracomment>The tray icon&apos;s tip: %1 the program&apos;s name, %2 the port, %3 the system&apos;s reason (English).</extracomment>
        <translation>%1: não recebe (porta %2: %3)</translation>
    </message>
    <message>
        <source>Not receiving: port %1: %2</source>
        <extracomment>The window&apos;s last line: %1 the port, %2 the system&apos;s reason (English).</extracomment>
        <translation>Não recebe: porta %1: %2</translation>
    </message>
    <message>
        <source>Ports below 1024 need the capability cap_net_bind_service. Give it to this program file with
%1
or install the quillbeacon package, which gives it to the program it installs.</source>
        <extracomment>%1 is a command to copy as it is, on a line of its own.</extracomment>
        <translation>Portas abaixo de 1024 precisam da capacidade cap_net_bind_service. Dê essa capacidade a este arquivo de programa com
%1
ou instale o pacote quillbeacon, que a dá ao programa que instala.</translation>
    </message>
    <message>
        <source>A firewall may drop the messages of other computers. To let them through, with ufw:
%1
with firewalld:
%2</source>
        <extracomment>%1 and %2 are commands, each on a line of its own: keep them so.</extracomment>
        <translation>Um firewall pode descartar as mensagens de outros computadores. Para deixá-las passar, com ufw:
%1
com firewalld:
%2</translation>
    </message>
    <message>
        <source>Stopped receiving on port %1: %2. Messages sent to this computer are no longer acknowledged; start the program again to receive them.</source>
        <extracomment>%1 is a port number, %2 the system&apos;s reason in English</extracomment>
        <translation>A recepção na porta %1 parou: %2. As mensagens enviadas a este computador não são mais confirmadas; inicie o programa de novo para recebê-las.</translation>
    </message>
    <message>
        <source>Another program on this computer holds UDP port %1, perhaps another copy of this one or an echo service. End it and start this program again. This shows which it is:
%2</source>
        <extracomment>%1 is the port number; %2 a command on a line of its own, copied as it is.</extracomment>
        <translation>Outro programa neste computador ocupa a porta UDP %1, talvez outra cópia deste ou um serviço de eco. Encerre-o e inicie este programa de novo. Isto mostra qual é:
%2</translation>
    </message>
</context>
<context>
    <name>Notices</name>
    <message>
        <source>Error</source>
        <extracomment>What a screen reader says of the error box, besides its text.</extracomment>
        <translation>Erro</translation>
    </message>
    <message>
        <source>Notice text</source>
        <extracomment>What a screen reader calls the field that holds a notice&apos;s text</extracomment>
        <translation>Texto do aviso</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <extracomment>Not a text to show: &quot;LTR&quot; for a language written from left to right, &quot;RTL&quot; for one written from right to left. Qt lays the windows out in that direction.</extracomment>
        <translation>LTR</translation>
    </message>
</context>
<context>
    <name>Recipients</name>
    <message numerus="yes">
        <source>The message was not sent: the host box names %n recipients, and a message goes to at most %1 at once.</source>
        <extracomment>%n is how many recipients the host box names; %1 the most a message may go to.</extracomment>
        <translation>
            <numerusform>A mensagem não foi enviada: o campo Host indica %n destinatário, e uma mensagem vai para no máximo %1 de uma vez.</numerusform>
            <numerusform>A mensagem não foi enviada: o campo Host indica %n destinatários, e uma mensagem vai para no máximo %1 de uma vez.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n computer</source>
        <extracomment>In &quot;Waiting for 3 computers...&quot;: the recipients of one press of Send not yet heard of.</extracomment>
        <translation>
            <numerusform>%n computador</numerusform>
            <numerusform>%n computadores</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n computers</source>
        <extracomment>In &quot;Waiting for 3 computers...&quot;: the recipients of one press of Send not yet heard of.</extracomment>
        <translation>
            <numerusform>%n computador</numerusform>
            <numerusform>%n computadores</numerusform>
        </translation>
    </message>
    <message>
        <source>Send To %1 Success</source>
        <extracomment>The notice of a message that arrived; %1 is the host as the user typed it.</extracomment>
        <translation>Enviado para %1 com sucesso</translation>
    </message>
    <message numerus="yes">
        <source>answered by %n computer</source>
        <extracomment>The second line of a broadcast&apos;s success: how many computers answered it.</extracomment>
        <translation>
            <numerusform>respondida por %n computador</numerusform>
            <numerusform>respondida por %n computadores</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>answered by %n computers</source>
        <extracomment>The second line of a broadcast&apos;s success: how many computers answered it.</extracomment>
        <translation>
            <numerusform>respondida por %n computador</numerusform>
            <numerusform>respondida por %n computadores</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Acknowledged by %n of the %1.</source>
        <extracomment>The first line of the notice of a message to several recipients of which some failed: %n of them acknowledged it, out of %1. The failures follow, each on its own lines.</extracomment>
        <translation>
            <numerusform>Confirmada por %n dos %1.</numerusform>
            <numerusform>Confirmada por %n dos %1.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ScreenReaderAnnouncer</name>
    <message numerus="yes">
        <source>%1 (and %n more)</source>
        <extracomment>Said by a screen reader: the newest of several arrivals, and how many came with it</extracomment>
        <translation>
            <numerusform>%1 (e mais %n)</numerusform>
            <numerusform>%1 (e mais %n)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TFmComputers</name>
    <message>
        <source>Choosing it puts %1 in Host.</source>
        <extracomment>The tip of a computer in the picker: %1 is the address that choosing it puts in Host.</extracomment>
        <translation>Escolhê-lo coloca %1 em Host.</translation>
    </message>
    <message>
        <source>Windows computers answer from UDP port 3702: a firewall that refuses incoming UDP hides them. Let them in with %1, or with %2.</source>
        <extracomment>The tip of the picker&apos;s root. %1 and %2 are the commands that let the answers of Windows computers in through ufw and through firewalld.</extracomment>
        <translation>Os computadores Windows respondem da porta UDP 3702: um firewall que recusa UDP de entrada os esconde. Deixe-os entrar com %1, ou com %2.</translation>
    </message>
    <message>
        <source>Computers</source>
        <translation>Computadores</translation>
    </message>
    <message>
        <source>Choose a computer of the local network</source>
        <translation>Escolher um computador da rede local</translation>
    </message>
    <message>
        <source>電腦...</source>
        <extracomment>The picker&apos;s title, that of a list of computers (&quot;Computers...&quot;)</extracomment>
        <translation>Computadores...</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Rede</translation>
    </message>
    <message>
        <source>Domains and workgroups, each with its computers</source>
        <translation>Domínios e grupos de trabalho, cada um com seus computadores</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Atualizar</translation>
    </message>
    <message>
        <source>Asks the network again</source>
        <translation>Pergunta à rede de novo</translation>
    </message>
    <message>
        <source>Ask the network again</source>
        <translation>Perguntar à rede de novo</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Takes the selected computer as the host</source>
        <translation>Usa o computador selecionado como host</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>整個網路</source>
        <extracomment>The root of the picker&apos;s tree, above every domain and workgroup (&quot;Entire Network&quot;).</extracomment>
        <translation>Toda a rede</translation>
    </message>
    <message>
        <source>Computers running Quillbeacon</source>
        <extracomment>The picker&apos;s node that lists every computer where the program runs.</extracomment>
        <translation>Computadores com o Quillbeacon</translation>
    </message>
    <message>
        <source>%1 (this computer)</source>
        <translation>%1 (este computador)</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Sends short messages to the computers of the local network and logs those that arrive</source>
        <translation>Envia mensagens curtas aos computadores da rede local e registra as que chegam</translation>
    </message>
    <message>
        <source>&amp;Host</source>
        <extracomment>The computer that a message goes to: its name or address</extracomment>
        <translation>&amp;Host</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Host</translation>
    </message>
    <message>
        <source>The computer to send to: a name or an address; 255.255.255.255 is every computer</source>
        <translation>O computador de destino: um nome ou um endereço; 255.255.255.255 são todos os computadores</translation>
    </message>
    <message>
        <source>Choose computer</source>
        <translation>Escolher computador</translation>
    </message>
    <message>
        <source>Shows the computers of the local network</source>
        <translation>Mostra os computadores da rede local</translation>
    </message>
    <message>
        <source>Pick a computer on the network</source>
        <translation>Escolher um computador da rede</translation>
    </message>
    <message>
        <source>&amp;Message</source>
        <translation>&amp;Mensagem</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Mensagem</translation>
    </message>
    <message>
        <source>The text to send</source>
        <translation>O texto a enviar</translation>
    </message>
    <message>
        <source>Priority</source>
        <extracomment>How the receiver is told of a message: at once in a notice, or only in its log</extracomment>
        <translation>Prioridade</translation>
    </message>
    <message>
        <source>Immediately</source>
        <translation>Imediata</translation>
    </message>
    <message>
        <source>The message pops up on the receiver&apos;s screen</source>
        <translation>A mensagem aparece na tela do destinatário</translation>
    </message>
    <message>
        <source>&amp;Immediately</source>
        <extracomment>A priority: the message pops up on the receiver&apos;s screen</extracomment>
        <translation>&amp;Imediata</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>The message only enters the receiver&apos;s log</source>
        <translation>A mensagem só entra no registro do destinatário</translation>
    </message>
    <message>
        <source>&amp;Normal</source>
        <extracomment>A priority: the message only enters the receiver&apos;s log</extracomment>
        <translation>&amp;Normal</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>Sends the message to the host and tells whether it arrived</source>
        <translation>Envia a mensagem ao host e informa se ela chegou</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>&amp;Enviar</translation>
    </message>
    <message>
        <source>Received Message Log</source>
        <extracomment>The list of the messages that arrived</extracomment>
        <translation>Registro de mensagens recebidas</translation>
    </message>
    <message>
        <source>Received messages</source>
        <translation>Mensagens recebidas</translation>
    </message>
    <message>
        <source>One entry for each message that arrived: its sender and time</source>
        <translation>Uma entrada para cada mensagem que chegou: o remetente e a hora</translation>
    </message>
    <message>
        <source>Selected message</source>
        <translation>Mensagem selecionada</translation>
    </message>
    <message>
        <source>The text of the message selected in the log</source>
        <translation>O texto da mensagem selecionada no registro</translation>
    </message>
    <message>
        <source>啟動失敗</source>
        <extracomment>The heading of the error box when the program cannot receive (&quot;Start-up failed&quot;).</extracomment>
        <translation>Falha ao iniciar</translation>
    </message>
</context>
<context>
    <name>UdpServer</name>
    <message>
        <source>Could not start the listener. %1.</source>
        <extracomment>%1 is the system&apos;s reason, in the system&apos;s words.</extracomment>
        <translation>Não foi possível iniciar a escuta. %1.</translation>
    </message>
</context>
<context>
    <name>UdpSocket</name>
    <message>
        <source>Could not bind socket. Address and port are already in use.</source>
        <translation>Não foi possível vincular o socket. O endereço e a porta já estão em uso.</translation>
    </message>
    <message>
        <source>Could not bind socket. Permission denied.</source>
        <translation>Não foi possível vincular o socket. Permissão negada.</translation>
    </message>
    <message>
        <source>Could not bind socket. %1.</source>
        <extracomment>%1 is the system&apos;s reason, in the system&apos;s words.</extracomment>
        <translation>Não foi possível vincular o socket. %1.</translation>
    </message>
    <message>
        <source>Could not create socket. %1.</source>
        <extracomment>%1 is the system&apos;s reason, in the system&apos;s words.</extracomment>
        <translation>Não foi possível criar o socket. %1.</translation>
    </message>
</context>
</TS>
