<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="zh_TW">
<context>
    <name>AboutThisCatalog</name>
    <message>
        <source>This catalog was written by the program&apos;s developers. A native speaker&apos;s review is welcome: corrections of any size improve it.</source>
        <extracomment>Not shown: the word of each catalog on itself, where its translators read it. Say in it that the translation was made without a native speaker and that corrections are welcome.</extracomment>
        <translation>Ce catalogue a été rédigé par les développeurs du programme. Une relecture par une personne de langue maternelle française est la bienvenue : toute correction, même petite, l’améliore.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>send short messages to the computers of a local network</source>
        <translation>envoyer de courts messages aux ordinateurs d’un réseau local</translation>
    </message>
    <message>
        <source>Quillbeacon sends short text messages between the computers of one local network and shows those that arrive, in a window that lives in the tray. A message goes to one computer or, through 255.255.255.255, to all at once.</source>
        <translation>Quillbeacon envoie de courts messages texte entre les ordinateurs d’un même réseau local et affiche ceux qui arrivent, dans une fenêtre qui réside dans la zone de notification. Un message va à un ordinateur ou, par 255.255.255.255, à tous à la fois.</translation>
    </message>
    <message>
        <source>Every running copy listens on UDP port 7 and answers each message with an exact copy of it, so that the sender learns that it arrived. Ports below 1024 are privileged: the program file needs the capability cap_net_bind_service, which the package gives it, as does the command sudo setcap cap_net_bind_service=+ep PROGRAM-FILE. Copying, rebuilding or chown drops it. Without it the program sends but does not receive, and its caption says so.</source>
        <translation>Chaque copie en cours d’exécution écoute sur le port UDP 7 et répond à chaque message par une copie exacte de celui-ci, afin que l’expéditeur sache qu’il est arrivé. Les ports inférieurs à 1024 sont privilégiés : le fichier du programme a besoin de la capacité cap_net_bind_service, que le paquet lui donne, tout comme la commande sudo setcap cap_net_bind_service=+ep FICHIER-DU-PROGRAMME. Une copie, une recompilation ou chown la lui retire. Sans elle, le programme envoie mais ne reçoit pas, et sa barre de titre l’indique.</translation>
    </message>
    <message>
        <source>print a short usage and exit</source>
        <translation>afficher une courte aide et quitter</translation>
    </message>
    <message>
        <source>print the version and exit</source>
        <translation>afficher la version et quitter</translation>
    </message>
    <message>
        <source>Qt&apos;s own options, such as -platform NAME, -display DISPLAY or -style STYLE, go to Qt. Any other argument is refused.</source>
        <translation>Les options propres à Qt, comme -platform NOM, -display AFFICHAGE ou -style STYLE, vont à Qt. Tout autre argument est refusé.</translation>
    </message>
    <message>
        <source>the character set in which messages are sent and read</source>
        <translation>le jeu de caractères dans lequel les messages sont envoyés et lus</translation>
    </message>
    <message>
        <source>the desktop that shows the window</source>
        <translation>le bureau qui affiche la fenêtre</translation>
    </message>
    <message>
        <source>the session&apos;s bus: the desktop&apos;s notification service, which tells of messages that arrive while the window is not looked at, and the tray of some desktops</source>
        <translation>le bus de la session : le service de notification du bureau, qui signale les messages arrivés pendant que personne ne regarde la fenêtre, et la zone de notification de certains bureaux</translation>
    </message>
    <message>
        <source>the system bus, where the Avahi daemon answers: the computers of the picker&apos;s &quot;local&quot; domain, and the announcement of this copy</source>
        <translation>le bus système, où répond le démon Avahi : les ordinateurs du domaine « local » du sélecteur, et l’annonce de cette copie</translation>
    </message>
    <message>
        <source>where the SMB client reads ~/.smb/smb.conf for the picker&apos;s workgroups</source>
        <translation>où le client SMB lit ~/.smb/smb.conf pour les groupes de travail du sélecteur</translation>
    </message>
    <message>
        <source>1: screen readers can read the window even when the desktop has not asked for it</source>
        <translation>1 : les lecteurs d’écran peuvent lire la fenêtre même si le bureau ne l’a pas demandé</translation>
    </message>
    <message>
        <source>written in the current directory when the program ends: the addresses this computer had during the run, one a line. Nothing else is kept.</source>
        <translation>écrit dans le répertoire courant à la fin du programme : les adresses qu’a eues cet ordinateur pendant l’exécution, une par ligne. Rien d’autre n’est conservé.</translation>
    </message>
    <message>
        <source>read by the SMB client when the picker lists the workgroups</source>
        <translation>lu par le client SMB quand le sélecteur liste les groupes de travail</translation>
    </message>
    <message>
        <source>Usage: %1</source>
        <extracomment>The first line of --help; %1 is the program&apos;s name and its options.</extracomment>
        <translation>Utilisation : %1</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Environment</source>
        <translation>Environnement</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Fichiers</translation>
    </message>
    <message>
        <source>%1: %2 Try &apos;%1 --help&apos;.</source>
        <extracomment>A refused command line: %1 is the program&apos;s name, %2 the reason.</extracomment>
        <translation>%1 : %2 Essayez « %1 --help ».</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Argument inattendu « %1 ».</translation>
    </message>
    <message>
        <source>the language of the texts, the first of them that is set; English where the program has no catalog for it</source>
        <translation>la langue des textes, la première de ces variables qui est définie ; l’anglais là où le programme n’a pas de catalogue pour elle</translation>
    </message>
    <message>
        <source>Quillbeacon runs in the tray: click its icon to show its window. To end it, close the window or press Ctrl+C here.</source>
        <translation>Quillbeacon fonctionne dans la zone de notification : cliquez sur son icône pour afficher sa fenêtre. Pour l’arrêter, fermez la fenêtre ou appuyez ici sur Ctrl+C.</translation>
    </message>
    <message>
        <source>Quillbeacon runs in its window. To end it, close the window or press Ctrl+C here.</source>
        <translation>Quillbeacon fonctionne dans sa fenêtre. Pour l’arrêter, fermez la fenêtre ou appuyez ici sur Ctrl+C.</translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <extracomment>The second line of --help: the program&apos;s name and what it does.</extracomment>
        <translation>%1 : %2.</translation>
    </message>
