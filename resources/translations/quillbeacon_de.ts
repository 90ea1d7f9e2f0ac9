<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="zh_TW">
<context>
    <name>AboutThisCatalog</name>
    <message>
        <source>This catalog was written by the program&apos;s developers. A native speaker&apos;s review is welcome: corrections of any size improve it.</source>
        <extracomment>Not shown: the word of each catalog on itself, where its translators read it. Say in it that the translation was made without a native speaker and that corrections are welcome.</extracomment>
        <translation>Dieser Katalog wurde von den Entwicklern des Programms geschrieben. Eine Durchsicht durch Muttersprachler ist willkommen: Korrekturen jeder Größe verbessern ihn.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>send short messages to the computers of a local network</source>
        <translation>kurze Nachrichten an die Computer eines lokalen Netzwerks senden</translation>
    </message>
    <message>
        <source>Quillbeacon sends short text messages between the computers of one local network and shows those that arrive, in a window that lives in the tray. A message goes to one computer or, through 255.255.255.255, to all at once.</source>
        <translation>Quillbeacon sendet kurze Textnachrichten zwischen den Computern eines lokalen Netzwerks und zeigt eingehende Nachrichten in einem Fenster an, das im Systemabschnitt der Kontrollleiste wohnt. Eine Nachricht geht an einen Computer oder, über 255.255.255.255, an alle zugleich.</translation>
    </message>
    <message>
        <source>Every running copy listens on UDP port 7 and answers each message with an exact copy of it, so that the sender learns that it arrived. Ports below 1024 are privileged: the program file needs the capability cap_net_bind_service, which the package gives it, as does the command sudo setcap cap_net_bind_service=+ep PROGRAM-FILE. Copying, rebuilding or chown drops it. Without it the program sends but does not receive, and its caption says so.</source>
        <translation>Jede laufende Kopie lauscht auf UDP-Port 7 und beantwortet jede Nachricht mit einer genauen Kopie davon, damit der Absender erfährt, dass sie angekommen ist. Ports unter 1024 sind privilegiert: Die Programmdatei braucht die Fähigkeit cap_net_bind_service, die ihr das Paket gibt, ebenso der Befehl sudo setcap cap_net_bind_service=+ep PROGRAMMDATEI. Kopieren, Neubauen oder chown entfernt sie. Ohne sie sendet das Programm, empfängt aber nicht, und seine Titelzeile sagt es.</translation>
    </message>
    <message>
        <source>print a short usage and exit</source>
        <translation>eine kurze Anleitung ausgeben und beenden</translation>
    </message>
    <message>
        <source>print the version and exit</source>
        <translation>die Version ausgeben und beenden</translation>
    </message>
    <message>
        <source>Qt&apos;s own options, such as -platform NAME, -display DISPLAY or -style STYLE, go to Qt. Any other argument is refused.</source>
        <translation>Die Optionen von Qt selbst, etwa -platform NAME, -display DISPLAY oder -style STIL, gehen an Qt. Jedes andere Argument wird abgelehnt.</translation>
    </message>
    <message>
        <source>the character set in which messages are sent and read</source>
        <translation>der Zeichensatz, in dem Nachrichten gesendet und gelesen werden</translation>
    </message>
    <message>
        <source>the desktop that shows the window</source>
        <translation>die Arbeitsumgebung, die das Fenster zeigt</translation>
    </message>
    <message>
        <source>the session&apos;s bus: the desktop&apos;s notification service, which tells of messages that arrive while the window is not looked at, and the tray of some desktops</source>
        <translation>der Bus der Sitzung: der Benachrichtigungsdienst der Arbeitsumgebung, der von Nachrichten berichtet, die eintreffen, während niemand auf das Fenster schaut, und der Systemabschnitt mancher Arbeitsumgebungen</translation>
    </message>
    <message>
        <source>the system bus, where the Avahi daemon answers: the computers of the picker&apos;s &quot;local&quot; domain, and the announcement of this copy</source>
        <translation>der Systembus, auf dem der Avahi-Dienst antwortet: die Computer der Domäne „local“ in der Auswahl und die Ankündigung dieser Kopie</translation>
    </message>
    <message>
        <source>where the SMB client reads ~/.smb/smb.conf for the picker&apos;s workgroups</source>
        <translation>wo der SMB-Client ~/.smb/smb.conf für die Arbeitsgruppen der Auswahl liest</translation>
    </message>
    <message>
        <source>1: screen readers can read the window even when the desktop has not asked for it</source>
        <translation>1: Bildschirmleser können das Fenster lesen, auch wenn die Arbeitsumgebung nicht darum gebeten hat</translation>
    </message>
    <message>
        <source>written in the current directory when the program ends: the addresses this computer had during the run, one a line. Nothing else is kept.</source>
        <translation>wird beim Beenden des Programms im aktuellen Verzeichnis geschrieben: die Adressen, die dieser Computer während des Laufs hatte, eine pro Zeile. Sonst wird nichts gespeichert.</translation>
    </message>
    <message>
        <source>read by the SMB client when the picker lists the workgroups</source>
        <translation>wird vom SMB-Client gelesen, wenn die Auswahl die Arbeitsgruppen auflistet</translation>
    </message>
    <message>
        <source>Usage: %1</source>
        <extracomment>The first line of --help; %1 is the program&apos;s name and its options.</extracomment>
        <translation>Aufruf: %1</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Environment</source>
        <translation>Umgebung</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>%1: %2 Try &apos;%1 --help&apos;.</source>
        <extracomment>A refused command line: %1 is the program&apos;s name, %2 the reason.</extracomment>
        <translation>%1: %2 Versuchen Sie „%1 --help“.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Unerwartetes Argument „%1“.</translation>
    </message>
    <message>
        <source>the language of the texts, the first of them that is set; English where the program has no catalog for it</source>
        <translation>die Sprache der Texte, die erste davon, die gesetzt ist; Englisch, wo das Programm keinen Katalog dafür hat</translation>
    </message>
    <message>
        <source>Quillbeacon runs in the tray: click its icon to show its window. To end it, close the window or press Ctrl+C here.</source>
        <translation>Quillbeacon läuft im Systemabschnitt der Kontrollleiste: Klicken Sie auf sein Symbol, um sein Fenster zu zeigen. Zum Beenden schließen Sie das Fenster oder drücken hier Strg+C.</translation>
    </message>
    <message>
        <source>Quillbeacon runs in its window. To end it, close the window or press Ctrl+C here.</source>
        <translation>Quillbeacon läuft in seinem Fenster. Zum Beenden schließen Sie das Fenster oder drücken hier Strg+C.</translation>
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
        <translation>Anzeigen</translation>
    </message>
