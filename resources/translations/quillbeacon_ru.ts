<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="zh_TW">
<context>
    <name>AboutThisCatalog</name>
    <message>
        <source>This catalog was written by the program&apos;s developers. A native speaker&apos;s review is welcome: corrections of any size improve it.</source>
        <extracomment>Not shown: the word of each catalog on itself, where its translators read it. Say in it that the translation was made without a native speaker and that corrections are welcome.</extracomment>
        <translation>Этот каталог написали разработчики программы. Проверка носителем языка приветствуется: любые исправления, даже мелкие, делают его лучше.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>send short messages to the computers of a local network</source>
        <translation>отправка коротких сообщений на компьютеры локальной сети</translation>
    </message>
    <message>
        <source>Quillbeacon sends short text messages between the computers of one local network and shows those that arrive, in a window that lives in the tray. A message goes to one computer or, through 255.255.255.255, to all at once.</source>
        <translation>Quillbeacon отправляет короткие текстовые сообщения между компьютерами одной локальной сети и показывает пришедшие в окне, которое живёт в системном лотке. Сообщение уходит на один компьютер или, через 255.255.255.255, сразу на все.</translation>
    </message>
    <message>
        <source>Every running copy listens on UDP port 7 and answers each message with an exact copy of it, so that the sender learns that it arrived. Ports below 1024 are privileged: the program file needs the capability cap_net_bind_service, which the package gives it, as does the command sudo setcap cap_net_bind_service=+ep PROGRAM-FILE. Copying, rebuilding or chown drops it. Without it the program sends but does not receive, and its caption says so.</source>
        <translation>Каждая запущенная копия слушает UDP-порт 7 и отвечает на каждое сообщение его точной копией, чтобы отправитель узнал, что оно дошло. Порты ниже 1024 привилегированные: файлу программы нужна возможность cap_net_bind_service, которую даёт ему пакет, как и команда sudo setcap cap_net_bind_service=+ep ФАЙЛ-ПРОГРАММЫ. Копирование, пересборка или chown её снимают. Без неё программа отправляет, но не принимает, о чём говорит её заголовок.</translation>
    </message>
    <message>
        <source>print a short usage and exit</source>
        <translation>вывести краткую справку и выйти</translation>
    </message>
    <message>
        <source>print the version and exit</source>
        <translation>вывести версию и выйти</translation>
    </message>
    <message>
        <source>Qt&apos;s own options, such as -platform NAME, -display DISPLAY or -style STYLE, go to Qt. Any other argument is refused.</source>
        <translation>Собственные параметры Qt, например -platform ИМЯ, -display ДИСПЛЕЙ или -style СТИЛЬ, передаются Qt. Любой другой аргумент отклоняется.</translation>
    </message>
    <message>
        <source>the character set in which messages are sent and read</source>
        <translation>набор символов, в котором сообщения отправляются и читаются</translation>
    </message>
    <message>
        <source>the desktop that shows the window</source>
        <translation>рабочий стол, на котором показывается окно</translation>
    </message>
    <message>
        <source>the session&apos;s bus: the desktop&apos;s notification service, which tells of messages that arrive while the window is not looked at, and the tray of some desktops</source>
        <translation>шина сеанса: служба уведомлений рабочего стола, сообщающая о письмах, пришедших, пока на окно никто не смотрит, и системный лоток некоторых рабочих столов</translation>
    </message>
    <message>
        <source>the system bus, where the Avahi daemon answers: the computers of the picker&apos;s &quot;local&quot; domain, and the announcement of this copy</source>
        <translation>системная шина, на которой отвечает служба Avahi: компьютеры домена «local» в окне выбора и объявление этой копии</translation>
    </message>
    <message>
        <source>where the SMB client reads ~/.smb/smb.conf for the picker&apos;s workgroups</source>
        <translation>где клиент SMB читает ~/.smb/smb.conf для рабочих групп окна выбора</translation>
    </message>
    <message>
        <source>1: screen readers can read the window even when the desktop has not asked for it</source>
        <translation>1: программы чтения с экрана могут читать окно, даже если рабочий стол об этом не просил</translation>
    </message>
    <message>
        <source>written in the current directory when the program ends: the addresses this computer had during the run, one a line. Nothing else is kept.</source>
        <translation>записывается в текущий каталог при завершении программы: адреса, которые были у этого компьютера во время работы, по одному в строке. Больше ничего не сохраняется.</translation>
    </message>
    <message>
        <source>read by the SMB client when the picker lists the workgroups</source>
        <translation>читаются клиентом SMB, когда окно выбора перечисляет рабочие группы</translation>
    </message>
    <message>
        <source>Usage: %1</source>
        <extracomment>The first line of --help; %1 is the program&apos;s name and its options.</extracomment>
        <translation>Использование: %1</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Параметры</translation>
    </message>
    <message>
        <source>Environment</source>
        <translation>Окружение</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Файлы</translation>
    </message>
    <message>
        <source>%1: %2 Try &apos;%1 --help&apos;.</source>
        <extracomment>A refused command line: %1 is the program&apos;s name, %2 the reason.</extracomment>
        <translation>%1: %2 Попробуйте «%1 --help».</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Неожиданный аргумент «%1».</translation>
    </message>
    <message>
        <source>the language of the texts, the first of them that is set; English where the program has no catalog for it</source>
        <translation>язык текстов, первая из заданных переменных; английский, если у программы нет для него каталога</translation>
    </message>
    <message>
        <source>Quillbeacon runs in the tray: click its icon to show its window. To end it, close the window or press Ctrl+C here.</source>
        <translation>Quillbeacon работает в системном лотке: щёлкните его значок, чтобы показать окно. Чтобы завершить его, закройте окно или нажмите здесь Ctrl+C.</translation>
    </message>
    <message>
        <source>Quillbeacon runs in its window. To end it, close the window or press Ctrl+C here.</source>
        <translation>Quillbeacon работает в своём окне. Чтобы завершить его, закройте окно или нажмите здесь Ctrl+C.</translation>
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
        <translation>Показать</translation>
    </message>
