<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk" sourcelanguage="zh_TW">
<context>
    <name>AboutThisCatalog</name>
    <message>
        <source>This catalog was written by the program&apos;s developers. A native speaker&apos;s review is welcome: corrections of any size improve it.</source>
        <extracomment>Not shown: the word of each catalog on itself, where its translators read it. Say in it that the translation was made without a native speaker and that corrections are welcome.</extracomment>
        <translation>Цей каталог написали розробники програми. Перевірка носієм мови вітається: будь-які виправлення, навіть дрібні, роблять його кращим.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>send short messages to the computers of a local network</source>
        <translation>надсилання коротких повідомлень на комп&apos;ютери локальної мережі</translation>
    </message>
    <message>
        <source>Quillbeacon sends short text messages between the computers of one local network and shows those that arrive, in a window that lives in the tray. A message goes to one computer or, through 255.255.255.255, to all at once.</source>
        <translation>Quillbeacon надсилає короткі текстові повідомлення між комп&apos;ютерами однієї локальної мережі й показує ті, що надходять, у вікні, яке живе в системному лотку. Повідомлення йде на один комп&apos;ютер або, через 255.255.255.255, одразу на всі.</translation>
    </message>
    <message>
        <source>Every running copy listens on UDP port 7 and answers each message with an exact copy of it, so that the sender learns that it arrived. Ports below 1024 are privileged: the program file needs the capability cap_net_bind_service, which the package gives it, as does the command sudo setcap cap_net_bind_service=+ep PROGRAM-FILE. Copying, rebuilding or chown drops it. Without it the program sends but does not receive, and its caption says so.</source>
        <translation>Кожна запущена копія слухає UDP-порт 7 і відповідає на кожне повідомлення його точною копією, щоб відправник дізнався, що воно дійшло. Порти нижче 1024 привілейовані: файлу програми потрібна можливість cap_net_bind_service, яку дає йому пакет, як і команда sudo setcap cap_net_bind_service=+ep ФАЙЛ-ПРОГРАМИ. Копіювання, перезбирання або chown її знімають. Без неї програма надсилає, але не приймає, про що каже її заголовок.</translation>
    </message>
    <message>
        <source>print a short usage and exit</source>
        <translation>вивести коротку довідку й вийти</translation>
    </message>
    <message>
        <source>print the version and exit</source>
        <translation>вивести версію й вийти</translation>
    </message>
    <message>
        <source>Qt&apos;s own options, such as -platform NAME, -display DISPLAY or -style STYLE, go to Qt. Any other argument is refused.</source>
        <translation>Власні параметри Qt, як-от -platform НАЗВА, -display ДИСПЛЕЙ або -style СТИЛЬ, передаються Qt. Будь-який інший аргумент відхиляється.</translation>
    </message>
    <message>
        <source>the character set in which messages are sent and read</source>
        <translation>набір символів, у якому повідомлення надсилаються й читаються</translation>
    </message>
    <message>
        <source>the desktop that shows the window</source>
        <translation>робоче середовище, яке показує вікно</translation>
    </message>
    <message>
        <source>the session&apos;s bus: the desktop&apos;s notification service, which tells of messages that arrive while the window is not looked at, and the tray of some desktops</source>
        <translation>шина сеансу: служба сповіщень робочого середовища, яка повідомляє про повідомлення, що надходять, поки на вікно ніхто не дивиться, і системний лоток деяких середовищ</translation>
    </message>
    <message>
        <source>the system bus, where the Avahi daemon answers: the computers of the picker&apos;s &quot;local&quot; domain, and the announcement of this copy</source>
        <translation>системна шина, на якій відповідає служба Avahi: комп&apos;ютери домену «local» у вікні вибору та оголошення цієї копії</translation>
    </message>
    <message>
        <source>where the SMB client reads ~/.smb/smb.conf for the picker&apos;s workgroups</source>
        <translation>де клієнт SMB читає ~/.smb/smb.conf для робочих груп вікна вибору</translation>
    </message>
    <message>
        <source>1: screen readers can read the window even when the desktop has not asked for it</source>
        <translation>1: програми читання з екрана можуть читати вікно, навіть якщо робоче середовище про це не просило</translation>
    </message>
    <message>
        <source>written in the current directory when the program ends: the addresses this computer had during the run, one a line. Nothing else is kept.</source>
        <translation>записується в поточний каталог, коли програма завершується: адреси, які мав цей комп&apos;ютер під час роботи, по одній у рядку. Більше нічого не зберігається.</translation>
    </message>
    <message>
        <source>read by the SMB client when the picker lists the workgroups</source>
        <translation>читаються клієнтом SMB, коли вікно вибору перелічує робочі групи</translation>
    </message>
    <message>
        <source>Usage: %1</source>
        <extracomment>The first line of --help; %1 is the program&apos;s name and its options.</extracomment>
        <translation>Використання: %1</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Параметри</translation>
    </message>
    <message>
        <source>Environment</source>
        <translation>Середовище</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Файли</translation>
    </message>
    <message>
        <source>%1: %2 Try &apos;%1 --help&apos;.</source>
        <extracomment>A refused command line: %1 is the program&apos;s name, %2 the reason.</extracomment>
        <translation>%1: %2 Спробуйте «%1 --help».</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Неочікуваний аргумент «%1».</translation>
    </message>
    <message>
        <source>the language of the texts, the first of them that is set; English where the program has no catalog for it</source>
        <translation>мова текстів, перша із заданих змінних; англійська, якщо програма не має для неї каталогу</translation>
    </message>
    <message>
        <source>Quillbeacon runs in the tray: click its icon to show its window. To end it, close the window or press Ctrl+C here.</source>
        <translation>Quillbeacon працює в системному лотку: клацніть його піктограму, щоб показати вікно. Щоб завершити його, закрийте вікно або натисніть тут Ctrl+C.</translation>
    </message>
    <message>
        <source>Quillbeacon runs in its window. To end it, close the window or press Ctrl+C here.</source>
        <translation>Quillbeacon працює у своєму вікні. Щоб завершити його, закрийте вікно або натисніть тут Ctrl+C.</translation>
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
        <translation>Показати</translation>
    </message>