</context>
<context>
    <name>MessageNotifier</name>
    <message>
        <source>Message from %1</source>
        <extracomment>A notification&apos;s title; %1 is the sender&apos;s address.</extracomment>
        <translation>Nachricht von %1</translation>
    </message>
    <message numerus="yes">
        <source>%n messages from %1</source>
        <extracomment>A notification&apos;s title: %n messages, all from the address %1.</extracomment>
        <translation>
            <numerusform>%n Nachricht von %1</numerusform>
            <numerusform>%n Nachrichten von %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n messages from %1 and %2</source>
        <extracomment>A notification&apos;s title: %n messages from two addresses, the newest&apos;s sender first.</extracomment>
        <translation>
            <numerusform>%n Nachricht von %1 und %2</numerusform>
            <numerusform>%n Nachrichten von %1 und %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n messages from %1 and others</source>
        <extracomment>A notification&apos;s title: %n messages from more than two addresses, the newest&apos;s first.</extracomment>
        <translation>
            <numerusform>%n Nachricht von %1 und anderen</numerusform>
            <numerusform>%n Nachrichten von %1 und anderen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MessageText</name>
    <message>
        <source>(The text of this message was dropped to make room for newer ones.)</source>
        <translation>(Der Text dieser Nachricht wurde verworfen, um Platz für neuere zu schaffen.)</translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <extracomment>A log entry: the sender&apos;s address and the date and time of arrival. Keep %1 first and %2 last: the host is read back from the text before the words between them.</extracomment>
        <translation>%1 am %2</translation>
    </message>
    <message>
        <source>The message is too long to send: it takes %1 bytes, and at most %2 fit in one message.</source>
        <translation>Die Nachricht ist zu lang zum Senden: Sie belegt %1 Bytes, und in eine Nachricht passen höchstens %2.</translation>
    </message>
    <message>
        <source> and %1 more</source>
        <extracomment>After a list of characters that could not be sent, the number of those not listed.</extracomment>
        <translation> und %1 weitere</translation>
    </message>
    <message>
        <source>The message was not sent: this locale&apos;s character set, %1, cannot carry %2.</source>
        <extracomment>%1 is a character set&apos;s name (UTF-8, ISO-8859-1), %2 the list of characters.</extracomment>
        <translation>Die Nachricht wurde nicht gesendet: Der Zeichensatz dieses Gebietsschemas, %1, kann %2 nicht darstellen.</translation>
    </message>
    <message>
        <source>From %1 port %2 on %3 , message : </source>
        <extracomment>The heading of an urgent message&apos;s notice: the sender&apos;s address, its port, the date and time of arrival; the message follows on the next line.</extracomment>
        <translation>Von %1 Port %2 am %3, Nachricht: </translation>
    </message>
    <message>
        <source>No answer within 1 second.</source>
        <translation>Keine Antwort innerhalb von 1 Sekunde.</translation>
    </message>
    <message>
        <source>No answer within %1 seconds.</source>
        <translation>Keine Antwort innerhalb von %1 Sekunden.</translation>
    </message>
    <message>
        <source>The name was not found.</source>
        <translation>Der Name wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The network is unreachable.</source>
        <translation>Das Netzwerk ist nicht erreichbar.</translation>
    </message>
    <message>
        <source>The computer is unreachable: it does not answer on the network.</source>
        <translation>Der Computer ist nicht erreichbar: Er antwortet nicht im Netzwerk.</translation>
    </message>
    <message>
        <source>This computer&apos;s firewall does not let the message out to UDP port %1.</source>
        <translation>Die Firewall dieses Computers lässt die Nachricht nicht hinaus zu UDP-Port %1.</translation>
    </message>
    <message>
        <source>The computer answered with something that is not the message.</source>
        <translation>Der Computer hat mit etwas geantwortet, das nicht die Nachricht ist.</translation>
    </message>
    <message>
        <source>This copy does not receive, so whatever holds UDP port %1 on this computer got the message.</source>
        <translation>Diese Kopie empfängt nicht, daher hat das, was UDP-Port %1 auf diesem Computer belegt, die Nachricht erhalten.</translation>
    </message>
    <message>
        <source>The message could not leave this computer.</source>
        <translation>Die Nachricht konnte diesen Computer nicht verlassen.</translation>
    </message>
    <message>
        <source>Send To %1 Fail !</source>
        <extracomment>The notice of a message that did not arrive; %1 is the host as the user typed it.</extracomment>
        <translation>Senden an %1 fehlgeschlagen!</translation>
    </message>
    <message>
        <source>Waiting for %1...</source>
        <extracomment>The window&apos;s last line while a message waits for its answer; %1 is the host.</extracomment>
        <translation>Warten auf %1...</translation>
    </message>
    <message numerus="yes">
        <source>Waiting for %1 and %n more...</source>
        <extracomment>%1 is a host, %n how many others the message waits for.</extracomment>
        <translation>
            <numerusform>Warten auf %1 und %n weiteren...</numerusform>
            <numerusform>Warten auf %1 und %n weitere...</numerusform>
        </translation>
    </message>
    <message>
        <source>Message from %1: %2</source>
        <extracomment>Spoken by a screen reader when a message arrives: the sender&apos;s address, then its text</extracomment>
        <translation>Nachricht von %1: %2</translation>
    </message>
    <message>
        <source>Nothing receives on UDP port %1 there. Check that Quillbeacon runs there and that its firewall lets it in:</source>
        <extracomment>%1 is a port number. The commands that let the program in follow on lines of their own.</extracomment>
        <translation>Dort empfängt nichts auf UDP-Port %1. Prüfen Sie, ob Quillbeacon dort läuft und ob seine Firewall es hereinlässt:</translation>
    </message>
    <message>
        <source>A firewall refused the message. On that computer, let Quillbeacon in:</source>
        <extracomment>The commands that let the program in follow on lines of their own.</extracomment>
        <translation>Eine Firewall hat die Nachricht abgewiesen. Lassen Sie Quillbeacon auf jenem Computer herein:</translation>
    </message>
    <message>
        <source>An IPv4 address is four decimal numbers from 0 to 255 separated by dots, such as 192.168.1.10; shortened, octal and hexadecimal forms are not taken.</source>
        <translation>Eine IPv4-Adresse besteht aus vier Dezimalzahlen von 0 bis 255, durch Punkte getrennt, etwa 192.168.1.10; verkürzte, oktale und hexadezimale Formen werden nicht angenommen.</translation>
    </message>
    <message>
        <source>IPv6 addresses are not supported; use the computer&apos;s IPv4 address or its name.</source>
        <translation>IPv6-Adressen werden nicht unterstützt; verwenden Sie die IPv4-Adresse des Computers oder seinen Namen.</translation>
    </message>
    <message>
        <source>Tried %1: %2</source>
        <extracomment>An address of the host that a send tried, and why it failed there.</extracomment>
        <translation>Versuch mit %1: %2</translation>
    </message>
    <message>
        <source>Not tried: %1.</source>
        <extracomment>The host&apos;s other addresses, not tried since no answer is no proof that the message did not arrive.</extracomment>
        <translation>Nicht versucht: %1.</translation>
    </message>
    <message numerus="yes">
        <source>%1 older message(s) were removed to make room.</source>
        <extracomment>%1 is a number, as large as billions; the messages were the log&apos;s oldest entries</extracomment>
        <translation>
            <numerusform>%1 ältere Nachricht wurde entfernt, um Platz zu schaffen.</numerusform>
            <numerusform>%1 ältere Nachrichten wurden entfernt, um Platz zu schaffen.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NotReceiving</name>
    <message>
        <source>%1 (not receiving)</source>
        <extracomment>The window&apos;s title while the program cannot receive; %1 is the title.</extracomment>
        <translation>%1 (empfängt nicht)</translation>
    </message>
    <message>
        <source>%1: not receiving (port %2: %3)</source>
        <extracomment>The tray icon&apos;s tip: %1 the program&apos;s name, %2 the port, %3 the system&apos;s reason (English).</extracomment>
        <translation>%1: empfängt nicht (Port %2: %3)</translation>
    </message>
    <message>
        <source>Not receiving: port %1: %2</source>
        <extracomment>The window&apos;s last line: %1 the port, %2 the system&apos;s reason (English).</extracomment>
        <translation>Empfängt nicht: Port %1: %2</translation>
    </message>
    <message>
        <source>Ports below 1024 need the capability cap_net_bind_service. Give it to this program file with
