<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="zh_TW">
<context>
    <name>AboutThisCatalog</name>
    <message>
        <source>This catalog was written by the program&apos;s developers. A native speaker&apos;s review is welcome: corrections of any size improve it.</source>
        <extracomment>Not shown: the word of each catalog on itself, where its translators read it. Say in it that the translation was made without a native speaker and that corrections are welcome.</extracomment>
        <translation>Este catálogo lo escribieron los desarrolladores del programa. Se agradece la revisión de un hablante nativo: cualquier corrección, por pequeña que sea, lo mejora.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>send short messages to the computers of a local network</source>
        <translation>enviar mensajes cortos a los equipos de una red local</translation>
    </message>
    <message>
        <source>Quillbeacon sends short text messages between the computers of one local network and shows those that arrive, in a window that lives in the tray. A message goes to one computer or, through 255.255.255.255, to all at once.</source>
        <translation>Quillbeacon envía mensajes de texto cortos entre los equipos de una red local y muestra los que llegan, en una ventana que vive en la bandeja del sistema. Un mensaje va a un equipo o, mediante 255.255.255.255, a todos a la vez.</translation>
    </message>
    <message>
        <source>Every running copy listens on UDP port 7 and answers each message with an exact copy of it, so that the sender learns that it arrived. Ports below 1024 are privileged: the program file needs the capability cap_net_bind_service, which the package gives it, as does the command sudo setcap cap_net_bind_service=+ep PROGRAM-FILE. Copying, rebuilding or chown drops it. Without it the program sends but does not receive, and its caption says so.</source>
        <translation>Cada copia en ejecución escucha en el puerto UDP 7 y responde a cada mensaje con una copia exacta, para que el remitente sepa que llegó. Los puertos por debajo de 1024 son privilegiados: el archivo del programa necesita la capacidad cap_net_bind_service, que le da el paquete, igual que la orden sudo setcap cap_net_bind_service=+ep ARCHIVO-DEL-PROGRAMA. Copiarlo, recompilarlo o chown se la quitan. Sin ella, el programa envía pero no recibe, y su barra de título lo indica.</translation>
    </message>
    <message>
        <source>print a short usage and exit</source>
        <translation>mostrar una breve ayuda y salir</translation>
    </message>
    <message>
        <source>print the version and exit</source>
        <translation>mostrar la versión y salir</translation>
    </message>
    <message>
        <source>Qt&apos;s own options, such as -platform NAME, -display DISPLAY or -style STYLE, go to Qt. Any other argument is refused.</source>
        <translation>Las opciones propias de Qt, como -platform NOMBRE, -display PANTALLA o -style ESTILO, van a Qt. Cualquier otro argumento se rechaza.</translation>
    </message>
    <message>
        <source>the character set in which messages are sent and read</source>
        <translation>el juego de caracteres en el que se envían y leen los mensajes</translation>
    </message>
    <message>
        <source>the desktop that shows the window</source>
        <translation>el escritorio que muestra la ventana</translation>
    </message>
    <message>
        <source>the session&apos;s bus: the desktop&apos;s notification service, which tells of messages that arrive while the window is not looked at, and the tray of some desktops</source>
        <translation>el bus de la sesión: el servicio de notificaciones del escritorio, que avisa de los mensajes que llegan mientras nadie mira la ventana, y la bandeja de algunos escritorios</translation>
    </message>
    <message>
        <source>the system bus, where the Avahi daemon answers: the computers of the picker&apos;s &quot;local&quot; domain, and the announcement of this copy</source>
        <translation>el bus del sistema, donde responde el demonio Avahi: los equipos del dominio «local» del selector y el anuncio de esta copia</translation>
    </message>
    <message>
        <source>where the SMB client reads ~/.smb/smb.conf for the picker&apos;s workgroups</source>
        <translation>donde el cliente SMB lee ~/.smb/smb.conf para los grupos de trabajo del selector</translation>
    </message>
    <message>
        <source>1: screen readers can read the window even when the desktop has not asked for it</source>
        <translation>1: los lectores de pantalla pueden leer la ventana aunque el escritorio no lo haya pedido</translation>
    </message>
    <message>
        <source>written in the current directory when the program ends: the addresses this computer had during the run, one a line. Nothing else is kept.</source>
        <translation>se escribe en el directorio actual cuando el programa termina: las direcciones que tuvo este equipo durante la ejecución, una por línea. No se guarda nada más.</translation>
    </message>
    <message>
        <source>read by the SMB client when the picker lists the workgroups</source>
        <translation>lo lee el cliente SMB cuando el selector enumera los grupos de trabajo</translation>
    </message>
    <message>
        <source>Usage: %1</source>
        <extracomment>The first line of --help; %1 is the program&apos;s name and its options.</extracomment>
        <translation>Uso: %1</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>Environment</source>
        <translation>Entorno</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Archivos</translation>
    </message>
    <message>
        <source>%1: %2 Try &apos;%1 --help&apos;.</source>
        <extracomment>A refused command line: %1 is the program&apos;s name, %2 the reason.</extracomment>
        <translation>%1: %2 Pruebe «%1 --help».</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Argumento inesperado «%1».</translation>
    </message>
    <message>
        <source>the language of the texts, the first of them that is set; English where the program has no catalog for it</source>
        <translation>el idioma de los textos, la primera de ellas que esté definida; inglés cuando el programa no tiene catálogo para él</translation>
    </message>
    <message>
        <source>Quillbeacon runs in the tray: click its icon to show its window. To end it, close the window or press Ctrl+C here.</source>
        <translation>Quillbeacon se ejecuta en la bandeja del sistema: haga clic en su icono para mostrar su ventana. Para terminarlo, cierre la ventana o pulse Ctrl+C aquí.</translation>
    </message>
    <message>
        <source>Quillbeacon runs in its window. To end it, close the window or press Ctrl+C here.</source>
        <translation>Quillbeacon se ejecuta en su ventana. Para terminarlo, cierre la ventana o pulse Ctrl+C aquí.</translation>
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
        <translation>Mensaje de %1</translation>
    </message>
    <message numerus="yes">
        <source>%n messages from %1</source>
        <extracomment>A notification&apos;s title: %n messages, all from the address %1.</extracomment>
        <translation>
            <numerusform>%n mensaje de %1</numerusform>
            <numerusform>%n mensajes de %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n messages from %1 and %2</source>
        <extracomment>A notification&apos;s title: %n messages from two addresses, the newest&apos;s sender first.</extracomment>
        <translation>
            <numerusform>%n mensaje de %1 y %2</numerusform>
            <numerusform>%n mensajes de %1 y %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n messages from %1 and others</source>
        <extracomment>A notification&apos;s title: %n messages from more than two addresses, the newest&apos;s first.</extracomment>
        <translation>
            <numerusform>%n mensaje de %1 y otros</numerusform>
            <numerusform>%n mensajes de %1 y otros</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MessageText</name>
    <message>
        <source>(The text of this message was dropped to make room for newer ones.)</source>
        <translation>(El texto de este mensaje se descartó para dejar sitio a otros más recientes.)</translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <extracomment>A log entry: the sender&apos;s address and the date and time of arrival. Keep %1 first and %2 last: the host is read back from the text before the words between them.</extracomment>
        <translation>%1 el %2</translation>
    </message>
    <message>
        <source>The message is too long to send: it takes %1 bytes, and at most %2 fit in one message.</source>
        <translation>El mensaje es demasiado largo para enviarlo: ocupa %1 bytes y en un mensaje caben como máximo %2.</translation>
    </message>
    <message>
        <source> and %1 more</source>
        <extracomment>After a list of characters that could not be sent, the number of those not listed.</extracomment>
        <translation> y %1 más</translation>
    </message>
    <message>
        <source>The message was not sent: this locale&apos;s character set, %1, cannot carry %2.</source>
        <extracomment>%1 is a character set&apos;s name (UTF-8, ISO-8859-1), %2 the list of characters.</extracomment>
        <translation>El mensaje no se envió: el juego de caracteres de esta configuración regional, %1, no puede transportar %2.</translation>
    </message>
    <message>
        <source>From %1 port %2 on %3 , message : </source>
        <extracomment>The heading of an urgent message&apos;s notice: the sender&apos;s address, its port, the date and time of arrival; the message follows on the next line.</extracomment>
        <translation>De %1 puerto %2 el %3, mensaje: </translation>
    </message>
    <message>
        <source>No answer within 1 second.</source>
        <translation>Sin respuesta en 1 segundo.</translation>
    </message>
    <message>
        <source>No answer within %1 seconds.</source>
        <translation>Sin respuesta en %1 segundos.</translation>
    </message>
    <message>
        <source>The name was not found.</source>
        <translation>No se encontró el nombre.</translation>
    </message>
    <message>
        <source>The network is unreachable.</source>
        <translation>La red no está accesible.</translation>
    </message>
    <message>
        <source>The computer is unreachable: it does not answer on the network.</source>
        <translation>El equipo no está accesible: no responde en la red.</translation>
    </message>
    <message>
        <source>This computer&apos;s firewall does not let the message out to UDP port %1.</source>
        <translation>El cortafuegos de este equipo no deja salir el mensaje hacia el puerto UDP %1.</translation>
    </message>
    <message>
        <source>The computer answered with something that is not the message.</source>
        <translation>El equipo respondió con algo que no es el mensaje.</translation>
    </message>
    <message>
        <source>This copy does not receive, so whatever holds UDP port %1 on this computer got the message.</source>
        <translation>Esta copia no recibe, así que el mensaje lo recibió lo que ocupa el puerto UDP %1 en este equipo.</translation>
    </message>
    <message>
        <source>The message could not leave this computer.</source>
        <translation>El mensaje no pudo salir de este equipo.</translation>
    </message>
    <message>
        <source>Send To %1 Fail !</source>
        <extracomment>The notice of a message that did not arrive; %1 is the host as the user typed it.</extracomment>
        <translation>¡Error al enviar a %1!</translation>
    </message>
    <message>
        <source>Waiting for %1...</source>
        <extracomment>The window&apos;s last line while a message waits for its answer; %1 is the host.</extracomment>
        <translation>Esperando a %1...</translation>
    </message>
    <message numerus="yes">
        <source>Waiting for %1 and %n more...</source>
        <extracomment>%1 is a host, %n how many others the message waits for.</extracomment>
        <translation>
            <numerusform>Esperando a %1 y %n más...</numerusform>
            <numerusform>Esperando a %1 y %n más...</numerusform>
        </translation>
    </message>
    <message>
        <source>Message from %1: %2</source>
        <extracomment>Spoken by a screen reader when a message arrives: the sender&apos;s address, then its text</extracomment>
        <translation>Mensaje de %1: %2</translation>
    </message>
    <message>
        <source>Nothing receives on UDP port %1 there. Check that Quillbeacon runs there and that its firewall lets it in:</source>
        <extracomment>%1 is a port number. The commands that let the program in follow on lines of their own.</extracomment>
        <translation>Allí nada recibe en el puerto UDP %1. Compruebe que Quillbeacon se está ejecutando allí y que su cortafuegos lo deja entrar:</translation>
    </message>
    <message>
        <source>A firewall refused the message. On that computer, let Quillbeacon in:</source>
        <extracomment>The commands that let the program in follow on lines of their own.</extracomment>
        <translation>Un cortafuegos rechazó el mensaje. En ese equipo, deje entrar a Quillbeacon:</translation>
    </message>
    <message>
        <source>An IPv4 address is four decimal numbers from 0 to 255 separated by dots, such as 192.168.1.10; shortened, octal and hexadecimal forms are not taken.</source>
        <translation>Una dirección IPv4 son cuatro números decimales de 0 a 255 separados por puntos, como 192.168.1.10; no se aceptan formas abreviadas, octales ni hexadecimales.</translation>
    </message>
    <message>
        <source>IPv6 addresses are not supported; use the computer&apos;s IPv4 address or its name.</source>
        <translation>Las direcciones IPv6 no se admiten; use la dirección IPv4 del equipo o su nombre.</translation>
    </message>
    <message>
        <source>Tried %1: %2</source>
        <extracomment>An address of the host that a send tried, and why it failed there.</extracomment>
        <translation>Intento con %1: %2</translation>
    </message>
    <message>
        <source>Not tried: %1.</source>
        <extracomment>The host&apos;s other addresses, not tried since no answer is no proof that the message did not arrive.</extracomment>
        <translation>No probado: %1.</translation>
    </message>
    <message numerus="yes">
        <source>%1 older message(s) were removed to make room.</source>
        <extracomment>%1 is a number, as large as billions; the messages were the log&apos;s oldest entries</extracomment>
        <translation>
            <numerusform>Se eliminó %1 mensaje antiguo para dejar espacio.</numerusform>
            <numerusform>Se eliminaron %1 mensajes antiguos para dejar espacio.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NotReceiving</name>
    <message>
        <source>%1 (not receiving)</source>
        <extracomment>The window&apos;s title while the program cannot receive; %1 is the title.</extracomment>
        <translation>%1 (no recibe)</translation>
    </message>
    <message>
        <source>%1: not receiving (port %2: %3)</source>
        <extracomment>The tray icon&apos;s tip: %1 the program&apos;s name, %2 the port, %3 the system&apos;s reason (English).</extracomment>
        <translation>%1: no recibe (puerto %2: %3)</translation>
    </message>
    <message>
        <source>Not receiving: port %1: %2</source>
        <extracomment>The window&apos;s last line: %1 the port, %2 the system&apos;s reason (English).</extracomment>
        <translation>No recibe: puerto %1: %2</translation>
    </message>
    <message>
        <source>Ports below 1024 need the capability cap_net_bind_service. Give it to this program file with