</context>
<context>
    <name>MessageNotifier</name>
    <message>
        <source>Message from %1</source>
        <extracomment>A notification&apos;s title; %1 is the sender&apos;s address.</extracomment>
        <translation>Повідомлення від %1</translation>
    </message>
    <message numerus="yes">
        <source>%n messages from %1</source>
        <extracomment>A notification&apos;s title: %n messages, all from the address %1.</extracomment>
        <translation>
            <numerusform>%n повідомлення від %1</numerusform>
            <numerusform>%n повідомлення від %1</numerusform>
            <numerusform>%n повідомлень від %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n messages from %1 and %2</source>
        <extracomment>A notification&apos;s title: %n messages from two addresses, the newest&apos;s sender first.</extracomment>
        <translation>
            <numerusform>%n повідомлення від %1 і %2</numerusform>
            <numerusform>%n повідомлення від %1 і %2</numerusform>
            <numerusform>%n повідомлень від %1 і %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n messages from %1 and others</source>
        <extracomment>A notification&apos;s title: %n messages from more than two addresses, the newest&apos;s first.</extracomment>
        <translation>
            <numerusform>%n повідомлення від %1 та інших</numerusform>
            <numerusform>%n повідомлення від %1 та інших</numerusform>
            <numerusform>%n повідомлень від %1 та інших</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MessageText</name>
    <message>
        <source>(The text of this message was dropped to make room for newer ones.)</source>
        <translation>(Текст цього повідомлення видалено, щоб звільнити місце для новіших.)</translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <extracomment>A log entry: the sender&apos;s address and the date and time of arrival. Keep %1 first and %2 last: the host is read back from the text before the words between them.</extracomment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>The message is too long to send: it takes %1 bytes, and at most %2 fit in one message.</source>
        <translation>Повідомлення задовге для надсилання: воно займає %1 байтів, а в одне повідомлення вміщується щонайбільше %2.</translation>
    </message>
    <message>
        <source> and %1 more</source>
        <extracomment>After a list of characters that could not be sent, the number of those not listed.</extracomment>
        <translation> і ще %1</translation>
    </message>
    <message>
        <source>The message was not sent: this locale&apos;s character set, %1, cannot carry %2.</source>
        <extracomment>%1 is a character set&apos;s name (UTF-8, ISO-8859-1), %2 the list of characters.</extracomment>
        <translation>Повідомлення не надіслано: набір символів цієї локалі, %1, не може передати %2.</translation>
    </message>
    <message>
        <source>From %1 port %2 on %3 , message : </source>
        <extracomment>The heading of an urgent message&apos;s notice: the sender&apos;s address, its port, the date and time of arrival; the message follows on the next line.</extracomment>
        <translation>Від %1 порт %2, %3, повідомлення: </translation>
    </message>
    <message>
        <source>No answer within 1 second.</source>
        <translation>Немає відповіді протягом 1 секунди.</translation>
    </message>
    <message>
        <source>No answer within %1 seconds.</source>
        <translation>Немає відповіді протягом %1 с.</translation>
    </message>
    <message>
        <source>The name was not found.</source>
        <translation>Назву не знайдено.</translation>
    </message>
    <message>
        <source>The network is unreachable.</source>
        <translation>Мережа недоступна.</translation>
    </message>
    <message>
        <source>The computer is unreachable: it does not answer on the network.</source>
        <translation>Комп&apos;ютер недоступний: він не відповідає в мережі.</translation>
    </message>
    <message>
        <source>This computer&apos;s firewall does not let the message out to UDP port %1.</source>
        <translation>Брандмауер цього комп&apos;ютера не випускає повідомлення на UDP-порт %1.</translation>
    </message>
    <message>
        <source>The computer answered with something that is not the message.</source>
        <translation>Комп&apos;ютер відповів чимось, що не є повідомленням.</translation>
    </message>
    <message>
        <source>This copy does not receive, so whatever holds UDP port %1 on this computer got the message.</source>
        <translation>Ця копія не приймає, тому повідомлення отримало те, що займає UDP-порт %1 на цьому комп&apos;ютері.</translation>
    </message>
    <message>
        <source>The message could not leave this computer.</source>
        <translation>Повідомлення не змогло залишити цей комп&apos;ютер.</translation>
    </message>
    <message>
        <source>Send To %1 Fail !</source>
        <extracomment>The notice of a message that did not arrive; %1 is the host as the user typed it.</extracomment>
        <translation>Не вдалося надіслати на %1!</translation>
    </message>
    <message>
        <source>Waiting for %1...</source>
        <extracomment>The window&apos;s last line while a message waits for its answer; %1 is the host.</extracomment>
        <translation>Очікування відповіді: %1...</translation>
    </message>
    <message numerus="yes">
        <source>Waiting for %1 and %n more...</source>
        <extracomment>%1 is a host, %n how many others the message waits for.</extracomment>
        <translation>
            <numerusform>Очікування відповіді: %1 і ще %n...</numerusform>
            <numerusform>Очікування відповіді: %1 і ще %n...</numerusform>
            <numerusform>Очікування відповіді: %1 і ще %n...</numerusform>
        </translation>
    </message>
    <message>
        <source>Message from %1: %2</source>
        <extracomment>Spoken by a screen reader when a message arrives: the sender&apos;s address, then its text</extracomment>
        <translation>Повідомлення від %1: %2</translation>
    </message>
    <message>
        <source>Nothing receives on UDP port %1 there. Check that Quillbeacon runs there and that its firewall lets it in:</source>
        <extracomment>%1 is a port number. The commands that let the program in follow on lines of their own.</extracomment>
        <translation>Там ніщо не приймає на UDP-порту %1. Перевірте, що Quillbeacon там запущено і що брандмауер його пропускає:</translation>
    </message>
    <message>
        <source>A firewall refused the message. On that computer, let Quillbeacon in:</source>
        <extracomment>The commands that let the program in follow on lines of their own.</extracomment>
        <translation>Брандмауер відхилив повідомлення. На тому комп&apos;ютері дозвольте Quillbeacon:</translation>
    </message>
    <message>
        <source>An IPv4 address is four decimal numbers from 0 to 255 separated by dots, such as 192.168.1.10; shortened, octal and hexadecimal forms are not taken.</source>
        <translation>IPv4-адреса — це чотири десяткові числа від 0 до 255, розділені крапками, наприклад 192.168.1.10; скорочені, вісімкові й шістнадцяткові форми не приймаються.</translation>
    </message>
    <message>
        <source>IPv6 addresses are not supported; use the computer&apos;s IPv4 address or its name.</source>
        <translation>IPv6-адреси не підтримуються; використовуйте IPv4-адресу комп&apos;ютера або його назву.</translation>
    </message>
    <message>
        <source>Tried %1: %2</source>
        <extracomment>An address of the host that a send tried, and why it failed there.</extracomment>
        <translation>Спроба %1: %2</translation>
    </message>
    <message>
        <source>Not tried: %1.</source>
        <extracomment>The host&apos;s other addresses, not tried since no answer is no proof that the message did not arrive.</extracomment>
        <translation>Не пробували: %1.</translation>
    </message>
    <message numerus="yes">
        <source>%1 older message(s) were removed to make room.</source>
        <extracomment>%1 is a number, as large as billions; the messages were the log&apos;s oldest entries</extracomment>
        <translation>
            <numerusform>Видалено %1 старе повідомлення, щоб звільнити місце.</numerusform>
            <numerusform>Видалено %1 старі повідомлення, щоб звільнити місце.</numerusform>
            <numerusform>Видалено %1 старих повідомлень, щоб звільнити місце.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NotReceiving</name>
    <message>
        <source>%1 (not receiving)</source>
        <extracomment>The window&apos;s title while the program cannot receive; %1 is the title.</extracomment>
        <translation>%1 (не приймає)</translation>
    </message>
    <message>
        <source>%1: not receiving (port %2: %3)</source>
        <extracomment>The tray icon&apos;s tip: %1 the program&apos;s name, %2 the port, %3 the system&apos;s reason (English).</extracomment>
        <translation>%1: не приймає (порт %2: %3)</translation>
    </message>
    <message>
        <source>Not receiving: port %1: %2</source>
        <extracomment>The window&apos;s last line: %1 the port, %2 the system&apos;s reason (English).</extracomment>
        <translation>Не приймає: порт %1: %2</translation>
    </message>
    <message>
        <source>Ports below 1024 need the capability cap_net_bind_service. Give it to this program file with