%1
or install the quillbeacon package, which gives it to the program it installs.</source>
        <extracomment>%1 is a command to copy as it is, on a line of its own.</extracomment>
        <translation>Ports unter 1024 brauchen die Fähigkeit cap_net_bind_service. Geben Sie sie dieser Programmdatei mit
%1
oder installieren Sie das Paket quillbeacon, das sie dem installierten Programm gibt.</translation>
    </message>
    <message>
        <source>A firewall may drop the messages of other computers. To let them through, with ufw:
%1
with firewalld:
%2</source>
        <extracomment>%1 and %2 are commands, each on a line of its own: keep them so.</extracomment>
        <translation>Eine Firewall verwirft möglicherweise die Nachrichten anderer Computer. Um sie durchzulassen, mit ufw:
%1
mit firewalld:
%2</translation>
    </message>
    <message>
        <source>Stopped receiving on port %1: %2. Messages sent to this computer are no longer acknowledged; start the program again to receive them.</source>
        <extracomment>%1 is a port number, %2 the system&apos;s reason in English</extracomment>
        <translation>Empfang auf Port %1 beendet: %2. An diesen Computer gesendete Nachrichten werden nicht mehr bestätigt; starten Sie das Programm erneut, um sie zu empfangen.</translation>
    </message>
    <message>
        <source>Another program on this computer holds UDP port %1, perhaps another copy of this one or an echo service. End it and start this program again. This shows which it is:
%2</source>
        <extracomment>%1 is the port number; %2 a command on a line of its own, copied as it is.</extracomment>
        <translation>Ein anderes Programm auf diesem Computer belegt UDP-Port %1, vielleicht eine andere Kopie dieses Programms oder ein Echo-Dienst. Beenden Sie es und starten Sie dieses Programm erneut. Dies zeigt, welches es ist:
%2</translation>
    </message>
</context>
<context>
    <name>Notices</name>
    <message>
        <source>Error</source>
        <extracomment>What a screen reader says of the error box, besides its text.</extracomment>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Notice text</source>
        <extracomment>What a screen reader calls the field that holds a notice&apos;s text</extracomment>
        <translation>Text der Meldung</translation>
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
            <numerusform>Die Nachricht wurde nicht gesendet: Das Host-Feld nennt %n Empfänger, und eine Nachricht geht an höchstens %1 zugleich.</numerusform>
            <numerusform>Die Nachricht wurde nicht gesendet: Das Host-Feld nennt %n Empfänger, und eine Nachricht geht an höchstens %1 zugleich.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n computer</source>
        <extracomment>In &quot;Waiting for 3 computers...&quot;: the recipients of one press of Send not yet heard of.</extracomment>
        <translation>
            <numerusform>%n Computer</numerusform>
            <numerusform>%n Computer</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n computers</source>
        <extracomment>In &quot;Waiting for 3 computers...&quot;: the recipients of one press of Send not yet heard of.</extracomment>
        <translation>
            <numerusform>%n Computer</numerusform>
            <numerusform>%n Computer</numerusform>
        </translation>
    </message>
    <message>
        <source>Send To %1 Success</source>
        <extracomment>The notice of a message that arrived; %1 is the host as the user typed it.</extracomment>
        <translation>Senden an %1 erfolgreich</translation>
    </message>
    <message numerus="yes">
        <source>answered by %n computer</source>
        <extracomment>The second line of a broadcast&apos;s success: how many computers answered it.</extracomment>
        <translation>
            <numerusform>beantwortet von %n Computer</numerusform>
            <numerusform>beantwortet von %n Computern</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>answered by %n computers</source>
        <extracomment>The second line of a broadcast&apos;s success: how many computers answered it.</extracomment>
        <translation>
            <numerusform>beantwortet von %n Computer</numerusform>
            <numerusform>beantwortet von %n Computern</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Acknowledged by %n of the %1.</source>
        <extracomment>The first line of the notice of a message to several recipients of which some failed: %n of them acknowledged it, out of %1. The failures follow, each on its own lines.</extracomment>
        <translation>
            <numerusform>Bestätigt von %n der %1.</numerusform>
            <numerusform>Bestätigt von %n der %1.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ScreenReaderAnnouncer</name>
    <message numerus="yes">
        <source>%1 (and %n more)</source>
        <extracomment>Said by a screen reader: the newest of several arrivals, and how many came with it</extracomment>
        <translation>
            <numerusform>%1 (und %n weitere)</numerusform>
            <numerusform>%1 (und %n weitere)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TFmComputers</name>
    <message>
        <source>Choosing it puts %1 in Host.</source>
        <extracomment>The tip of a computer in the picker: %1 is the address that choosing it puts in Host.</extracomment>
        <translation>Die Auswahl setzt %1 in „Host“ ein.</translation>
    </message>
    <message>
        <source>Windows computers answer from UDP port 3702: a firewall that refuses incoming UDP hides them. Let them in with %1, or with %2.</source>
        <extracomment>The tip of the picker&apos;s root. %1 and %2 are the commands that let the answers of Windows computers in through ufw and through firewalld.</extracomment>
        <translation>Windows-Computer antworten von UDP-Port 3702: Eine Firewall, die eingehendes UDP abweist, verbirgt sie. Lassen Sie sie mit %1 herein, oder mit %2.</translation>
    </message>
    <message>
        <source>Computers</source>
        <translation>Computer</translation>
    </message>
    <message>
        <source>Choose a computer of the local network</source>
        <translation>Einen Computer des lokalen Netzwerks auswählen</translation>
    </message>
    <message>
        <source>電腦...</source>
        <extracomment>The picker&apos;s title, that of a list of computers (&quot;Computers...&quot;)</extracomment>
        <translation>Computer...</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Netzwerk</translation>
    </message>
    <message>
        <source>Domains and workgroups, each with its computers</source>
        <translation>Domänen und Arbeitsgruppen, jeweils mit ihren Computern</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Asks the network again</source>
        <translation>Fragt das Netzwerk erneut</translation>
    </message>
    <message>
        <source>Ask the network again</source>
        <translation>Das Netzwerk erneut fragen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Takes the selected computer as the host</source>
        <translation>Übernimmt den ausgewählten Computer als Host</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>整個網路</source>
        <extracomment>The root of the picker&apos;s tree, above every domain and workgroup (&quot;Entire Network&quot;).</extracomment>
        <translation>Gesamtes Netzwerk</translation>
    </message>
    <message>
        <source>Computers running Quillbeacon</source>
        <extracomment>The picker&apos;s node that lists every computer where the program runs.</extracomment>
        <translation>Computer mit Quillbeacon</translation>
    </message>
    <message>
        <source>%1 (this computer)</source>
        <translation>%1 (dieser Computer)</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Sends short messages to the computers of the local network and logs those that arrive</source>
        <translation>Sendet kurze Nachrichten an die Computer des lokalen Netzwerks und protokolliert eingehende</translation>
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
        <translation>Der Computer, an den gesendet wird: ein Name oder eine Adresse; 255.255.255.255 sind alle Computer</translation>
    </message>
    <message>
        <source>Choose computer</source>
        <translation>Computer auswählen</translation>
    </message>
    <message>
        <source>Shows the computers of the local network</source>
        <translation>Zeigt die Computer des lokalen Netzwerks</translation>
    </message>
    <message>
        <source>Pick a computer on the network</source>
        <translation>Einen Computer im Netzwerk auswählen</translation>
    </message>
    <message>
        <source>&amp;Message</source>
        <translation>&amp;Nachricht</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Nachricht</translation>
    </message>
    <message>
        <source>The text to send</source>
        <translation>Der zu sendende Text</translation>
    </message>
    <message>
        <source>Priority</source>
        <extracomment>How the receiver is told of a message: at once in a notice, or only in its log</extracomment>
        <translation>Priorität</translation>
    </message>
    <message>
        <source>Immediately</source>
        <translation>Sofort</translation>
    </message>
    <message>
        <source>The message pops up on the receiver&apos;s screen</source>
        <translation>Die Nachricht erscheint auf dem Bildschirm des Empfängers</translation>
    </message>
    <message>
        <source>&amp;Immediately</source>
        <extracomment>A priority: the message pops up on the receiver&apos;s screen</extracomment>
        <translation>&amp;Sofort</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>The message only enters the receiver&apos;s log</source>
        <translation>Die Nachricht kommt nur in das Protokoll des Empfängers</translation>
    </message>
    <message>
        <source>&amp;Normal</source>
        <extracomment>A priority: the message only enters the receiver&apos;s log</extracomment>
        <translation>N&amp;ormal</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Sends the message to the host and tells whether it arrived</source>
        <translation>Sendet die Nachricht an den Host und meldet, ob sie angekommen ist</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>S&amp;enden</translation>
    </message>
    <message>
        <source>Received Message Log</source>
        <extracomment>The list of the messages that arrived</extracomment>
        <translation>Protokoll empfangener Nachrichten</translation>
    </message>
    <message>
        <source>Received messages</source>
        <translation>Empfangene Nachrichten</translation>
    </message>
    <message>
        <source>One entry for each message that arrived: its sender and time</source>
        <translation>Ein Eintrag für jede eingetroffene Nachricht: Absender und Zeit</translation>
    </message>
    <message>
        <source>Selected message</source>
        <translation>Ausgewählte Nachricht</translation>
    </message>
    <message>
        <source>The text of the message selected in the log</source>
        <translation>Der Text der im Protokoll ausgewählten Nachricht</translation>
    </message>
    <message>
        <source>啟動失敗</source>
        <extracomment>The heading of the error box when the program cannot receive (&quot;Start-up failed&quot;).</extracomment>
        <translation>Start fehlgeschlagen</translation>
    </message>
</context>
<context>
    <name>UdpServer</name>
    <message>
        <source>Could not start the listener. %1.</source>
        <extracomment>%1 is the system&apos;s reason, in the system&apos;s words.</extracomment>
        <translation>Der Empfang konnte nicht gestartet werden. %1.</translation>
    </message>
</context>
<context>
    <name>UdpSocket</name>
    <message>
        <source>Could not bind socket. Address and port are already in use.</source>
        <translation>Socket konnte nicht gebunden werden. Adresse und Port werden bereits verwendet.</translation>
    </message>
    <message>
        <source>Could not bind socket. Permission denied.</source>
        <translation>Socket konnte nicht gebunden werden. Zugriff verweigert.</translation>
    </message>
    <message>
        <source>Could not bind socket. %1.</source>
        <extracomment>%1 is the system&apos;s reason, in the system&apos;s words.</extracomment>
        <translation>Socket konnte nicht gebunden werden. %1.</translation>
    </message>
    <message>
        <source>Could not create socket. %1.</source>
        <extracomment>%1 is the system&apos;s reason, in the system&apos;s words.</extracomment>
        <translation>Socket konnte nicht erstellt werden. %1.</translation>
    </message>
</context>
</TS>