</context>
<context>
    <name>DesktopNotifications</name>
    <message>
        <source>Show</source>
        <extracomment>The notification&apos;s action: shows the window with the message.</extracomment>
        <translation>Afficher</translation>
    </message>
</context>
<context>
    <name>MessageNotifier</name>
    <message>
        <source>Message from %1</source>
        <extracomment>A notification&apos;s title; %1 is the sender&apos;s address.</extracomment>
        <translation>Message de %1</translation>
    </message>
    <message numerus="yes">
        <source>%n messages from %1</source>
        <extracomment>A notification&apos;s title: %n messages, all from the address %1.</extracomment>
        <translation>
            <numerusform>%n message de %1</numerusform>
            <numerusform>%n messages de %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n messages from %1 and %2</source>
        <extracomment>A notification&apos;s title: %n messages from two addresses, the newest&apos;s sender first.</extracomment>
        <translation>
            <numerusform>%n message de %1 et %2</numerusform>
            <numerusform>%n messages de %1 et %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n messages from %1 and others</source>
        <extracomment>A notification&apos;s title: %n messages from more than two addresses, the newest&apos;s first.</extracomment>
        <translation>
            <numerusform>%n message de %1 et d’autres</numerusform>
            <numerusform>%n messages de %1 et d’autres</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MessageText</name>
    <message>
        <source>(The text of this message was dropped to make room for newer ones.)</source>
        <translation>(Le texte de ce message a été supprimé pour faire place à de plus récents.)</translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <extracomment>A log entry: the sender&apos;s address and the date and time of arrival. Keep %1 first and %2 last: the host is read back from the text before the words between them.</extracomment>
        <translation>%1 le %2</translation>
    </message>
    <message>
        <source>The message is too long to send: it takes %1 bytes, and at most %2 fit in one message.</source>
        <translation>Le message est trop long pour être envoyé : il occupe %1 octets, et un message en contient au plus %2.</translation>
    </message>
    <message>
        <source> and %1 more</source>
        <extracomment>After a list of characters that could not be sent, the number of those not listed.</extracomment>
        <translation> et %1 de plus</translation>
    </message>
    <message>
        <source>The message was not sent: this locale&apos;s character set, %1, cannot carry %2.</source>
        <extracomment>%1 is a character set&apos;s name (UTF-8, ISO-8859-1), %2 the list of characters.</extracomment>
        <translation>Le message n’a pas été envoyé : le jeu de caractères de cette langue, %1, ne peut pas transporter %2.</translation>
    </message>
    <message>
        <source>From %1 port %2 on %3 , message : </source>
        <extracomment>The heading of an urgent message&apos;s notice: the sender&apos;s address, its port, the date and time of arrival; the message follows on the next line.</extracomment>
        <translation>De %1 port %2 le %3, message : </translation>
    </message>
    <message>
        <source>No answer within 1 second.</source>
        <translation>Aucune réponse en 1 seconde.</translation>
    </message>
    <message>
        <source>No answer within %1 seconds.</source>
        <translation>Aucune réponse en %1 secondes.</translation>
    </message>
    <message>
        <source>The name was not found.</source>
        <translation>Le nom est introuvable.</translation>
    </message>
    <message>
        <source>The network is unreachable.</source>
        <translation>Le réseau est inaccessible.</translation>
    </message>
    <message>
        <source>The computer is unreachable: it does not answer on the network.</source>
        <translation>L’ordinateur est inaccessible : il ne répond pas sur le réseau.</translation>
    </message>
    <message>
        <source>This computer&apos;s firewall does not let the message out to UDP port %1.</source>
        <translation>Le pare-feu de cet ordinateur ne laisse pas sortir le message vers le port UDP %1.</translation>
    </message>
    <message>
        <source>The computer answered with something that is not the message.</source>
        <translation>L’ordinateur a répondu par autre chose que le message.</translation>
    </message>
    <message>
        <source>This copy does not receive, so whatever holds UDP port %1 on this computer got the message.</source>
        <translation>Cette copie ne reçoit pas : c’est donc ce qui occupe le port UDP %1 sur cet ordinateur qui a reçu le message.</translation>
    </message>
    <message>
        <source>The message could not leave this computer.</source>
        <translation>Le message n’a pas pu quitter cet ordinateur.</translation>
    </message>
    <message>
        <source>Send To %1 Fail !</source>
        <extracomment>The notice of a message that did not arrive; %1 is the host as the user typed it.</extracomment>
        <translation>Échec de l’envoi à %1 !</translation>
    </message>
    <message>
        <source>Waiting for %1...</source>
        <extracomment>The window&apos;s last line while a message waits for its answer; %1 is the host.</extracomment>
        <translation>En attente de %1...</translation>
    </message>
    <message numerus="yes">
        <source>Waiting for %1 and %n more...</source>
        <extracomment>%1 is a host, %n how many others the message waits for.</extracomment>
        <translation>
            <numerusform>En attente de %1 et %n autre...</numerusform>
            <numerusform>En attente de %1 et %n autres...</numerusform>
        </translation>
    </message>
    <message>
        <source>Message from %1: %2</source>
        <extracomment>Spoken by a screen reader when a message arrives: the sender&apos;s address, then its text</extracomment>
        <translation>Message de %1 : %2</translation>
    </message>
    <message>
        <source>Nothing receives on UDP port %1 there. Check that Quillbeacon runs there and that its firewall lets it in:</source>
        <extracomment>%1 is a port number. The commands that let the program in follow on lines of their own.</extracomment>
        <translation>Rien ne reçoit sur le port UDP %1 là-bas. Vérifiez que Quillbeacon y fonctionne et que son pare-feu le laisse entrer :</translation>
    </message>
    <message>
        <source>A firewall refused the message. On that computer, let Quillbeacon in:</source>
        <extracomment>The commands that let the program in follow on lines of their own.</extracomment>
        <translation>Un pare-feu a refusé le message. Sur cet ordinateur, laissez entrer Quillbeacon :</translation>
    </message>
    <message>
        <source>An IPv4 address is four decimal numbers from 0 to 255 separated by dots, such as 192.168.1.10; shortened, octal and hexadecimal forms are not taken.</source>
        <translation>Une adresse IPv4 se compose de quatre nombres décimaux de 0 à 255 séparés par des points, par exemple 192.168.1.10 ; les formes abrégées, octales et hexadécimales ne sont pas acceptées.</translation>
    </message>
    <message>
        <source>IPv6 addresses are not supported; use the computer&apos;s IPv4 address or its name.</source>
        <translation>Les adresses IPv6 ne sont pas prises en charge ; utilisez l’adresse IPv4 de l’ordinateur ou son nom.</translation>
    </message>
    <message>
        <source>Tried %1: %2</source>
        <extracomment>An address of the host that a send tried, and why it failed there.</extracomment>
        <translation>Essai de %1 : %2</translation>
    </message>
    <message>
        <source>Not tried: %1.</source>
        <extracomment>The host&apos;s other addresses, not tried since no answer is no proof that the message did not arrive.</extracomment>
        <translation>Non essayé : %1.</translation>
    </message>
    <message numerus="yes">
        <source>%1 older message(s) were removed to make room.</source>
        <extracomment>%1 is a number, as large as billions; the messages were the log&apos;s oldest entries</extracomment>
        <translation>
            <numerusform>%1 message plus ancien a été supprimé pour faire de la place.</numerusform>
            <numerusform>%1 messages plus anciens ont été supprimés pour faire de la place.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NotReceiving</name>
    <message>
        <source>%1 (not receiving)</source>
        <extracomment>The window&apos;s title while the program cannot receive; %1 is the title.</extracomment>
        <translation>%1 (ne reçoit pas)</translation>
    </message>
    <message>
        <source>%1: not receiving (port %2: %3)</source>
        <extracomment>The tray icon&apos;s tip: %1 the program&apos;s name, %2 the port, %3 the system&apos;s reason (English).</extracomment>
        <translation>%1 : ne reçoit pas (port %2 : %3)</translation>
    </message>
    <message>
        <source>Not receiving: port %1: %2</source>
        <extracomment>The window&apos;s last line: %1 the port, %2 the system&apos;s reason (English).</extracomment>
        <translation>Ne reçoit pas : port %1 : %2</translation>
    </message>
    <message>
        <source>Ports below 1024 need the capability cap_net_bind_service. Give it to this program file with
