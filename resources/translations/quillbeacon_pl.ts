<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl" sourcelanguage="zh_TW">
<context>
    <name>AboutThisCatalog</name>
    <message>
        <source>This catalog was written by the program&apos;s developers. A native speaker&apos;s review is welcome: corrections of any size improve it.</source>
        <extracomment>Not shown: the word of each catalog on itself, where its translators read it. Say in it that the translation was made without a native speaker and that corrections are welcome.</extracomment>
        <translation>Ten katalog napisali twórcy programu. Mile widziane jest sprawdzenie przez rodzimego użytkownika języka: każda poprawka, nawet drobna, go ulepsza.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>send short messages to the computers of a local network</source>
        <translation>wysyłanie krótkich wiadomości do komputerów sieci lokalnej</translation>
    </message>
    <message>
        <source>Quillbeacon sends short text messages between the computers of one local network and shows those that arrive, in a window that lives in the tray. A message goes to one computer or, through 255.255.255.255, to all at once.</source>
        <translation>Quillbeacon wysyła krótkie wiadomości tekstowe między komputerami jednej sieci lokalnej i pokazuje te, które nadchodzą, w oknie mieszkającym w zasobniku systemowym. Wiadomość trafia do jednego komputera albo, przez 255.255.255.255, do wszystkich naraz.</translation>
    </message>
    <message>
        <source>Every running copy listens on UDP port 7 and answers each message with an exact copy of it, so that the sender learns that it arrived. Ports below 1024 are privileged: the program file needs the capability cap_net_bind_service, which the package gives it, as does the command sudo setcap cap_net_bind_service=+ep PROGRAM-FILE. Copying, rebuilding or chown drops it. Without it the program sends but does not receive, and its caption says so.</source>
        <translation>Każda uruchomiona kopia nasłuchuje na porcie UDP 7 i odpowiada na każdą wiadomość jej dokładną kopią, aby nadawca wiedział, że dotarła. Porty poniżej 1024 są uprzywilejowane: plik programu potrzebuje uprawnienia cap_net_bind_service, które nadaje mu pakiet, podobnie jak polecenie sudo setcap cap_net_bind_service=+ep PLIK-PROGRAMU. Kopiowanie, ponowna kompilacja lub chown je usuwa. Bez niego program wysyła, ale nie odbiera, o czym mówi jego pasek tytułu.</translation>
    </message>
    <message>
        <source>print a short usage and exit</source>
        <translation>wypisuje krótką pomoc i kończy działanie</translation>
    </message>
    <message>
        <source>print the version and exit</source>
        <translation>wypisuje wersję i kończy działanie</translation>
    </message>
    <message>
        <source>Qt&apos;s own options, such as -platform NAME, -display DISPLAY or -style STYLE, go to Qt. Any other argument is refused.</source>
        <translation>Własne opcje Qt, takie jak -platform NAZWA, -display EKRAN czy -style STYL, trafiają do Qt. Każdy inny argument jest odrzucany.</translation>
    </message>
    <message>
        <source>the character set in which messages are sent and read</source>
        <translation>zestaw znaków, w którym wiadomości są wysyłane i czytane</translation>
    </message>
    <message>
        <source>the desktop that shows the window</source>
        <translation>pulpit, który wyświetla okno</translation>
    </message>
    <message>
        <source>the session&apos;s bus: the desktop&apos;s notification service, which tells of messages that arrive while the window is not looked at, and the tray of some desktops</source>
        <translation>magistrala sesji: usługa powiadomień pulpitu, która informuje o wiadomościach nadchodzących, gdy nikt nie patrzy na okno, oraz zasobnik niektórych pulpitów</translation>
    </message>
    <message>
        <source>the system bus, where the Avahi daemon answers: the computers of the picker&apos;s &quot;local&quot; domain, and the announcement of this copy</source>
        <translation>magistrala systemowa, na której odpowiada usługa Avahi: komputery domeny „local” w oknie wyboru oraz ogłoszenie tej kopii</translation>
    </message>
    <message>
        <source>where the SMB client reads ~/.smb/smb.conf for the picker&apos;s workgroups</source>
        <translation>gdzie klient SMB czyta ~/.smb/smb.conf dla grup roboczych okna wyboru</translation>
    </message>
    <message>
        <source>1: screen readers can read the window even when the desktop has not asked for it</source>
        <translation>1: czytniki ekranu mogą czytać okno, nawet gdy pulpit o to nie prosił</translation>
    </message>
    <message>
        <source>written in the current directory when the program ends: the addresses this computer had during the run, one a line. Nothing else is kept.</source>
        <translation>zapisywany w bieżącym katalogu, gdy program się kończy: adresy, które ten komputer miał podczas działania, po jednym w wierszu. Nic więcej nie jest przechowywane.</translation>
    </message>
    <message>
        <source>read by the SMB client when the picker lists the workgroups</source>
        <translation>czytany przez klienta SMB, gdy okno wyboru wymienia grupy robocze</translation>
    </message>
    <message>
        <source>Usage: %1</source>
        <extracomment>The first line of --help; %1 is the program&apos;s name and its options.</extracomment>
        <translation>Użycie: %1</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opcje</translation>
    </message>
    <message>
        <source>Environment</source>
        <translation>Środowisko</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Pliki</translation>
    </message>
    <message>
        <source>%1: %2 Try &apos;%1 --help&apos;.</source>
        <extracomment>A refused command line: %1 is the program&apos;s name, %2 the reason.</extracomment>
        <translation>%1: %2 Spróbuj „%1 --help”.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Nieoczekiwany argument „%1”.</translation>
    </message>
    <message>
        <source>the language of the texts, the first of them that is set; English where the program has no catalog for it</source>
        <translation>język tekstów, pierwsza z tych zmiennych, która jest ustawiona; angielski, gdy program nie ma dla niego katalogu</translation>
    </message>
    <message>
        <source>Quillbeacon runs in the tray: click its icon to show its window. To end it, close the window or press Ctrl+C here.</source>
        <translation>Quillbeacon działa w zasobniku systemowym: kliknij jego ikonę, aby pokazać okno. Aby go zakończyć, zamknij okno lub naciśnij tutaj Ctrl+C.</translation>
    </message>
    <message>
        <source>Quillbeacon runs in its window. To end it, close the window or press Ctrl+C here.</source>
        <translation>Quillbeacon działa w swoim oknie. Aby go zakończyć, zamknij okno lub naciśnij tutaj Ctrl+C.</translation>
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
        <translation>Pokaż</translation>
    </message>