</context>
<context>
    <name>MessageNotifier</name>
    <message>
        <source>Message from %1</source>
        <extracomment>A notification&apos;s title; %1 is the sender&apos;s address.</extracomment>
        <translation>Сообщение от %1</translation>
    </message>
    <message numerus="yes">
        <source>%n messages from %1</source>
        <extracomment>A notification&apos;s title: %n messages, all from the address %1.</extracomment>
        <translation>
            <numerusform>%n сообщение от %1</numerusform>
            <numerusform>%n сообщения от %1</numerusform>
            <numerusform>%n сообщений от %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n messages from %1 and %2</source>
        <extracomment>A notification&apos;s title: %n messages from two addresses, the newest&apos;s sender first.</extracomment>
        <translation>
            <numerusform>%n сообщение от %1 и %2</numerusform>
            <numerusform>%n сообщения от %1 и %2</numerusform>
            <numerusform>%n сообщений от %1 и %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n messages from %1 and others</source>
        <extracomment>A notification&apos;s title: %n messages from more than two addresses, the newest&apos;s first.</extracomment>
        <translation>
            <numerusform>%n сообщение от %1 и других</numerusform>
            <numerusform>%n сообщения от %1 и других</numerusform>
            <numerusform>%n сообщений от %1 и других</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MessageText</name>
    <message>
        <source>(The text of this message was dropped to make room for newer ones.)</source>
        <translation>(Текст этого сообщения удалён, чтобы освободить место для более новых.)</translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <extracomment>A log entry: the sender&apos;s address and the date and time of arrival. Keep %1 first and %2 last: the host is read back from the text before the words between them.</extracomment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>The message is too long to send: it takes %1 bytes, and at most %2 fit in one message.</source>
        <translation>Сообщение слишком длинное для отправки: оно занимает %1 байт, а в одно сообщение помещается не более %2.</translation>
    </message>
    <message>
        <source> and %1 more</source>
        <extracomment>After a list of characters that could not be sent, the number of those not listed.</extracomment>
        <translation> и ещё %1</translation>
    </message>
    <message>
        <source>The message was not sent: this locale&apos;s character set, %1, cannot carry %2.</source>
        <extracomment>%1 is a character set&apos;s name (UTF-8, ISO-8859-1), %2 the list of characters.</extracomment>
        <translation>Сообщение не отправлено: набор символов этой локали, %1, не может передать %2.</translation>
    </message>
    <message>
        <source>From %1 port %2 on %3 , message : </source>
        <extracomment>The heading of an urgent message&apos;s notice: the sender&apos;s address, its port, the date and time of arrival; the message follows on the next line.</extracomment>
        <translation>От %1 порт %2, %3, сообщение: </translation>
    </message>
    <message>
        <source>No answer within 1 second.</source>
        <translation>Нет ответа в течение 1 секунды.</translation>
    </message>
    <message>
        <source>No answer within %1 seconds.</source>
        <translation>Нет ответа в течение %1 с.</translation>
    </message>
    <message>
        <source>The name was not found.</source>
        <translation>Имя не найдено.</translation>
    </message>
    <message>
        <source>The network is unreachable.</source>
        <translation>Сеть недоступна.</translation>
    </message>
    <message>
        <source>The computer is unreachable: it does not answer on the network.</source>
        <translation>Компьютер недоступен: он не отвечает в сети.</translation>
    </message>
    <message>
        <source>This computer&apos;s firewall does not let the message out to UDP port %1.</source>
        <translation>Брандмауэр этого компьютера не выпускает сообщение на UDP-порт %1.</translation>
    </message>
    <message>
        <source>The computer answered with something that is not the message.</source>
        <translation>Компьютер ответил чем-то, что не является сообщением.</translation>
    </message>
    <message>
        <source>This copy does not receive, so whatever holds UDP port %1 on this computer got the message.</source>
        <translation>Эта копия не принимает, поэтому сообщение получило то, что занимает UDP-порт %1 на этом компьютере.</translation>
    </message>
    <message>
        <source>The message could not leave this computer.</source>
        <translation>Сообщение не смогло покинуть этот компьютер.</translation>
    </message>
    <message>
        <source>Send To %1 Fail !</source>
        <extracomment>The notice of a message that did not arrive; %1 is the host as the user typed it.</extracomment>
        <translation>Не удалось отправить на %1!</translation>
    </message>
    <message>
        <source>Waiting for %1...</source>
        <extracomment>The window&apos;s last line while a message waits for its answer; %1 is the host.</extracomment>
        <translation>Ожидание ответа: %1...</translation>
    </message>
    <message numerus="yes">
        <source>Waiting for %1 and %n more...</source>
        <extracomment>%1 is a host, %n how many others the message waits for.</extracomment>
        <translation>
            <numerusform>Ожидание ответа: %1 и ещё %n...</numerusform>
            <numerusform>Ожидание ответа: %1 и ещё %n...</numerusform>
            <numerusform>Ожидание ответа: %1 и ещё %n...</numerusform>
        </translation>
    </message>
    <message>
        <source>Message from %1: %2</source>
        <extracomment>Spoken by a screen reader when a message arrives: the sender&apos;s address, then its text</extracomment>
        <translation>Сообщение от %1: %2</translation>
    </message>
    <message>
        <source>Nothing receives on UDP port %1 there. Check that Quillbeacon runs there and that its firewall lets it in:</source>
        <extracomment>%1 is a port number. The commands that let the program in follow on lines of their own.</extracomment>
        <translation>Там ничто не принимает на UDP-порту %1. Проверьте, что Quillbeacon там запущен и что брандмауэр его пропускает:</translation>
    </message>
    <message>
        <source>A firewall refused the message. On that computer, let Quillbeacon in:</source>
        <extracomment>The commands that let the program in follow on lines of their own.</extracomment>
        <translation>Брандмауэр отклонил сообщение. На том компьютере разрешите Quillbeacon:</translation>
    </message>
    <message>
        <source>An IPv4 address is four decimal numbers from 0 to 255 separated by dots, such as 192.168.1.10; shortened, octal and hexadecimal forms are not taken.</source>
        <translation>IPv4-адрес — это четыре десятичных числа от 0 до 255, разделённых точками, например 192.168.1.10; сокращённые, восьмеричные и шестнадцатеричные формы не принимаются.</translation>
    </message>
    <message>
        <source>IPv6 addresses are not supported; use the computer&apos;s IPv4 address or its name.</source>
        <translation>IPv6-адреса не поддерживаются; используйте IPv4-адрес компьютера или его имя.</translation>
    </message>
    <message>
        <source>Tried %1: %2</source>
        <extracomment>An address of the host that a send tried, and why it failed there.</extracomment>
        <translation>Попытка %1: %2</translation>
    </message>
    <message>
        <source>Not tried: %1.</source>
        <extracomment>The host&apos;s other addresses, not tried since no answer is no proof that the message did not arrive.</extracomment>
        <translation>Не пробовали: %1.</translation>
    </message>
    <message numerus="yes">
        <source>%1 older message(s) were removed to make room.</source>
        <extracomment>%1 is a number, as large as billions; the messages were the log&apos;s oldest entries</extracomment>
        <translation>
            <numerusform>Удалено %1 старое сообщение, чтобы освободить место.</numerusform>
            <numerusform>Удалены %1 старых сообщения, чтобы освободить место.</numerusform>
            <numerusform>Удалено %1 старых сообщений, чтобы освободить место.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NotReceiving</name>
    <message>
        <source>%1 (not receiving)</source>
        <extracomment>The window&apos;s title while the program cannot receive; %1 is the title.</extracomment>
        <translation>%1 (не принимает)</translation>
    </message>
    <message>
        <source>%1: not receiving (port %2: %3)</source>
        <extracomment>The tray icon&apos;s tip: %1 the program&apos;s name, %2 the port, %3 the system&apos;s reason (English).</extracomment>
        <translation>%1: не принимает (порт %2: %3)</translation>
    </message>
    <message>
        <source>Not receiving: port %1: %2</source>
        <extracomment>The window&apos;s last line: %1 the port, %2 the system&apos;s reason (English).</extracomment>
        <translation>Не принимает: порт %1: %2</translation>
    </message>
    <message>
        <source>Ports below 1024 need the capability cap_net_bind_service. Give it to this program file with