%1
or install the quillbeacon package, which gives it to the program it installs.</source>
        <extracomment>%1 is a command to copy as it is, on a line of its own.</extracomment>
        <translation>Портам нижче 1024 потрібна можливість cap_net_bind_service. Надайте її цьому файлу програми командою
%1
або встановіть пакет quillbeacon, який надає її програмі, що встановлюється.</translation>
    </message>
    <message>
        <source>A firewall may drop the messages of other computers. To let them through, with ufw:
%1
with firewalld:
%2</source>
        <extracomment>%1 and %2 are commands, each on a line of its own: keep them so.</extracomment>
        <translation>Брандмауер може відкидати повідомлення інших комп&apos;ютерів. Щоб пропустити їх, з ufw:
%1
з firewalld:
%2</translation>
    </message>
    <message>
        <source>Stopped receiving on port %1: %2. Messages sent to this computer are no longer acknowledged; start the program again to receive them.</source>
        <extracomment>%1 is a port number, %2 the system&apos;s reason in English</extracomment>
        <translation>Приймання на порту %1 зупинено: %2. Повідомлення, надіслані на цей комп&apos;ютер, більше не підтверджуються; запустіть програму знову, щоб приймати їх.</translation>
    </message>
    <message>
        <source>Another program on this computer holds UDP port %1, perhaps another copy of this one or an echo service. End it and start this program again. This shows which it is:
%2</source>
        <extracomment>%1 is the port number; %2 a command on a line of its own, copied as it is.</extracomment>
        <translation>Інша програма на цьому комп&apos;ютері займає UDP-порт %1, можливо, інша копія цієї або служба луни. Завершіть її та запустіть цю програму знову. Ця команда покаже, яка саме:
%2</translation>
    </message>
</context>
<context>
    <name>Notices</name>
    <message>
        <source>Error</source>
        <extracomment>What a screen reader says of the error box, besides its text.</extracomment>
        <translation>Помилка</translation>
    </message>
    <message>
        <source>Notice text</source>
        <extracomment>What a screen reader calls the field that holds a notice&apos;s text</extracomment>
        <translation>Текст повідомлення</translation>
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
            <numerusform>Повідомлення не надіслано: у полі «Вузол» вказано %n одержувача, а повідомлення можна надіслати щонайбільше %1 одержувачам одночасно.</numerusform>
            <numerusform>Повідомлення не надіслано: у полі «Вузол» вказано %n одержувачі, а повідомлення можна надіслати щонайбільше %1 одержувачам одночасно.</numerusform>
            <numerusform>Повідомлення не надіслано: у полі «Вузол» вказано %n одержувачів, а повідомлення можна надіслати щонайбільше %1 одержувачам одночасно.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n computer</source>
        <extracomment>In &quot;Waiting for 3 computers...&quot;: the recipients of one press of Send not yet heard of.</extracomment>
        <translation>
            <numerusform>%n комп&apos;ютер</numerusform>
            <numerusform>%n комп&apos;ютери</numerusform>
            <numerusform>%n комп&apos;ютерів</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n computers</source>
        <extracomment>In &quot;Waiting for 3 computers...&quot;: the recipients of one press of Send not yet heard of.</extracomment>
        <translation>
            <numerusform>%n комп&apos;ютер</numerusform>
            <numerusform>%n комп&apos;ютери</numerusform>
            <numerusform>%n комп&apos;ютерів</numerusform>
        </translation>
    </message>
    <message>
        <source>Send To %1 Success</source>
        <extracomment>The notice of a message that arrived; %1 is the host as the user typed it.</extracomment>
        <translation>Успішно надіслано на %1</translation>
    </message>
    <message numerus="yes">
        <source>answered by %n computer</source>
        <extracomment>The second line of a broadcast&apos;s success: how many computers answered it.</extracomment>
        <translation>
            <numerusform>відповів %n комп&apos;ютер</numerusform>
            <numerusform>відповіли %n комп&apos;ютери</numerusform>
            <numerusform>відповіли %n комп&apos;ютерів</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>answered by %n computers</source>
        <extracomment>The second line of a broadcast&apos;s success: how many computers answered it.</extracomment>
        <translation>
            <numerusform>відповів %n комп&apos;ютер</numerusform>
            <numerusform>відповіли %n комп&apos;ютери</numerusform>
            <numerusform>відповіли %n комп&apos;ютерів</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Acknowledged by %n of the %1.</source>
        <extracomment>The first line of the notice of a message to several recipients of which some failed: %n of them acknowledged it, out of %1. The failures follow, each on its own lines.</extracomment>
        <translation>
            <numerusform>Підтвердили: %n; усього: %1.</numerusform>
            <numerusform>Підтвердили: %n; усього: %1.</numerusform>
            <numerusform>Підтвердили: %n; усього: %1.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ScreenReaderAnnouncer</name>
    <message numerus="yes">
        <source>%1 (and %n more)</source>
        <extracomment>Said by a screen reader: the newest of several arrivals, and how many came with it</extracomment>
        <translation>
            <numerusform>%1 (і ще %n)</numerusform>
            <numerusform>%1 (і ще %n)</numerusform>
            <numerusform>%1 (і ще %n)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TFmComputers</name>
    <message>
        <source>Choosing it puts %1 in Host.</source>
        <extracomment>The tip of a computer in the picker: %1 is the address that choosing it puts in Host.</extracomment>
        <translation>Вибір вписує %1 у поле «Вузол».</translation>
    </message>
    <message>
        <source>Windows computers answer from UDP port 3702: a firewall that refuses incoming UDP hides them. Let them in with %1, or with %2.</source>
        <extracomment>The tip of the picker&apos;s root. %1 and %2 are the commands that let the answers of Windows computers in through ufw and through firewalld.</extracomment>
        <translation>Комп’ютери Windows відповідають з UDP-порту 3702: брандмауер, що відкидає вхідний UDP, ховає їх. Впустіть їх командою %1 або %2.</translation>
    </message>
    <message>
        <source>Computers</source>
        <translation>Комп&apos;ютери</translation>
    </message>
    <message>
        <source>Choose a computer of the local network</source>
        <translation>Виберіть комп&apos;ютер локальної мережі</translation>
    </message>
    <message>
        <source>電腦...</source>
        <extracomment>The picker&apos;s title, that of a list of computers (&quot;Computers...&quot;)</extracomment>
        <translation>Комп&apos;ютери...</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Мережа</translation>
    </message>
    <message>
        <source>Domains and workgroups, each with its computers</source>
        <translation>Домени й робочі групи, кожна зі своїми комп&apos;ютерами</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Оновити</translation>
    </message>
    <message>
        <source>Asks the network again</source>
        <translation>Знову опитує мережу</translation>
    </message>
    <message>
        <source>Ask the network again</source>
        <translation>Знову опитати мережу</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Гаразд</translation>
    </message>
    <message>
        <source>Takes the selected computer as the host</source>
        <translation>Бере вибраний комп&apos;ютер як вузол</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>整個網路</source>
        <extracomment>The root of the picker&apos;s tree, above every domain and workgroup (&quot;Entire Network&quot;).</extracomment>
        <translation>Уся мережа</translation>
    </message>
    <message>
        <source>Computers running Quillbeacon</source>
        <extracomment>The picker&apos;s node that lists every computer where the program runs.</extracomment>
        <translation>Комп&apos;ютери з Quillbeacon</translation>
    </message>
    <message>
        <source>%1 (this computer)</source>
        <translation>%1 (цей комп&apos;ютер)</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Sends short messages to the computers of the local network and logs those that arrive</source>
        <translation>Надсилає короткі повідомлення на комп&apos;ютери локальної мережі й записує ті, що надходять</translation>
    </message>
    <message>
        <source>&amp;Host</source>
        <extracomment>The computer that a message goes to: its name or address</extracomment>
        <translation>&amp;Вузол</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Вузол</translation>
    </message>
    <message>
        <source>The computer to send to: a name or an address; 255.255.255.255 is every computer</source>
        <translation>Комп&apos;ютер-одержувач: назва або адреса; 255.255.255.255 — усі комп&apos;ютери</translation>
    </message>
    <message>
        <source>Choose computer</source>
        <translation>Вибрати комп&apos;ютер</translation>
    </message>
    <message>
        <source>Shows the computers of the local network</source>
        <translation>Показує комп&apos;ютери локальної мережі</translation>
    </message>
    <message>
        <source>Pick a computer on the network</source>
        <translation>Вибрати комп&apos;ютер у мережі</translation>
    </message>
    <message>
        <source>&amp;Message</source>
        <translation>&amp;Повідомлення</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Повідомлення</translation>
    </message>
    <message>
        <source>The text to send</source>
        <translation>Текст для надсилання</translation>
    </message>
    <message>
        <source>Priority</source>
        <extracomment>How the receiver is told of a message: at once in a notice, or only in its log</extracomment>
        <translation>Пріоритет</translation>
    </message>
    <message>
        <source>Immediately</source>
        <translation>Терміново</translation>
    </message>
    <message>
        <source>The message pops up on the receiver&apos;s screen</source>
        <translation>Повідомлення з&apos;являється на екрані одержувача</translation>
    </message>
    <message>
        <source>&amp;Immediately</source>
        <extracomment>A priority: the message pops up on the receiver&apos;s screen</extracomment>
        <translation>&amp;Терміново</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Звичайно</translation>
    </message>
    <message>
        <source>The message only enters the receiver&apos;s log</source>
        <translation>Повідомлення лише потрапляє до журналу одержувача</translation>
    </message>
    <message>
        <source>&amp;Normal</source>
        <extracomment>A priority: the message only enters the receiver&apos;s log</extracomment>
        <translation>&amp;Звичайно</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Надіслати</translation>
    </message>
    <message>
        <source>Sends the message to the host and tells whether it arrived</source>
        <translation>Надсилає повідомлення вузлу й повідомляє, чи воно дійшло</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>&amp;Надіслати</translation>
    </message>
    <message>
        <source>Received Message Log</source>
        <extracomment>The list of the messages that arrived</extracomment>
        <translation>Журнал отриманих повідомлень</translation>
    </message>
    <message>
        <source>Received messages</source>
        <translation>Отримані повідомлення</translation>
    </message>
    <message>
        <source>One entry for each message that arrived: its sender and time</source>
        <translation>Запис для кожного повідомлення, що надійшло: відправник і час</translation>
    </message>
    <message>
        <source>Selected message</source>
        <translation>Вибране повідомлення</translation>
    </message>
    <message>
        <source>The text of the message selected in the log</source>
        <translation>Текст повідомлення, вибраного в журналі</translation>
    </message>
    <message>
        <source>啟動失敗</source>
        <extracomment>The heading of the error box when the program cannot receive (&quot;Start-up failed&quot;).</extracomment>
        <translation>Не вдалося запустити</translation>
    </message>
</context>
<context>
    <name>UdpServer</name>
    <message>
        <source>Could not start the listener. %1.</source>
        <extracomment>%1 is the system&apos;s reason, in the system&apos;s words.</extracomment>
        <translation>Не вдалося запустити приймання. %1.</translation>
    </message>
</context>
<context>
    <name>UdpSocket</name>
    <message>
        <source>Could not bind socket. Address and port are already in use.</source>
        <translation>Не вдалося прив&apos;язати сокет. Адреса й порт уже використовуються.</translation>
    </message>
    <message>
        <source>Could not bind socket. Permission denied.</source>
        <translation>Не вдалося прив&apos;язати сокет. Доступ заборонено.</translation>
    </message>
    <message>
        <source>Could not bind socket. %1.</source>
        <extracomment>%1 is the system&apos;s reason, in the system&apos;s words.</extracomment>
        <translation>Не вдалося прив&apos;язати сокет. %1.</translation>
    </message>
    <message>
        <source>Could not create socket. %1.</source>
        <extracomment>%1 is the system&apos;s reason, in the system&apos;s words.</extracomment>
        <translation>Не вдалося створити сокет. %1.</translation>
    </message>
</context>
</TS>