%1
or install the quillbeacon package, which gives it to the program it installs.</source>
        <extracomment>%1 is a command to copy as it is, on a line of its own.</extracomment>
        <translation>Les ports inférieurs à 1024 exigent la capacité cap_net_bind_service. Donnez-la à ce fichier de programme avec
%1
ou installez le paquet quillbeacon, qui la donne au programme qu’il installe.</translation>
    </message>
    <message>
        <source>A firewall may drop the messages of other computers. To let them through, with ufw:
%1
with firewalld:
%2</source>
        <extracomment>%1 and %2 are commands, each on a line of its own: keep them so.</extracomment>
        <translation>Un pare-feu peut rejeter les messages des autres ordinateurs. Pour les laisser passer, avec ufw :
%1
avec firewalld :
%2</translation>
    </message>
    <message>
        <source>Stopped receiving on port %1: %2. Messages sent to this computer are no longer acknowledged; start the program again to receive them.</source>
        <extracomment>%1 is a port number, %2 the system&apos;s reason in English</extracomment>
        <translation>La réception sur le port %1 s’est arrêtée : %2. Les messages envoyés à cet ordinateur ne sont plus confirmés ; relancez le programme pour les recevoir.</translation>
    </message>
    <message>
        <source>Another program on this computer holds UDP port %1, perhaps another copy of this one or an echo service. End it and start this program again. This shows which it is:
%2</source>
        <extracomment>%1 is the port number; %2 a command on a line of its own, copied as it is.</extracomment>
        <translation>Un autre programme de cet ordinateur occupe le port UDP %1, peut-être une autre copie de celui-ci ou un service d’écho. Arrêtez-le et relancez ce programme. Ceci indique lequel c’est :
%2</translation>
    </message>
</context>
<context>
    <name>Notices</name>
    <message>
        <source>Error</source>
        <extracomment>What a screen reader says of the error box, besides its text.</extracomment>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Notice text</source>
        <extracomment>What a screen reader calls the field that holds a notice&apos;s text</extracomment>
        <translation>Texte de l’avis</translation>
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
            <numerusform>Le message n’a pas été envoyé : le champ Hôte nomme %n destinataire, et un message va à %1 au plus à la fois.</numerusform>
            <numerusform>Le message n’a pas été envoyé : le champ Hôte nomme %n destinataires, et un message va à %1 au plus à la fois.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n computer</source>
        <extracomment>In &quot;Waiting for 3 computers...&quot;: the recipients of one press of Send not yet heard of.</extracomment>
        <translation>
            <numerusform>%n ordinateur</numerusform>
            <numerusform>%n ordinateurs</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n computers</source>
        <extracomment>In &quot;Waiting for 3 computers...&quot;: the recipients of one press of Send not yet heard of.</extracomment>
        <translation>
            <numerusform>%n ordinateur</numerusform>
            <numerusform>%n ordinateurs</numerusform>
        </translation>
    </message>
    <message>
        <source>Send To %1 Success</source>
        <extracomment>The notice of a message that arrived; %1 is the host as the user typed it.</extracomment>
        <translation>Envoi à %1 réussi</translation>
    </message>
    <message numerus="yes">
        <source>answered by %n computer</source>
        <extracomment>The second line of a broadcast&apos;s success: how many computers answered it.</extracomment>
        <translation>
            <numerusform>%n ordinateur a répondu</numerusform>
            <numerusform>%n ordinateurs ont répondu</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>answered by %n computers</source>
        <extracomment>The second line of a broadcast&apos;s success: how many computers answered it.</extracomment>
        <translation>
            <numerusform>%n ordinateur a répondu</numerusform>
            <numerusform>%n ordinateurs ont répondu</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Acknowledged by %n of the %1.</source>
        <extracomment>The first line of the notice of a message to several recipients of which some failed: %n of them acknowledged it, out of %1. The failures follow, each on its own lines.</extracomment>
        <translation>
            <numerusform>Confirmé par %n des %1.</numerusform>
            <numerusform>Confirmé par %n des %1.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ScreenReaderAnnouncer</name>
    <message numerus="yes">
        <source>%1 (and %n more)</source>
        <extracomment>Said by a screen reader: the newest of several arrivals, and how many came with it</extracomment>
        <translation>
            <numerusform>%1 (et %n autre)</numerusform>
            <numerusform>%1 (et %n autres)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TFmComputers</name>
    <message>
        <source>Choosing it puts %1 in Host.</source>
        <extracomment>The tip of a computer in the picker: %1 is the address that choosing it puts in Host.</extracomment>
        <translation>Le choisir met %1 dans Hôte.</translation>
    </message>
    <message>
        <source>Windows computers answer from UDP port 3702: a firewall that refuses incoming UDP hides them. Let them in with %1, or with %2.</source>
        <extracomment>The tip of the picker&apos;s root. %1 and %2 are the commands that let the answers of Windows computers in through ufw and through firewalld.</extracomment>
        <translation>Les ordinateurs Windows répondent depuis le port UDP 3702 : un pare-feu qui refuse l’UDP entrant les cache. Laissez-les entrer avec %1, ou avec %2.</translation>
    </message>
    <message>
        <source>Computers</source>
        <translation>Ordinateurs</translation>
    </message>
    <message>
        <source>Choose a computer of the local network</source>
        <translation>Choisir un ordinateur du réseau local</translation>
    </message>
    <message>
        <source>電腦...</source>
        <extracomment>The picker&apos;s title, that of a list of computers (&quot;Computers...&quot;)</extracomment>
        <translation>Ordinateurs...</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Réseau</translation>
    </message>
    <message>
        <source>Domains and workgroups, each with its computers</source>
        <translation>Domaines et groupes de travail, chacun avec ses ordinateurs</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualiser</translation>
    </message>
    <message>
        <source>Asks the network again</source>
        <translation>Interroge à nouveau le réseau</translation>
    </message>
    <message>
        <source>Ask the network again</source>
        <translation>Interroger à nouveau le réseau</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Takes the selected computer as the host</source>
        <translation>Prend l’ordinateur sélectionné comme hôte</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>整個網路</source>
        <extracomment>The root of the picker&apos;s tree, above every domain and workgroup (&quot;Entire Network&quot;).</extracomment>
        <translation>Tout le réseau</translation>
    </message>
    <message>
        <source>Computers running Quillbeacon</source>
        <extracomment>The picker&apos;s node that lists every computer where the program runs.</extracomment>
        <translation>Ordinateurs exécutant Quillbeacon</translation>
    </message>
    <message>
        <source>%1 (this computer)</source>
        <translation>%1 (cet ordinateur)</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Sends short messages to the computers of the local network and logs those that arrive</source>
        <translation>Envoie de courts messages aux ordinateurs du réseau local et consigne ceux qui arrivent</translation>
    </message>
    <message>
        <source>&amp;Host</source>
        <extracomment>The computer that a message goes to: its name or address</extracomment>
        <translation>&amp;Hôte</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Hôte</translation>
    </message>
    <message>
        <source>The computer to send to: a name or an address; 255.255.255.255 is every computer</source>
        <translation>L’ordinateur destinataire : un nom ou une adresse ; 255.255.255.255 désigne tous les ordinateurs</translation>
    </message>
    <message>
        <source>Choose computer</source>
        <translation>Choisir un ordinateur</translation>
    </message>
    <message>
        <source>Shows the computers of the local network</source>
        <translation>Affiche les ordinateurs du réseau local</translation>
    </message>
    <message>
        <source>Pick a computer on the network</source>
        <translation>Choisir un ordinateur du réseau</translation>
    </message>
    <message>
        <source>&amp;Message</source>
        <translation>&amp;Message</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>The text to send</source>
        <translation>Le texte à envoyer</translation>
    </message>
    <message>
        <source>Priority</source>
        <extracomment>How the receiver is told of a message: at once in a notice, or only in its log</extracomment>
        <translation>Priorité</translation>
    </message>
    <message>
        <source>Immediately</source>
        <translation>Immédiat</translation>
    </message>
    <message>
        <source>The message pops up on the receiver&apos;s screen</source>
        <translation>Le message s’affiche sur l’écran du destinataire</translation>
    </message>
    <message>
        <source>&amp;Immediately</source>
        <extracomment>A priority: the message pops up on the receiver&apos;s screen</extracomment>
        <translation>&amp;Immédiat</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>The message only enters the receiver&apos;s log</source>
        <translation>Le message entre seulement dans le journal du destinataire</translation>
    </message>
    <message>
        <source>&amp;Normal</source>
        <extracomment>A priority: the message only enters the receiver&apos;s log</extracomment>
        <translation>&amp;Normal</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Envoyer</translation>
    </message>
    <message>
        <source>Sends the message to the host and tells whether it arrived</source>
        <translation>Envoie le message à l’hôte et indique s’il est arrivé</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>&amp;Envoyer</translation>
    </message>
    <message>
        <source>Received Message Log</source>
        <extracomment>The list of the messages that arrived</extracomment>
        <translation>Journal des messages reçus</translation>
    </message>
    <message>
        <source>Received messages</source>
        <translation>Messages reçus</translation>
    </message>
    <message>
        <source>One entry for each message that arrived: its sender and time</source>
        <translation>Une entrée pour chaque message arrivé : son expéditeur et l’heure</translation>
    </message>
    <message>
        <source>Selected message</source>
        <translation>Message sélectionné</translation>
    </message>
    <message>
        <source>The text of the message selected in the log</source>
        <translation>Le texte du message sélectionné dans le journal</translation>
    </message>
    <message>
        <source>啟動失敗</source>
        <extracomment>The heading of the error box when the program cannot receive (&quot;Start-up failed&quot;).</extracomment>
        <translation>Échec du démarrage</translation>
    </message>
</context>
<context>
    <name>UdpServer</name>
    <message>
        <source>Could not start the listener. %1.</source>
        <extracomment>%1 is the system&apos;s reason, in the system&apos;s words.</extracomment>
        <translation>Impossible de démarrer l’écoute. %1.</translation>
    </message>
</context>
<context>
    <name>UdpSocket</name>
    <message>
        <source>Could not bind socket. Address and port are already in use.</source>
        <translation>Impossible de lier le socket. L’adresse et le port sont déjà utilisés.</translation>
    </message>
    <message>
        <source>Could not bind socket. Permission denied.</source>
        <translation>Impossible de lier le socket. Permission refusée.</translation>
    </message>
    <message>
        <source>Could not bind socket. %1.</source>
        <extracomment>%1 is the system&apos;s reason, in the system&apos;s words.</extracomment>
        <translation>Impossible de lier le socket. %1.</translation>
    </message>
    <message>
        <source>Could not create socket. %1.</source>
        <extracomment>%1 is the system&apos;s reason, in the system&apos;s words.</extracomment>
        <translation>Impossible de créer le socket. %1.</translation>
    </message>
</context>
</TS>