%1
or install the quillbeacon package, which gives it to the program it installs.</source>
        <extracomment>%1 is a command to copy as it is, on a line of its own.</extracomment>
        <translation>Портам ниже 1024 нужна возможность cap_net_bind_service. Дайте её этому файлу программы командой
%1
или установите пакет quillbeacon, который даёт её устанавливаемой программе.</translation>
    </message>
    <message>
        <source>A firewall may drop the messages of other computers. To let them through, with ufw:
%1
with firewalld:
%2</source>
        <extracomment>%1 and %2 are commands, each on a line of its own: keep them so.</extracomment>
        <translation>Брандмауэр может отбрасывать сообщения других компьютеров. Чтобы пропустить их, с ufw:
%1
с firewalld:
%2</translation>
    </message>
    <message>
        <source>Stopped receiving on port %1: %2. Messages sent to this computer are no longer acknowledged; start the program again to receive them.</source>
        <extracomment>%1 is a port number, %2 the system&apos;s reason in English</extracomment>
        <translation>Приём на порту %1 остановлен: %2. Сообщения, отправленные на этот компьютер, больше не подтверждаются; запустите программу снова, чтобы принимать их.</translation>
    </message>
    <message>
        <source>Another program on this computer holds UDP port %1, perhaps another copy of this one or an echo service. End it and start this program again. This shows which it is:
%2</source>
        <extracomment>%1 is the port number; %2 a command on a line of its own, copied as it is.</extracomment>
        <translation>Другая программа на этом компьютере занимает UDP-порт %1, возможно, другая копия этой или служба эха. Завершите её и запустите эту программу снова. Эта команда покажет, какая именно:
%2</translation>
    </message>
</context>
<context>
    <name>Notices</name>
    <message>
        <source>Error</source>
        <extracomment>What a screen reader says of the error box, besides its text.</extracomment>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Notice text</source>
        <extracomment>What a screen reader calls the field that holds a notice&apos;s text</extracomment>
        <translation>Текст уведомления</translation>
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
            <numerusform>Сообщение не отправлено: в поле «Узел» указан %n получатель, а сообщение можно отправить не более чем %1 получателям сразу.</numerusform>
            <numerusform>Сообщение не отправлено: в поле «Узел» указано %n получателя, а сообщение можно отправить не более чем %1 получателям сразу.</numerusform>
            <numerusform>Сообщение не отправлено: в поле «Узел» указано %n получателей, а сообщение можно отправить не более чем %1 получателям сразу.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n computer</source>
        <extracomment>In &quot;Waiting for 3 computers...&quot;: the recipients of one press of Send not yet heard of.</extracomment>
        <translation>
            <numerusform>%n компьютер</numerusform>
            <numerusform>%n компьютера</numerusform>
            <numerusform>%n компьютеров</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n computers</source>
        <extracomment>In &quot;Waiting for 3 computers...&quot;: the recipients of one press of Send not yet heard of.</extracomment>
        <translation>
            <numerusform>%n компьютер</numerusform>
            <numerusform>%n компьютера</numerusform>
            <numerusform>%n компьютеров</numerusform>
        </translation>
    </message>
    <message>
        <source>Send To %1 Success</source>
        <extracomment>The notice of a message that arrived; %1 is the host as the user typed it.</extracomment>
        <translation>Успешно отправлено на %1</translation>
    </message>
    <message numerus="yes">
        <source>answered by %n computer</source>
        <extracomment>The second line of a broadcast&apos;s success: how many computers answered it.</extracomment>
        <translation>
            <numerusform>ответил %n компьютер</numerusform>
            <numerusform>ответили %n компьютера</numerusform>
            <numerusform>ответили %n компьютеров</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>answered by %n computers</source>
        <extracomment>The second line of a broadcast&apos;s success: how many computers answered it.</extracomment>
        <translation>
            <numerusform>ответил %n компьютер</numerusform>
            <numerusform>ответили %n компьютера</numerusform>
            <numerusform>ответили %n компьютеров</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Acknowledged by %n of the %1.</source>
        <extracomment>The first line of the notice of a message to several recipients of which some failed: %n of them acknowledged it, out of %1. The failures follow, each on its own lines.</extracomment>
        <translation>
            <numerusform>Подтвердили: %n; всего: %1.</numerusform>
            <numerusform>Подтвердили: %n; всего: %1.</numerusform>
            <numerusform>Подтвердили: %n; всего: %1.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ScreenReaderAnnouncer</name>
    <message numerus="yes">
        <source>%1 (and %n more)</source>
        <extracomment>Said by a screen reader: the newest of several arrivals, and how many came with it</extracomment>
        <translation>
            <numerusform>%1 (и ещё %n)</numerusform>
            <numerusform>%1 (и ещё %n)</numerusform>
            <numerusform>%1 (и ещё %n)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TFmComputers</name>
    <message>
        <source>Choosing it puts %1 in Host.</source>
        <extracomment>The tip of a computer in the picker: %1 is the address that choosing it puts in Host.</extracomment>
        <translation>Выбор вписывает %1 в поле «Узел».</translation>
    </message>
    <message>
        <source>Windows computers answer from UDP port 3702: a firewall that refuses incoming UDP hides them. Let them in with %1, or with %2.</source>
        <extracomment>The tip of the picker&apos;s root. %1 and %2 are the commands that let the answers of Windows computers in through ufw and through firewalld.</extracomment>
        <translation>Компьютеры Windows отвечают с UDP-порта 3702: брандмауэр, отвергающий входящий UDP, скрывает их. Впустите их командой %1 или %2.</translation>
    </message>
    <message>
        <source>Computers</source>
        <translation>Компьютеры</translation>
    </message>
    <message>
        <source>Choose a computer of the local network</source>
        <translation>Выберите компьютер локальной сети</translation>
    </message>
    <message>
        <source>電腦...</source>
        <extracomment>The picker&apos;s title, that of a list of computers (&quot;Computers...&quot;)</extracomment>
        <translation>Компьютеры...</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Сеть</translation>
    </message>
    <message>
        <source>Domains and workgroups, each with its computers</source>
        <translation>Домены и рабочие группы, каждая со своими компьютерами</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <source>Asks the network again</source>
        <translation>Снова опрашивает сеть</translation>
    </message>
    <message>
        <source>Ask the network again</source>
        <translation>Снова опросить сеть</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Takes the selected computer as the host</source>
        <translation>Берёт выбранный компьютер в качестве узла</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>整個網路</source>
        <extracomment>The root of the picker&apos;s tree, above every domain and workgroup (&quot;Entire Network&quot;).</extracomment>
        <translation>Вся сеть</translation>
    </message>
    <message>
        <source>Computers running Quillbeacon</source>
        <extracomment>The picker&apos;s node that lists every computer where the program runs.</extracomment>
        <translation>Компьютеры с Quillbeacon</translation>
    </message>
    <message>
        <source>%1 (this computer)</source>
        <translation>%1 (этот компьютер)</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Sends short messages to the computers of the local network and logs those that arrive</source>
        <translation>Отправляет короткие сообщения на компьютеры локальной сети и записывает пришедшие</translation>
    </message>
    <message>
        <source>&amp;Host</source>
        <extracomment>The computer that a message goes to: its name or address</extracomment>
        <translation>&amp;Узел</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Узел</translation>
    </message>
    <message>
        <source>The computer to send to: a name or an address; 255.255.255.255 is every computer</source>
        <translation>Компьютер-получатель: имя или адрес; 255.255.255.255 — все компьютеры</translation>
    </message>
    <message>
        <source>Choose computer</source>
        <translation>Выбрать компьютер</translation>
    </message>
    <message>
        <source>Shows the computers of the local network</source>
        <translation>Показывает компьютеры локальной сети</translation>
    </message>
    <message>
        <source>Pick a computer on the network</source>
        <translation>Выбрать компьютер в сети</translation>
    </message>
    <message>
        <source>&amp;Message</source>
        <translation>&amp;Сообщение</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Сообщение</translation>
    </message>
    <message>
        <source>The text to send</source>
        <translation>Текст для отправки</translation>
    </message>
    <message>
        <source>Priority</source>
        <extracomment>How the receiver is told of a message: at once in a notice, or only in its log</extracomment>
        <translation>Приоритет</translation>
    </message>
    <message>
        <source>Immediately</source>
        <translation>Срочно</translation>
    </message>
    <message>
        <source>The message pops up on the receiver&apos;s screen</source>
        <translation>Сообщение появляется на экране получателя</translation>
    </message>
    <message>
        <source>&amp;Immediately</source>
        <extracomment>A priority: the message pops up on the receiver&apos;s screen</extracomment>
        <translation>Сро&amp;чно</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Обычно</translation>
    </message>
    <message>
        <source>The message only enters the receiver&apos;s log</source>
        <translation>Сообщение только попадает в журнал получателя</translation>
    </message>
    <message>
        <source>&amp;Normal</source>
        <extracomment>A priority: the message only enters the receiver&apos;s log</extracomment>
        <translation>&amp;Обычно</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Отправить</translation>
    </message>
    <message>
        <source>Sends the message to the host and tells whether it arrived</source>
        <translation>Отправляет сообщение узлу и сообщает, дошло ли оно</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>О&amp;тправить</translation>
    </message>
    <message>
        <source>Received Message Log</source>
        <extracomment>The list of the messages that arrived</extracomment>
        <translation>Журнал полученных сообщений</translation>
    </message>
    <message>
        <source>Received messages</source>
        <translation>Полученные сообщения</translation>
    </message>
    <message>
        <source>One entry for each message that arrived: its sender and time</source>
        <translation>По записи на каждое пришедшее сообщение: отправитель и время</translation>
    </message>
    <message>
        <source>Selected message</source>
        <translation>Выбранное сообщение</translation>
    </message>
    <message>
        <source>The text of the message selected in the log</source>
        <translation>Текст сообщения, выбранного в журнале</translation>
    </message>
    <message>
        <source>啟動失敗</source>
        <extracomment>The heading of the error box when the program cannot receive (&quot;Start-up failed&quot;).</extracomment>
        <translation>Не удалось запустить</translation>
    </message>
</context>
<context>
    <name>UdpServer</name>
    <message>
        <source>Could not start the listener. %1.</source>
        <extracomment>%1 is the system&apos;s reason, in the system&apos;s words.</extracomment>
        <translation>Не удалось запустить приём. %1.</translation>
    </message>
</context>
<context>
    <name>UdpSocket</name>
    <message>
        <source>Could not bind socket. Address and port are already in use.</source>
        <translation>Не удалось привязать сокет. Адрес и порт уже используются.</translation>
    </message>
    <message>
        <source>Could not bind socket. Permission denied.</source>
        <translation>Не удалось привязать сокет. Доступ запрещён.</translation>
    </message>
    <message>
        <source>Could not bind socket. %1.</source>
        <extracomment>%1 is the system&apos;s reason, in the system&apos;s words.</extracomment>
        <translation>Не удалось привязать сокет. %1.</translation>
    </message>
    <message>
        <source>Could not create socket. %1.</source>
        <extracomment>%1 is the system&apos;s reason, in the system&apos;s words.</extracomment>
        <translation>Не удалось создать сокет. %1.</translation>
    </message>
</context>
</TS>
