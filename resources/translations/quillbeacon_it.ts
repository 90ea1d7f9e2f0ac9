<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="zh_TW">
<context>
    <name>AboutThisCatalog</name>
    <message>
        <source>This catalog was written by the program&apos;s developers. A native speaker&apos;s review is welcome: corrections of any size improve it.</source>
        <extracomment>Not shown: the word of each catalog on itself, where its translators read it. Say in it that the translation was made without a native speaker and that corrections are welcome.</extracomment>
        <translation>Questo catalogo è stato scritto dagli sviluppatori del programma. Una revisione da parte di un madrelingua è benvenuta: correzioni di ogni dimensione lo migliorano.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>send short messages to the computers of a local network</source>
        <translation>inviare brevi messaggi ai computer di una rete locale</translation>
    </message>
    <message>
        <source>Quillbeacon sends short text messages between the computers of one local network and shows those that arrive, in a window that lives in the tray. A message goes to one computer or, through 255.255.255.255, to all at once.</source>
        <translation>Quillbeacon invia brevi messaggi di testo tra i computer di una rete locale e mostra quelli che arrivano, in una finestra che risiede nell&apos;area di notifica. Un messaggio va a un computer o, tramite 255.255.255.255, a tutti insieme.</translation>
    </message>
    <message>
        <source>Every running copy listens on UDP port 7 and answers each message with an exact copy of it, so that the sender learns that it arrived. Ports below 1024 are privileged: the program file needs the capability cap_net_bind_service, which the package gives it, as does the command sudo setcap cap_net_bind_service=+ep PROGRAM-FILE. Copying, rebuilding or chown drops it. Without it the program sends but does not receive, and its caption says so.</source>
        <translation>Ogni copia in esecuzione ascolta sulla porta UDP 7 e risponde a ogni messaggio con una sua copia esatta, così il mittente sa che è arrivato. Le porte sotto 1024 sono privilegiate: il file del programma ha bisogno della capacità cap_net_bind_service, che il pacchetto gli dà, come fa il comando sudo setcap cap_net_bind_service=+ep FILE-DEL-PROGRAMMA. Copiarlo, ricompilarlo o chown la tolgono. Senza di essa il programma invia ma non riceve, e la sua barra del titolo lo dice.</translation>
    </message>
    <message>
        <source>print a short usage and exit</source>
        <translation>mostra un breve aiuto ed esce</translation>
    </message>
    <message>
        <source>print the version and exit</source>
        <translation>mostra la versione ed esce</translation>
    </message>
    <message>
        <source>Qt&apos;s own options, such as -platform NAME, -display DISPLAY or -style STYLE, go to Qt. Any other argument is refused.</source>
        <translation>Le opzioni proprie di Qt, come -platform NOME, -display DISPLAY o -style STILE, vanno a Qt. Ogni altro argomento viene rifiutato.</translation>
    </message>
    <message>
        <source>the character set in which messages are sent and read</source>
        <translation>il set di caratteri in cui i messaggi vengono inviati e letti</translation>
    </message>
    <message>
        <source>the desktop that shows the window</source>
        <translation>il desktop che mostra la finestra</translation>
    </message>
    <message>
        <source>the session&apos;s bus: the desktop&apos;s notification service, which tells of messages that arrive while the window is not looked at, and the tray of some desktops</source>
        <translation>il bus della sessione: il servizio di notifica del desktop, che avvisa dei messaggi che arrivano mentre nessuno guarda la finestra, e l&apos;area di notifica di alcuni desktop</translation>
    </message>
    <message>
        <source>the system bus, where the Avahi daemon answers: the computers of the picker&apos;s &quot;local&quot; domain, and the announcement of this copy</source>
        <translation>il bus di sistema, dove risponde il demone Avahi: i computer del dominio «local» del selettore e l&apos;annuncio di questa copia</translation>
    </message>
    <message>
        <source>where the SMB client reads ~/.smb/smb.conf for the picker&apos;s workgroups</source>
        <translation>dove il client SMB legge ~/.smb/smb.conf per i gruppi di lavoro del selettore</translation>
    </message>
    <message>
        <source>1: screen readers can read the window even when the desktop has not asked for it</source>
        <translation>1: i lettori di schermo possono leggere la finestra anche se il desktop non l&apos;ha chiesto</translation>
    </message>
    <message>
        <source>written in the current directory when the program ends: the addresses this computer had during the run, one a line. Nothing else is kept.</source>
        <translation>scritto nella cartella corrente quando il programma termina: gli indirizzi che questo computer ha avuto durante l&apos;esecuzione, uno per riga. Nient&apos;altro viene conservato.</translation>
    </message>
    <message>
        <source>read by the SMB client when the picker lists the workgroups</source>
        <translation>letto dal client SMB quando il selettore elenca i gruppi di lavoro</translation>
    </message>
    <message>
        <source>Usage: %1</source>
        <extracomment>The first line of --help; %1 is the program&apos;s name and its options.</extracomment>
        <translation>Uso: %1</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opzioni</translation>
    </message>
    <message>
        <source>Environment</source>
        <translation>Ambiente</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>File</translation>
    </message>
    <message>
        <source>%1: %2 Try &apos;%1 --help&apos;.</source>
        <extracomment>A refused command line: %1 is the program&apos;s name, %2 the reason.</extracomment>
        <translation>%1: %2 Provare «%1 --help».</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Argomento inatteso «%1».</translation>
    </message>
    <message>
        <source>the language of the texts, the first of them that is set; English where the program has no catalog for it</source>
        <translation>la lingua dei testi, la prima di esse che è impostata; l&apos;inglese dove il programma non ha un catalogo per essa</translation>
    </message>
    <message>
        <source>Quillbeacon runs in the tray: click its icon to show its window. To end it, close the window or press Ctrl+C here.</source>
        <translation>Quillbeacon è in esecuzione nell&apos;area di notifica: fare clic sulla sua icona per mostrarne la finestra. Per terminarlo, chiudere la finestra o premere qui Ctrl+C.</translation>
    </message>
    <message>
        <source>Quillbeacon runs in its window. To end it, close the window or press Ctrl+C here.</source>
        <translation>Quillbeacon è in esecuzione nella sua finestra. Per terminarlo, chiudere la finestra o premere qui Ctrl+C.</translation>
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
        <translation>Mostra</translation>
    </message>