</context>
<context>
    <name>MessageNotifier</name>
    <message>
        <source>Message from %1</source>
        <extracomment>A notification&apos;s title; %1 is the sender&apos;s address.</extracomment>
        <translation>Wiadomość od %1</translation>
    </message>
    <message numerus="yes">
        <source>%n messages from %1</source>
        <extracomment>A notification&apos;s title: %n messages, all from the address %1.</extracomment>
        <translation>
            <numerusform>%n wiadomość od %1</numerusform>
            <numerusform>%n wiadomości od %1</numerusform>
            <numerusform>%n wiadomości od %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n messages from %1 and %2</source>
        <extracomment>A notification&apos;s title: %n messages from two addresses, the newest&apos;s sender first.</extracomment>
        <translation>
            <numerusform>%n wiadomość od %1 i %2</numerusform>
            <numerusform>%n wiadomości od %1 i %2</numerusform>
            <numerusform>%n wiadomości od %1 i %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n messages from %1 and others</source>
        <extracomment>A notification&apos;s title: %n messages from more than two addresses, the newest&apos;s first.</extracomment>
        <translation>
            <numerusform>%n wiadomość od %1 i innych</numerusform>
            <numerusform>%n wiadomości od %1 i innych</numerusform>
            <numerusform>%n wiadomości od %1 i innych</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MessageText</name>
    <message>
        <source>(The text of this message was dropped to make room for newer ones.)</source>
        <translation>(Tekst tej wiadomości został usunięty, aby zrobić miejsce na nowsze.)</translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <extracomment>A log entry: the sender&apos;s address and the date and time of arrival. Keep %1 first and %2 last: the host is read back from the text before the words between them.</extracomment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>The message is too long to send: it takes %1 bytes, and at most %2 fit in one message.</source>
        <translation>Wiadomość jest za długa, by ją wysłać: zajmuje %1 bajtów, a w jednej wiadomości mieści się najwyżej %2.</translation>
    </message>
    <message>
        <source> and %1 more</source>
        <extracomment>After a list of characters that could not be sent, the number of those not listed.</extracomment>
        <translation> i %1 innych</translation>
    </message>
    <message>
        <source>The message was not sent: this locale&apos;s character set, %1, cannot carry %2.</source>
        <extracomment>%1 is a character set&apos;s name (UTF-8, ISO-8859-1), %2 the list of characters.</extracomment>
        <translation>Wiadomość nie została wysłana: zestaw znaków tych ustawień regionalnych, %1, nie może przenieść %2.</translation>
    </message>
    <message>
        <source>From %1 port %2 on %3 , message : </source>
        <extracomment>The heading of an urgent message&apos;s notice: the sender&apos;s address, its port, the date and time of arrival; the message follows on the next line.</extracomment>
        <translation>Od %1 port %2, %3, wiadomość: </translation>
    </message>
    <message>
        <source>No answer within 1 second.</source>
        <translation>Brak odpowiedzi w ciągu 1 sekundy.</translation>
    </message>
    <message>
        <source>No answer within %1 seconds.</source>
        <translation>Brak odpowiedzi w ciągu %1 s.</translation>
    </message>
    <message>
        <source>The name was not found.</source>
        <translation>Nie znaleziono nazwy.</translation>
    </message>
    <message>
        <source>The network is unreachable.</source>
        <translation>Sieć jest nieosiągalna.</translation>
    </message>
    <message>
        <source>The computer is unreachable: it does not answer on the network.</source>
        <translation>Komputer jest nieosiągalny: nie odpowiada w sieci.</translation>
    </message>
    <message>
        <source>This computer&apos;s firewall does not let the message out to UDP port %1.</source>
        <translation>Zapora tego komputera nie wypuszcza wiadomości do portu UDP %1.</translation>
    </message>
    <message>
        <source>The computer answered with something that is not the message.</source>
        <translation>Komputer odpowiedział czymś, co nie jest tą wiadomością.</translation>
    </message>
    <message>
        <source>This copy does not receive, so whatever holds UDP port %1 on this computer got the message.</source>
        <translation>Ta kopia nie odbiera, więc wiadomość dostało to, co zajmuje port UDP %1 na tym komputerze.</translation>
    </message>
    <message>
        <source>The message could not leave this computer.</source>
        <translation>Wiadomość nie mogła opuścić tego komputera.</translation>
    </message>
    <message>
        <source>Send To %1 Fail !</source>
        <extracomment>The notice of a message that did not arrive; %1 is the host as the user typed it.</extracomment>
        <translation>Wysłanie do %1 nie powiodło się!</translation>
    </message>
    <message>
        <source>Waiting for %1...</source>
        <extracomment>The window&apos;s last line while a message waits for its answer; %1 is the host.</extracomment>
        <translation>Czekanie na odpowiedź: %1...</translation>
    </message>
    <message numerus="yes">
        <source>Waiting for %1 and %n more...</source>
        <extracomment>%1 is a host, %n how many others the message waits for.</extracomment>
        <translation>
            <numerusform>Czekanie na odpowiedź: %1 i %n inny...</numerusform>
            <numerusform>Czekanie na odpowiedź: %1 i %n inne...</numerusform>
            <numerusform>Czekanie na odpowiedź: %1 i %n innych...</numerusform>
        </translation>
    </message>
    <message>
        <source>Message from %1: %2</source>
        <extracomment>Spoken by a screen reader when a message arrives: the sender&apos;s address, then its text</extracomment>
        <translation>Wiadomość od %1: %2</translation>
    </message>
    <message>
        <source>Nothing receives on UDP port %1 there. Check that Quillbeacon runs there and that its firewall lets it in:</source>
        <extracomment>%1 is a port number. The commands that let the program in follow on lines of their own.</extracomment>
        <translation>Nic tam nie odbiera na porcie UDP %1. Sprawdź, czy Quillbeacon tam działa i czy jego zapora go wpuszcza:</translation>
    </message>
    <message>
        <source>A firewall refused the message. On that computer, let Quillbeacon in:</source>
        <extracomment>The commands that let the program in follow on lines of their own.</extracomment>
        <translation>Zapora odrzuciła wiadomość. Na tamtym komputerze wpuść Quillbeacon:</translation>
    </message>
    <message>
        <source>An IPv4 address is four decimal numbers from 0 to 255 separated by dots, such as 192.168.1.10; shortened, octal and hexadecimal forms are not taken.</source>
        <translation>Adres IPv4 to cztery liczby dziesiętne od 0 do 255 rozdzielone kropkami, np. 192.168.1.10; formy skrócone, ósemkowe i szesnastkowe nie są przyjmowane.</translation>
    </message>
    <message>
        <source>IPv6 addresses are not supported; use the computer&apos;s IPv4 address or its name.</source>
        <translation>Adresy IPv6 nie są obsługiwane; użyj adresu IPv4 komputera lub jego nazwy.</translation>
    </message>
    <message>
        <source>Tried %1: %2</source>
        <extracomment>An address of the host that a send tried, and why it failed there.</extracomment>
        <translation>Próba %1: %2</translation>
    </message>
    <message>
        <source>Not tried: %1.</source>
        <extracomment>The host&apos;s other addresses, not tried since no answer is no proof that the message did not arrive.</extracomment>
        <translation>Nie próbowano: %1.</translation>
    </message>
    <message numerus="yes">
        <source>%1 older message(s) were removed to make room.</source>
        <extracomment>%1 is a number, as large as billions; the messages were the log&apos;s oldest entries</extracomment>
        <translation>
            <numerusform>Usunięto %1 starszą wiadomość, aby zrobić miejsce.</numerusform>
            <numerusform>Usunięto %1 starsze wiadomości, aby zrobić miejsce.</numerusform>
            <numerusform>Usunięto %1 starszych wiadomości, aby zrobić miejsce.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NotReceiving</name>
    <message>
        <source>%1 (not receiving)</source>
        <extracomment>The window&apos;s title while the program cannot receive; %1 is the title.</extracomment>
        <translation>%1 (nie odbiera)</translation>
    </message>
    <message>
        <source>%1: not receiving (port %2: %3)</source>
        <extracomment>The tray icon&apos;s tip: %1 the program&apos;s name, %2 the port, %3 the system&apos;s reason (English).</extracomment>
        <translation>%1: nie odbiera (port %2: %3)</translation>
    </message>
    <message>
        <source>Not receiving: port %1: %2</source>
        <extracomment>The window&apos;s last line: %1 the port, %2 the system&apos;s reason (English).</extracomment>
        <translation>Nie odbiera: port %1: %2</translation>
    </message>
    <message>
        <source>Ports below 1024 need the capability cap_net_bind_service. Give it to this program file with