%1
or install the quillbeacon package, which gives it to the program it installs.</source>
        <extracomment>%1 is a command to copy as it is, on a line of its own.</extracomment>
        <translation>Los puertos por debajo de 1024 necesitan la capacidad cap_net_bind_service. Désela a este archivo de programa con
%1
o instale el paquete quillbeacon, que se la da al programa que instala.</translation>
    </message>
    <message>
        <source>A firewall may drop the messages of other computers. To let them through, with ufw:
%1
with firewalld:
%2</source>
        <extracomment>%1 and %2 are commands, each on a line of its own: keep them so.</extracomment>
        <translation>Un cortafuegos puede descartar los mensajes de otros equipos. Para dejarlos pasar, con ufw:
%1
con firewalld:
%2</translation>
    </message>
    <message>
        <source>Stopped receiving on port %1: %2. Messages sent to this computer are no longer acknowledged; start the program again to receive them.</source>
        <extracomment>%1 is a port number, %2 the system&apos;s reason in English</extracomment>
        <translation>Se dejó de recibir en el puerto %1: %2. Los mensajes enviados a este equipo ya no se confirman; vuelva a iniciar el programa para recibirlos.</translation>
    </message>
    <message>
        <source>Another program on this computer holds UDP port %1, perhaps another copy of this one or an echo service. End it and start this program again. This shows which it is:
%2</source>
        <extracomment>%1 is the port number; %2 a command on a line of its own, copied as it is.</extracomment>
        <translation>Otro programa de este equipo ocupa el puerto UDP %1, quizá otra copia de este o un servicio de eco. Ciérrelo y vuelva a iniciar este programa. Esto muestra cuál es:
%2</translation>
    </message>
</context>
<context>
    <name>Notices</name>
    <message>
        <source>Error</source>
        <extracomment>What a screen reader says of the error box, besides its text.</extracomment>
        <translation>Error</translation>
    </message>
    <message>
        <source>Notice text</source>
        <extracomment>What a screen reader calls the field that holds a notice&apos;s text</extracomment>
        <translation>Texto del aviso</translation>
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
            <numerusform>El mensaje no se envió: el campo Host indica %n destinatario, y un mensaje va como máximo a %1 a la vez.</numerusform>
            <numerusform>El mensaje no se envió: el campo Host indica %n destinatarios, y un mensaje va como máximo a %1 a la vez.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n computer</source>
        <extracomment>In &quot;Waiting for 3 computers...&quot;: the recipients of one press of Send not yet heard of.</extracomment>
        <translation>
            <numerusform>%n equipo</numerusform>
            <numerusform>%n equipos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n computers</source>
        <extracomment>In &quot;Waiting for 3 computers...&quot;: the recipients of one press of Send not yet heard of.</extracomment>
        <translation>
            <numerusform>%n equipo</numerusform>
            <numerusform>%n equipos</numerusform>
        </translation>
    </message>
    <message>
        <source>Send To %1 Success</source>
        <extracomment>The notice of a message that arrived; %1 is the host as the user typed it.</extracomment>
        <translation>Enviado a %1 correctamente</translation>
    </message>
    <message numerus="yes">
        <source>answered by %n computer</source>
        <extracomment>The second line of a broadcast&apos;s success: how many computers answered it.</extracomment>
        <translation>
            <numerusform>respondido por %n equipo</numerusform>
            <numerusform>respondido por %n equipos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>answered by %n computers</source>
        <extracomment>The second line of a broadcast&apos;s success: how many computers answered it.</extracomment>
        <translation>
            <numerusform>respondido por %n equipo</numerusform>
            <numerusform>respondido por %n equipos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Acknowledged by %n of the %1.</source>
        <extracomment>The first line of the notice of a message to several recipients of which some failed: %n of them acknowledged it, out of %1. The failures follow, each on its own lines.</extracomment>
        <translation>
            <numerusform>Confirmado por %n de los %1.</numerusform>
            <numerusform>Confirmado por %n de los %1.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ScreenReaderAnnouncer</name>
    <message numerus="yes">
        <source>%1 (and %n more)</source>
        <extracomment>Said by a screen reader: the newest of several arrivals, and how many came with it</extracomment>
        <translation>
            <numerusform>%1 (y %n más)</numerusform>
            <numerusform>%1 (y %n más)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TFmComputers</name>
    <message>
        <source>Choosing it puts %1 in Host.</source>
        <extracomment>The tip of a computer in the picker: %1 is the address that choosing it puts in Host.</extracomment>
        <translation>Elegirlo pone %1 en Host.</translation>
    </message>
    <message>
        <source>Windows computers answer from UDP port 3702: a firewall that refuses incoming UDP hides them. Let them in with %1, or with %2.</source>
        <extracomment>The tip of the picker&apos;s root. %1 and %2 are the commands that let the answers of Windows computers in through ufw and through firewalld.</extracomment>
        <translation>Los equipos Windows responden desde el puerto UDP 3702: un cortafuegos que rechaza el UDP entrante los oculta. Déjelos entrar con %1, o con %2.</translation>
    </message>
    <message>
        <source>Computers</source>
        <translation>Equipos</translation>
    </message>
    <message>
        <source>Choose a computer of the local network</source>
        <translation>Elegir un equipo de la red local</translation>
    </message>
    <message>
        <source>電腦...</source>
        <extracomment>The picker&apos;s title, that of a list of computers (&quot;Computers...&quot;)</extracomment>
        <translation>Equipos...</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Domains and workgroups, each with its computers</source>
        <translation>Dominios y grupos de trabajo, cada uno con sus equipos</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>Asks the network again</source>
        <translation>Vuelve a preguntar a la red</translation>
    </message>
    <message>
        <source>Ask the network again</source>
        <translation>Volver a preguntar a la red</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Takes the selected computer as the host</source>
        <translation>Toma el equipo seleccionado como host</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>整個網路</source>
        <extracomment>The root of the picker&apos;s tree, above every domain and workgroup (&quot;Entire Network&quot;).</extracomment>
        <translation>Toda la red</translation>
    </message>
    <message>
        <source>Computers running Quillbeacon</source>
        <extracomment>The picker&apos;s node that lists every computer where the program runs.</extracomment>
        <translation>Equipos con Quillbeacon</translation>
    </message>
    <message>
        <source>%1 (this computer)</source>
        <translation>%1 (este equipo)</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Sends short messages to the computers of the local network and logs those that arrive</source>
        <translation>Envía mensajes cortos a los equipos de la red local y registra los que llegan</translation>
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
        <translation>El equipo al que enviar: un nombre o una dirección; 255.255.255.255 son todos los equipos</translation>
    </message>
    <message>
        <source>Choose computer</source>
        <translation>Elegir equipo</translation>
    </message>
    <message>
        <source>Shows the computers of the local network</source>
        <translation>Muestra los equipos de la red local</translation>
    </message>
    <message>
        <source>Pick a computer on the network</source>
        <translation>Elegir un equipo de la red</translation>
    </message>
    <message>
        <source>&amp;Message</source>
        <translation>&amp;Mensaje</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>The text to send</source>
        <translation>El texto que se enviará</translation>
    </message>
    <message>
        <source>Priority</source>
        <extracomment>How the receiver is told of a message: at once in a notice, or only in its log</extracomment>
        <translation>Prioridad</translation>
    </message>
    <message>
        <source>Immediately</source>
        <translation>Inmediata</translation>
    </message>
    <message>
        <source>The message pops up on the receiver&apos;s screen</source>
        <translation>El mensaje aparece en la pantalla del destinatario</translation>
    </message>
    <message>
        <source>&amp;Immediately</source>
        <extracomment>A priority: the message pops up on the receiver&apos;s screen</extracomment>
        <translation>&amp;Inmediata</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>The message only enters the receiver&apos;s log</source>
        <translation>El mensaje solo entra en el registro del destinatario</translation>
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
        <translation>Envía el mensaje al host e indica si llegó</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>&amp;Enviar</translation>
    </message>
    <message>
        <source>Received Message Log</source>
        <extracomment>The list of the messages that arrived</extracomment>
        <translation>Registro de mensajes recibidos</translation>
    </message>
    <message>
        <source>Received messages</source>
        <translation>Mensajes recibidos</translation>
    </message>
    <message>
        <source>One entry for each message that arrived: its sender and time</source>
        <translation>Una entrada por cada mensaje que llegó: su remitente y la hora</translation>
    </message>
    <message>
        <source>Selected message</source>
        <translation>Mensaje seleccionado</translation>
    </message>
    <message>
        <source>The text of the message selected in the log</source>
        <translation>El texto del mensaje seleccionado en el registro</translation>
    </message>
    <message>
        <source>啟動失敗</source>
        <extracomment>The heading of the error box when the program cannot receive (&quot;Start-up failed&quot;).</extracomment>
        <translation>Error al iniciar</translation>
    </message>
</context>
<context>
    <name>UdpServer</name>
    <message>
        <source>Could not start the listener. %1.</source>
        <extracomment>%1 is the system&apos;s reason, in the system&apos;s words.</extracomment>
        <translation>No se pudo iniciar la escucha. %1.</translation>
    </message>
</context>
<context>
    <name>UdpSocket</name>
    <message>
        <source>Could not bind socket. Address and port are already in use.</source>
        <translation>No se pudo vincular el socket. La dirección y el puerto ya están en uso.</translation>
    </message>
    <message>
        <source>Could not bind socket. Permission denied.</source>
        <translation>No se pudo vincular el socket. Permiso denegado.</translation>
    </message>
    <message>
        <source>Could not bind socket. %1.</source>
        <extracomment>%1 is the system&apos;s reason, in the system&apos;s words.</extracomment>
        <translation>No se pudo vincular el socket. %1.</translation>
    </message>
    <message>
        <source>Could not create socket. %1.</source>
        <extracomment>%1 is the system&apos;s reason, in the system&apos;s words.</extracomment>
        <translation>No se pudo crear el socket. %1.</translation>
    </message>
</context>
</TS>