</context>
<context>
    <name>MessageNotifier</name>
    <message>
        <source>Message from %1</source>
        <extracomment>A notification&apos;s title; %1 is the sender&apos;s address.</extracomment>
        <translation>Messaggio da %1</translation>
    </message>
    <message numerus="yes">
        <source>%n messages from %1</source>
        <extracomment>A notification&apos;s title: %n messages, all from the address %1.</extracomment>
        <translation>
            <numerusform>%n messaggio da %1</numerusform>
            <numerusform>%n messaggi da %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n messages from %1 and %2</source>
        <extracomment>A notification&apos;s title: %n messages from two addresses, the newest&apos;s sender first.</extracomment>
        <translation>
            <numerusform>%n messaggio da %1 e %2</numerusform>
            <numerusform>%n messaggi da %1 e %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n messages from %1 and others</source>
        <extracomment>A notification&apos;s title: %n messages from more than two addresses, the newest&apos;s first.</extracomment>
        <translation>
            <numerusform>%n messaggio da %1 e altri</numerusform>
            <numerusform>%n messaggi da %1 e altri</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MessageText</name>
    <message>
        <source>(The text of this message was dropped to make room for newer ones.)</source>
        <translation>(Il testo di questo messaggio è stato scartato per fare posto a quelli più recenti.)</translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <extracomment>A log entry: the sender&apos;s address and the date and time of arrival. Keep %1 first and %2 last: the host is read back from the text before the words between them.</extracomment>
        <translation>%1 il %2</translation>
    </message>
    <message>
        <source>The message is too long to send: it takes %1 bytes, and at most %2 fit in one message.</source>
        <translation>Il messaggio è troppo lungo da inviare: occupa %1 byte, e in un messaggio ne entrano al massimo %2.</translation>
    </message>
    <message>
        <source> and %1 more</source>
        <extracomment>After a list of characters that could not be sent, the number of those not listed.</extracomment>
        <translation> e altri %1</translation>
    </message>
    <message>
        <source>The message was not sent: this locale&apos;s character set, %1, cannot carry %2.</source>
        <extracomment>%1 is a character set&apos;s name (UTF-8, ISO-8859-1), %2 the list of characters.</extracomment>
        <translation>Il messaggio non è stato inviato: il set di caratteri di questa localizzazione, %1, non può contenere %2.</translation>
    </message>
    <message>
        <source>From %1 port %2 on %3 , message : </source>
        <extracomment>The heading of an urgent message&apos;s notice: the sender&apos;s address, its port, the date and time of arrival; the message follows on the next line.</extracomment>
        <translation>Da %1 porta %2 il %3, messaggio: </translation>
    </message>
    <message>
        <source>No answer within 1 second.</source>
        <translation>Nessuna risposta entro 1 secondo.</translation>
    </message>
    <message>
        <source>No answer within %1 seconds.</source>
        <translation>Nessuna risposta entro %1 secondi.</translation>
    </message>
    <message>
        <source>The name was not found.</source>
        <translation>Il nome non è stato trovato.</translation>
    </message>
    <message>
        <source>The network is unreachable.</source>
        <translation>La rete non è raggiungibile.</translation>
    </message>
    <message>
        <source>The computer is unreachable: it does not answer on the network.</source>
        <translation>Il computer non è raggiungibile: non risponde sulla rete.</translation>
    </message>
    <message>
        <source>This computer&apos;s firewall does not let the message out to UDP port %1.</source>
        <translation>Il firewall di questo computer non lascia uscire il messaggio verso la porta UDP %1.</translation>
    </message>
    <message>
        <source>The computer answered with something that is not the message.</source>
        <translation>Il computer ha risposto con qualcosa che non è il messaggio.</translation>
    </message>
    <message>
        <source>This copy does not receive, so whatever holds UDP port %1 on this computer got the message.</source>
        <translation>Questa copia non riceve, quindi il messaggio l&apos;ha ricevuto ciò che occupa la porta UDP %1 su questo computer.</translation>
    </message>
    <message>
        <source>The message could not leave this computer.</source>
        <translation>Il messaggio non è potuto uscire da questo computer.</translation>
    </message>
    <message>
        <source>Send To %1 Fail !</source>
        <extracomment>The notice of a message that did not arrive; %1 is the host as the user typed it.</extracomment>
        <translation>Invio a %1 non riuscito!</translation>
    </message>
    <message>
        <source>Waiting for %1...</source>
        <extracomment>The window&apos;s last line while a message waits for its answer; %1 is the host.</extracomment>
        <translation>In attesa di %1...</translation>
    </message>
    <message numerus="yes">
        <source>Waiting for %1 and %n more...</source>
        <extracomment>%1 is a host, %n how many others the message waits for.</extracomment>
        <translation>
            <numerusform>In attesa di %1 e di altri %n...</numerusform>
            <numerusform>In attesa di %1 e di altri %n...</numerusform>
        </translation>
    </message>
    <message>
        <source>Message from %1: %2</source>
        <extracomment>Spoken by a screen reader when a message arrives: the sender&apos;s address, then its text</extracomment>
        <translation>Messaggio da %1: %2</translation>
    </message>
    <message>
        <source>Nothing receives on UDP port %1 there. Check that Quillbeacon runs there and that its firewall lets it in:</source>
        <extracomment>%1 is a port number. The commands that let the program in follow on lines of their own.</extracomment>
        <translation>Lì niente riceve sulla porta UDP %1. Verificare che Quillbeacon sia in esecuzione lì e che il suo firewall lo lasci entrare:</translation>
    </message>
    <message>
        <source>A firewall refused the message. On that computer, let Quillbeacon in:</source>
        <extracomment>The commands that let the program in follow on lines of their own.</extracomment>
        <translation>Un firewall ha rifiutato il messaggio. Su quel computer, lasciare entrare Quillbeacon:</translation>
    </message>
    <message>
        <source>An IPv4 address is four decimal numbers from 0 to 255 separated by dots, such as 192.168.1.10; shortened, octal and hexadecimal forms are not taken.</source>
        <translation>Un indirizzo IPv4 è formato da quattro numeri decimali da 0 a 255 separati da punti, come 192.168.1.10; le forme abbreviate, ottali ed esadecimali non sono accettate.</translation>
    </message>
    <message>
        <source>IPv6 addresses are not supported; use the computer&apos;s IPv4 address or its name.</source>
        <translation>Gli indirizzi IPv6 non sono supportati; usare l&apos;indirizzo IPv4 del computer o il suo nome.</translation>
    </message>
    <message>
        <source>Tried %1: %2</source>
        <extracomment>An address of the host that a send tried, and why it failed there.</extracomment>
        <translation>Tentativo con %1: %2</translation>
    </message>
    <message>
        <source>Not tried: %1.</source>
        <extracomment>The host&apos;s other addresses, not tried since no answer is no proof that the message did not arrive.</extracomment>
        <translation>Non provato: %1.</translation>
    </message>
    <message numerus="yes">
        <source>%1 older message(s) were removed to make room.</source>
        <extracomment>%1 is a number, as large as billions; the messages were the log&apos;s oldest entries</extracomment>
        <translation>
            <numerusform>%1 messaggio meno recente è stato rimosso per fare spazio.</numerusform>
            <numerusform>%1 messaggi meno recenti sono stati rimossi per fare spazio.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NotReceiving</name>
    <message>
        <source>%1 (not receiving)</source>
        <extracomment>The window&apos;s title while the program cannot receive; %1 is the title.</extracomment>
        <translation>%1 (non riceve)</translation>
    </message>
    <message>
        <source>%1: not receiving (port %2: %3)</source>
        <extracomment>The tray icon&apos;s tip: %1 the program&apos;s name, %2 the port, %3 the system&apos;s reason (English).</extracomment>
        <translation>%1: non riceve (porta %2: %3)</translation>
    </message>
    <message>
        <source>Not receiving: port %1: %2</source>
        <extracomment>The window&apos;s last line: %1 the port, %2 the system&apos;s reason (English).</extracomment>
        <translation>Non riceve: porta %1: %2</translation>
    </message>
    <message>
        <source>Ports below 1024 need the capability cap_net_bind_service. Give it to this program file with