%1
or install the quillbeacon package, which gives it to the program it installs.</source>
        <extracomment>%1 is a command to copy as it is, on a line of its own.</extracomment>
        <translation>Porty poniżej 1024 wymagają uprawnienia cap_net_bind_service. Nadaj je temu plikowi programu poleceniem
%1
albo zainstaluj pakiet quillbeacon, który nadaje je instalowanemu programowi.</translation>
    </message>
    <message>
        <source>A firewall may drop the messages of other computers. To let them through, with ufw:
%1
with firewalld:
%2</source>
        <extracomment>%1 and %2 are commands, each on a line of its own: keep them so.</extracomment>
        <translation>Zapora może odrzucać wiadomości innych komputerów. Aby je przepuścić, z ufw:
%1
z firewalld:
%2</translation>
    </message>
    <message>
        <source>Stopped receiving on port %1: %2. Messages sent to this computer are no longer acknowledged; start the program again to receive them.</source>
        <extracomment>%1 is a port number, %2 the system&apos;s reason in English</extracomment>
        <translation>Odbieranie na porcie %1 zostało zatrzymane: %2. Wiadomości wysyłane do tego komputera nie są już potwierdzane; uruchom program ponownie, aby je odbierać.</translation>
    </message>
    <message>
        <source>Another program on this computer holds UDP port %1, perhaps another copy of this one or an echo service. End it and start this program again. This shows which it is:
%2</source>
        <extracomment>%1 is the port number; %2 a command on a line of its own, copied as it is.</extracomment>
        <translation>Inny program na tym komputerze zajmuje port UDP %1, może inna kopia tego programu albo usługa echo. Zakończ go i uruchom ten program ponownie. To polecenie pokazuje, który to:
%2</translation>
    </message>
</context>
<context>
    <name>Notices</name>
    <message>
        <source>Error</source>
        <extracomment>What a screen reader says of the error box, besides its text.</extracomment>
        <translation>Błąd</translation>
    </message>
    <message>
        <source>Notice text</source>
        <extracomment>What a screen reader calls the field that holds a notice&apos;s text</extracomment>
        <translation>Tekst komunikatu</translation>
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
            <numerusform>Wiadomość nie została wysłana: pole Host wymienia %n odbiorcę, a wiadomość trafia naraz najwyżej do %1.</numerusform>
            <numerusform>Wiadomość nie została wysłana: pole Host wymienia %n odbiorców, a wiadomość trafia naraz najwyżej do %1.</numerusform>
            <numerusform>Wiadomość nie została wysłana: pole Host wymienia %n odbiorców, a wiadomość trafia naraz najwyżej do %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n computer</source>
        <extracomment>In &quot;Waiting for 3 computers...&quot;: the recipients of one press of Send not yet heard of.</extracomment>
        <translation>
            <numerusform>%n komputer</numerusform>
            <numerusform>%n komputery</numerusform>
            <numerusform>%n komputerów</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n computers</source>
        <extracomment>In &quot;Waiting for 3 computers...&quot;: the recipients of one press of Send not yet heard of.</extracomment>
        <translation>
            <numerusform>%n komputer</numerusform>
            <numerusform>%n komputery</numerusform>
            <numerusform>%n komputerów</numerusform>
        </translation>
    </message>
    <message>
        <source>Send To %1 Success</source>
        <extracomment>The notice of a message that arrived; %1 is the host as the user typed it.</extracomment>
        <translation>Wysłano do %1 pomyślnie</translation>
    </message>
    <message numerus="yes">
        <source>answered by %n computer</source>
        <extracomment>The second line of a broadcast&apos;s success: how many computers answered it.</extracomment>
        <translation>
            <numerusform>odpowiedział %n komputer</numerusform>
            <numerusform>odpowiedziały %n komputery</numerusform>
            <numerusform>odpowiedziało %n komputerów</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>answered by %n computers</source>
        <extracomment>The second line of a broadcast&apos;s success: how many computers answered it.</extracomment>
        <translation>
            <numerusform>odpowiedział %n komputer</numerusform>
            <numerusform>odpowiedziały %n komputery</numerusform>
            <numerusform>odpowiedziało %n komputerów</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Acknowledged by %n of the %1.</source>
        <extracomment>The first line of the notice of a message to several recipients of which some failed: %n of them acknowledged it, out of %1. The failures follow, each on its own lines.</extracomment>
        <translation>
            <numerusform>Potwierdzenia: %n; łącznie: %1.</numerusform>
            <numerusform>Potwierdzenia: %n; łącznie: %1.</numerusform>
            <numerusform>Potwierdzenia: %n; łącznie: %1.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ScreenReaderAnnouncer</name>
    <message numerus="yes">
        <source>%1 (and %n more)</source>
        <extracomment>Said by a screen reader: the newest of several arrivals, and how many came with it</extracomment>
        <translation>
            <numerusform>%1 (i %n inna)</numerusform>
            <numerusform>%1 (i %n inne)</numerusform>
            <numerusform>%1 (i %n innych)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TFmComputers</name>
    <message>
        <source>Choosing it puts %1 in Host.</source>
        <extracomment>The tip of a computer in the picker: %1 is the address that choosing it puts in Host.</extracomment>
        <translation>Wybranie go wpisuje %1 w polu Host.</translation>
    </message>
    <message>
        <source>Windows computers answer from UDP port 3702: a firewall that refuses incoming UDP hides them. Let them in with %1, or with %2.</source>
        <extracomment>The tip of the picker&apos;s root. %1 and %2 are the commands that let the answers of Windows computers in through ufw and through firewalld.</extracomment>
        <translation>Komputery z Windows odpowiadają z portu UDP 3702: zapora, która odrzuca przychodzące UDP, ukrywa je. Wpuść je poleceniem %1 albo %2.</translation>
    </message>
    <message>
        <source>Computers</source>
        <translation>Komputery</translation>
    </message>
    <message>
        <source>Choose a computer of the local network</source>
        <translation>Wybierz komputer sieci lokalnej</translation>
    </message>
    <message>
        <source>電腦...</source>
        <extracomment>The picker&apos;s title, that of a list of computers (&quot;Computers...&quot;)</extracomment>
        <translation>Komputery...</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Sieć</translation>
    </message>
    <message>
        <source>Domains and workgroups, each with its computers</source>
        <translation>Domeny i grupy robocze, każda z jej komputerami</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Odśwież</translation>
    </message>
    <message>
        <source>Asks the network again</source>
        <translation>Ponownie pyta sieć</translation>
    </message>
    <message>
        <source>Ask the network again</source>
        <translation>Zapytaj sieć ponownie</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Takes the selected computer as the host</source>
        <translation>Przyjmuje wybrany komputer jako host</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>整個網路</source>
        <extracomment>The root of the picker&apos;s tree, above every domain and workgroup (&quot;Entire Network&quot;).</extracomment>
        <translation>Cała sieć</translation>
    </message>
    <message>
        <source>Computers running Quillbeacon</source>
        <extracomment>The picker&apos;s node that lists every computer where the program runs.</extracomment>
        <translation>Komputery z Quillbeacon</translation>
    </message>
    <message>
        <source>%1 (this computer)</source>
        <translation>%1 (ten komputer)</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Sends short messages to the computers of the local network and logs those that arrive</source>
        <translation>Wysyła krótkie wiadomości do komputerów sieci lokalnej i zapisuje te, które nadchodzą</translation>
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
        <translation>Komputer docelowy: nazwa lub adres; 255.255.255.255 to wszystkie komputery</translation>
    </message>
    <message>
        <source>Choose computer</source>
        <translation>Wybierz komputer</translation>
    </message>
    <message>
        <source>Shows the computers of the local network</source>
        <translation>Pokazuje komputery sieci lokalnej</translation>
    </message>
    <message>
        <source>Pick a computer on the network</source>
        <translation>Wybierz komputer w sieci</translation>
    </message>
    <message>
        <source>&amp;Message</source>
        <translation>&amp;Wiadomość</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Wiadomość</translation>
    </message>
    <message>
        <source>The text to send</source>
        <translation>Tekst do wysłania</translation>
    </message>
    <message>
        <source>Priority</source>
        <extracomment>How the receiver is told of a message: at once in a notice, or only in its log</extracomment>
        <translation>Priorytet</translation>
    </message>
    <message>
        <source>Immediately</source>
        <translation>Natychmiast</translation>
    </message>
    <message>
        <source>The message pops up on the receiver&apos;s screen</source>
        <translation>Wiadomość pojawia się na ekranie odbiorcy</translation>
    </message>
    <message>
        <source>&amp;Immediately</source>
        <extracomment>A priority: the message pops up on the receiver&apos;s screen</extracomment>
        <translation>Na&amp;tychmiast</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Zwykły</translation>
    </message>
    <message>
        <source>The message only enters the receiver&apos;s log</source>
        <translation>Wiadomość trafia tylko do dziennika odbiorcy</translation>
    </message>
    <message>
        <source>&amp;Normal</source>
        <extracomment>A priority: the message only enters the receiver&apos;s log</extracomment>
        <translation>&amp;Zwykły</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Wyślij</translation>
    </message>
    <message>
        <source>Sends the message to the host and tells whether it arrived</source>
        <translation>Wysyła wiadomość do hosta i informuje, czy dotarła</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>Wy&amp;ślij</translation>
    </message>
    <message>
        <source>Received Message Log</source>
        <extracomment>The list of the messages that arrived</extracomment>
        <translation>Dziennik odebranych wiadomości</translation>
    </message>
    <message>
        <source>Received messages</source>
        <translation>Odebrane wiadomości</translation>
    </message>
    <message>
        <source>One entry for each message that arrived: its sender and time</source>
        <translation>Jeden wpis dla każdej odebranej wiadomości: nadawca i czas</translation>
    </message>
    <message>
        <source>Selected message</source>
        <translation>Wybrana wiadomość</translation>
    </message>
    <message>
        <source>The text of the message selected in the log</source>
        <translation>Tekst wiadomości wybranej w dzienniku</translation>
    </message>
    <message>
        <source>啟動失敗</source>
        <extracomment>The heading of the error box when the program cannot receive (&quot;Start-up failed&quot;).</extracomment>
        <translation>Uruchomienie nie powiodło się</translation>
    </message>
</context>
<context>
    <name>UdpServer</name>
    <message>
        <source>Could not start the listener. %1.</source>
        <extracomment>%1 is the system&apos;s reason, in the system&apos;s words.</extracomment>
        <translation>Nie można uruchomić nasłuchu. %1.</translation>
    </message>
</context>
<context>
    <name>UdpSocket</name>
    <message>
        <source>Could not bind socket. Address and port are already in use.</source>
        <translation>Nie można powiązać gniazda. Adres i port są już w użyciu.</translation>
    </message>
    <message>
        <source>Could not bind socket. Permission denied.</source>
        <translation>Nie można powiązać gniazda. Brak uprawnień.</translation>
    </message>
    <message>
        <source>Could not bind socket. %1.</source>
        <extracomment>%1 is the system&apos;s reason, in the system&apos;s words.</extracomment>
        <translation>Nie można powiązać gniazda. %1.</translation>
    </message>
    <message>
        <source>Could not create socket. %1.</source>
        <extracomment>%1 is the system&apos;s reason, in the system&apos;s words.</extracomment>
        <translation>Nie można utworzyć gniazda. %1.</translation>
    </message>
</context>
</TS>