%1
or install the quillbeacon package, which gives it to the program it installs.</source>
        <extracomment>%1 is a command to copy as it is, on a line of its own.</extracomment>
        <translation>Le porte sotto 1024 richiedono la capacità cap_net_bind_service. Darla a questo file di programma con
%1
oppure installare il pacchetto quillbeacon, che la dà al programma che installa.</translation>
    </message>
    <message>
        <source>A firewall may drop the messages of other computers. To let them through, with ufw:
%1
with firewalld:
%2</source>
        <extracomment>%1 and %2 are commands, each on a line of its own: keep them so.</extracomment>
        <translation>Un firewall può scartare i messaggi degli altri computer. Per lasciarli passare, con ufw:
%1
con firewalld:
%2</translation>
    </message>
    <message>
        <source>Stopped receiving on port %1: %2. Messages sent to this computer are no longer acknowledged; start the program again to receive them.</source>
        <extracomment>%1 is a port number, %2 the system&apos;s reason in English</extracomment>
        <translation>La ricezione sulla porta %1 si è interrotta: %2. I messaggi inviati a questo computer non vengono più confermati; avviare di nuovo il programma per riceverli.</translation>
    </message>
    <message>
        <source>Another program on this computer holds UDP port %1, perhaps another copy of this one or an echo service. End it and start this program again. This shows which it is:
%2</source>
        <extracomment>%1 is the port number; %2 a command on a line of its own, copied as it is.</extracomment>
        <translation>Un altro programma su questo computer occupa la porta UDP %1, forse un&apos;altra copia di questo o un servizio echo. Chiuderlo e avviare di nuovo questo programma. Questo mostra quale sia:
%2</translation>
    </message>
</context>
<context>
    <name>Notices</name>
    <message>
        <source>Error</source>
        <extracomment>What a screen reader says of the error box, besides its text.</extracomment>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Notice text</source>
        <extracomment>What a screen reader calls the field that holds a notice&apos;s text</extracomment>
        <translation>Testo dell&apos;avviso</translation>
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
            <numerusform>Il messaggio non è stato inviato: il campo Host indica %n destinatario, e un messaggio va al massimo a %1 alla volta.</numerusform>
            <numerusform>Il messaggio non è stato inviato: il campo Host indica %n destinatari, e un messaggio va al massimo a %1 alla volta.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n computer</source>
        <extracomment>In &quot;Waiting for 3 computers...&quot;: the recipients of one press of Send not yet heard of.</extracomment>
        <translation>
            <numerusform>%n computer</numerusform>
            <numerusform>%n computer</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n computers</source>
        <extracomment>In &quot;Waiting for 3 computers...&quot;: the recipients of one press of Send not yet heard of.</extracomment>
        <translation>
            <numerusform>%n computer</numerusform>
            <numerusform>%n computer</numerusform>
        </translation>
    </message>
    <message>
        <source>Send To %1 Success</source>
        <extracomment>The notice of a message that arrived; %1 is the host as the user typed it.</extracomment>
        <translation>Invio a %1 riuscito</translation>
    </message>
    <message numerus="yes">
        <source>answered by %n computer</source>
        <extracomment>The second line of a broadcast&apos;s success: how many computers answered it.</extracomment>
        <translation>
            <numerusform>risposto da %n computer</numerusform>
            <numerusform>risposto da %n computer</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>answered by %n computers</source>
        <extracomment>The second line of a broadcast&apos;s success: how many computers answered it.</extracomment>
        <translation>
            <numerusform>risposto da %n computer</numerusform>
            <numerusform>risposto da %n computer</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Acknowledged by %n of the %1.</source>
        <extracomment>The first line of the notice of a message to several recipients of which some failed: %n of them acknowledged it, out of %1. The failures follow, each on its own lines.</extracomment>
        <translation>
            <numerusform>Confermato da %n dei %1.</numerusform>
            <numerusform>Confermato da %n dei %1.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ScreenReaderAnnouncer</name>
    <message numerus="yes">
        <source>%1 (and %n more)</source>
        <extracomment>Said by a screen reader: the newest of several arrivals, and how many came with it</extracomment>
        <translation>
            <numerusform>%1 (e altri %n)</numerusform>
            <numerusform>%1 (e altri %n)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TFmComputers</name>
    <message>
        <source>Choosing it puts %1 in Host.</source>
        <extracomment>The tip of a computer in the picker: %1 is the address that choosing it puts in Host.</extracomment>
        <translation>Sceglierlo mette %1 in Host.</translation>
    </message>
    <message>
        <source>Windows computers answer from UDP port 3702: a firewall that refuses incoming UDP hides them. Let them in with %1, or with %2.</source>
        <extracomment>The tip of the picker&apos;s root. %1 and %2 are the commands that let the answers of Windows computers in through ufw and through firewalld.</extracomment>
        <translation>I computer Windows rispondono dalla porta UDP 3702: un firewall che rifiuta l&apos;UDP in ingresso li nasconde. Lasciali entrare con %1, oppure con %2.</translation>
    </message>
    <message>
        <source>Computers</source>
        <translation>Computer</translation>
    </message>
    <message>
        <source>Choose a computer of the local network</source>
        <translation>Scegliere un computer della rete locale</translation>
    </message>
    <message>
        <source>電腦...</source>
        <extracomment>The picker&apos;s title, that of a list of computers (&quot;Computers...&quot;)</extracomment>
        <translation>Computer...</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Rete</translation>
    </message>
    <message>
        <source>Domains and workgroups, each with its computers</source>
        <translation>Domini e gruppi di lavoro, ciascuno con i suoi computer</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aggiorna</translation>
    </message>
    <message>
        <source>Asks the network again</source>
        <translation>Interroga di nuovo la rete</translation>
    </message>
    <message>
        <source>Ask the network again</source>
        <translation>Interrogare di nuovo la rete</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Takes the selected computer as the host</source>
        <translation>Usa il computer selezionato come host</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>整個網路</source>
        <extracomment>The root of the picker&apos;s tree, above every domain and workgroup (&quot;Entire Network&quot;).</extracomment>
        <translation>Intera rete</translation>
    </message>
    <message>
        <source>Computers running Quillbeacon</source>
        <extracomment>The picker&apos;s node that lists every computer where the program runs.</extracomment>
        <translation>Computer con Quillbeacon</translation>
    </message>
    <message>
        <source>%1 (this computer)</source>
        <translation>%1 (questo computer)</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Sends short messages to the computers of the local network and logs those that arrive</source>
        <translation>Invia brevi messaggi ai computer della rete locale e registra quelli che arrivano</translation>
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
        <translation>Il computer a cui inviare: un nome o un indirizzo; 255.255.255.255 indica tutti i computer</translation>
    </message>
    <message>
        <source>Choose computer</source>
        <translation>Scegli computer</translation>
    </message>
    <message>
        <source>Shows the computers of the local network</source>
        <translation>Mostra i computer della rete locale</translation>
    </message>
    <message>
        <source>Pick a computer on the network</source>
        <translation>Scegliere un computer della rete</translation>
    </message>
    <message>
        <source>&amp;Message</source>
        <translation>&amp;Messaggio</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Messaggio</translation>
    </message>
    <message>
        <source>The text to send</source>
        <translation>Il testo da inviare</translation>
    </message>
    <message>
        <source>Priority</source>
        <extracomment>How the receiver is told of a message: at once in a notice, or only in its log</extracomment>
        <translation>Priorità</translation>
    </message>
    <message>
        <source>Immediately</source>
        <translation>Immediata</translation>
    </message>
    <message>
        <source>The message pops up on the receiver&apos;s screen</source>
        <translation>Il messaggio compare sullo schermo del destinatario</translation>
    </message>
    <message>
        <source>&amp;Immediately</source>
        <extracomment>A priority: the message pops up on the receiver&apos;s screen</extracomment>
        <translation>&amp;Immediata</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normale</translation>
    </message>
    <message>
        <source>The message only enters the receiver&apos;s log</source>
        <translation>Il messaggio entra solo nel registro del destinatario</translation>
    </message>
    <message>
        <source>&amp;Normal</source>
        <extracomment>A priority: the message only enters the receiver&apos;s log</extracomment>
        <translation>&amp;Normale</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Invia</translation>
    </message>
    <message>
        <source>Sends the message to the host and tells whether it arrived</source>
        <translation>Invia il messaggio all&apos;host e dice se è arrivato</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>In&amp;via</translation>
    </message>
    <message>
        <source>Received Message Log</source>
        <extracomment>The list of the messages that arrived</extracomment>
        <translation>Registro dei messaggi ricevuti</translation>
    </message>
    <message>
        <source>Received messages</source>
        <translation>Messaggi ricevuti</translation>
    </message>
    <message>
        <source>One entry for each message that arrived: its sender and time</source>
        <translation>Una voce per ogni messaggio arrivato: mittente e ora</translation>
    </message>
    <message>
        <source>Selected message</source>
        <translation>Messaggio selezionato</translation>
    </message>
    <message>
        <source>The text of the message selected in the log</source>
        <translation>Il testo del messaggio selezionato nel registro</translation>
    </message>
    <message>
        <source>啟動失敗</source>
        <extracomment>The heading of the error box when the program cannot receive (&quot;Start-up failed&quot;).</extracomment>
        <translation>Avvio non riuscito</translation>
    </message>
</context>
<context>
    <name>UdpServer</name>
    <message>
        <source>Could not start the listener. %1.</source>
        <extracomment>%1 is the system&apos;s reason, in the system&apos;s words.</extracomment>
        <translation>Impossibile avviare l&apos;ascolto. %1.</translation>
    </message>
</context>
<context>
    <name>UdpSocket</name>
    <message>
        <source>Could not bind socket. Address and port are already in use.</source>
        <translation>Impossibile associare il socket. Indirizzo e porta sono già in uso.</translation>
    </message>
    <message>
        <source>Could not bind socket. Permission denied.</source>
        <translation>Impossibile associare il socket. Permesso negato.</translation>
    </message>
    <message>
        <source>Could not bind socket. %1.</source>
        <extracomment>%1 is the system&apos;s reason, in the system&apos;s words.</extracomment>
        <translation>Impossibile associare il socket. %1.</translation>
    </message>
    <message>
        <source>Could not create socket. %1.</source>
        <extracomment>%1 is the system&apos;s reason, in the system&apos;s words.</extracomment>
        <translation>Impossibile creare il socket. %1.</translation>
    </message>
</context>
</TS>
