<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="zh_TW">
<context>
    <name>AboutThisCatalog</name>
    <message>
        <source>This catalog was written by the program&apos;s developers. A native speaker&apos;s review is welcome: corrections of any size improve it.</source>
        <extracomment>Not shown: the word of each catalog on itself, where its translators read it. Say in it that the translation was made without a native speaker and that corrections are welcome.</extracomment>
        <translation>كتب هذا الفهرسَ مطورو البرنامج. نرحّب بمراجعة من متحدث أصلي باللغة العربية: أي تصحيح، مهما كان صغيرًا، يحسّنه.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>send short messages to the computers of a local network</source>
        <translation>إرسال رسائل قصيرة إلى حواسيب شبكة محلية</translation>
    </message>
    <message>
        <source>Quillbeacon sends short text messages between the computers of one local network and shows those that arrive, in a window that lives in the tray. A message goes to one computer or, through 255.255.255.255, to all at once.</source>
        <translation>يرسل Quillbeacon رسائل نصية قصيرة بين حواسيب شبكة محلية واحدة، ويعرض الرسائل الواردة في نافذة تقيم في علبة النظام. تذهب الرسالة إلى حاسوب واحد أو، عبر 255.255.255.255، إلى الجميع دفعة واحدة.</translation>
    </message>
    <message>
        <source>Every running copy listens on UDP port 7 and answers each message with an exact copy of it, so that the sender learns that it arrived. Ports below 1024 are privileged: the program file needs the capability cap_net_bind_service, which the package gives it, as does the command sudo setcap cap_net_bind_service=+ep PROGRAM-FILE. Copying, rebuilding or chown drops it. Without it the program sends but does not receive, and its caption says so.</source>
        <translation>تستمع كل نسخة قيد التشغيل على منفذ UDP رقم 7 وترد على كل رسالة بنسخة مطابقة منها، ليعرف المرسل أنها وصلت. المنافذ دون 1024 منافذ مميزة: يحتاج ملف البرنامج إلى الصلاحية cap_net_bind_service، التي تمنحها له الحزمة، وكذلك الأمر sudo setcap cap_net_bind_service=+ep ملف-البرنامج. يُفقدها النسخ أو إعادة البناء أو chown. من دونها يرسل البرنامج ولا يستقبل، ويذكر شريط عنوانه ذلك.</translation>
    </message>
    <message>
        <source>print a short usage and exit</source>
        <translation>اطبع طريقة استخدام مختصرة واخرج</translation>
    </message>
    <message>
        <source>print the version and exit</source>
        <translation>اطبع الإصدار واخرج</translation>
    </message>
    <message>
        <source>Qt&apos;s own options, such as -platform NAME, -display DISPLAY or -style STYLE, go to Qt. Any other argument is refused.</source>
        <translation>تذهب خيارات Qt نفسها، مثل -platform الاسم أو -display الشاشة أو -style النمط، إلى Qt. ويُرفض أي وسيط آخر.</translation>
    </message>
    <message>
        <source>the character set in which messages are sent and read</source>
        <translation>مجموعة المحارف التي تُرسل بها الرسائل وتُقرأ</translation>
    </message>
    <message>
        <source>the desktop that shows the window</source>
        <translation>سطح المكتب الذي يعرض النافذة</translation>
    </message>
    <message>
        <source>the session&apos;s bus: the desktop&apos;s notification service, which tells of messages that arrive while the window is not looked at, and the tray of some desktops</source>
        <translation>ناقل الجلسة: خدمة الإشعارات في سطح المكتب، التي تخبر بالرسائل الواردة بينما لا ينظر أحد إلى النافذة، وعلبة النظام في بعض أسطح المكتب</translation>
    </message>
    <message>
        <source>the system bus, where the Avahi daemon answers: the computers of the picker&apos;s &quot;local&quot; domain, and the announcement of this copy</source>
        <translation>ناقل النظام، حيث يجيب عفريت Avahi: حواسيب نطاق &quot;local&quot; في نافذة الاختيار، والإعلان عن هذه النسخة</translation>
    </message>
    <message>
        <source>where the SMB client reads ~/.smb/smb.conf for the picker&apos;s workgroups</source>
        <translation>حيث يقرأ عميل SMB الملف ~/.smb/smb.conf لمجموعات العمل في نافذة الاختيار</translation>
    </message>
    <message>
        <source>1: screen readers can read the window even when the desktop has not asked for it</source>
        <translation>1: تستطيع قارئات الشاشة قراءة النافذة حتى إن لم يطلب سطح المكتب ذلك</translation>
    </message>
    <message>
        <source>written in the current directory when the program ends: the addresses this computer had during the run, one a line. Nothing else is kept.</source>
        <translation>يُكتب في الدليل الحالي عند انتهاء البرنامج: العناوين التي كانت لهذا الحاسوب أثناء التشغيل، عنوان في كل سطر. ولا يُحفظ شيء آخر.</translation>
    </message>
    <message>
        <source>read by the SMB client when the picker lists the workgroups</source>
        <translation>يقرؤه عميل SMB عندما تسرد نافذة الاختيار مجموعات العمل</translation>
    </message>
    <message>
        <source>Usage: %1</source>
        <extracomment>The first line of --help; %1 is the program&apos;s name and its options.</extracomment>
        <translation>الاستخدام: %1</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>الخيارات</translation>
    </message>
    <message>
        <source>Environment</source>
        <translation>البيئة</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>الملفات</translation>
    </message>
    <message>
        <source>%1: %2 Try &apos;%1 --help&apos;.</source>
        <extracomment>A refused command line: %1 is the program&apos;s name, %2 the reason.</extracomment>
        <translation>%1: %2 جرّب &apos;%1 --help&apos;.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>وسيط غير متوقع &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>the language of the texts, the first of them that is set; English where the program has no catalog for it</source>
        <translation>لغة النصوص، وهي أول متغير مضبوط منها؛ والإنجليزية حيث لا يملك البرنامج فهرسًا لها</translation>
    </message>
    <message>
        <source>Quillbeacon runs in the tray: click its icon to show its window. To end it, close the window or press Ctrl+C here.</source>
        <translation>يعمل Quillbeacon في علبة النظام: انقر أيقونته لإظهار نافذته. لإنهائه، أغلق النافذة أو اضغط Ctrl+C هنا.</translation>
    </message>
    <message>
        <source>Quillbeacon runs in its window. To end it, close the window or press Ctrl+C here.</source>
        <translation>يعمل Quillbeacon في نافذته. لإنهائه، أغلق النافذة أو اضغط Ctrl+C هنا.</translation>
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
        <translation>اعرض</translation>
    </message>
</context>
<context>
    <name>MessageNotifier</name>
    <message>
        <source>Message from %1</source>
        <extracomment>A notification&apos;s title; %1 is the sender&apos;s address.</extracomment>
        <translation>رسالة من %1</translation>
    </message>
    <message numerus="yes">
        <source>%n messages from %1</source>
        <extracomment>A notification&apos;s title: %n messages, all from the address %1.</extracomment>
        <translation>
            <numerusform>%n رسالة من %1</numerusform>
            <numerusform>%n رسالة من %1</numerusform>
            <numerusform>%n رسالتان من %1</numerusform>
            <numerusform>%n رسائل من %1</numerusform>
            <numerusform>%n رسالة من %1</numerusform>
            <numerusform>%n رسالة من %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n messages from %1 and %2</source>
        <extracomment>A notification&apos;s title: %n messages from two addresses, the newest&apos;s sender first.</extracomment>
        <translation>
            <numerusform>%n رسالة من %1 و%2</numerusform>
            <numerusform>%n رسالة من %1 و%2</numerusform>
            <numerusform>%n رسالتان من %1 و%2</numerusform>
            <numerusform>%n رسائل من %1 و%2</numerusform>
            <numerusform>%n رسالة من %1 و%2</numerusform>
            <numerusform>%n رسالة من %1 و%2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n messages from %1 and others</source>
        <extracomment>A notification&apos;s title: %n messages from more than two addresses, the newest&apos;s first.</extracomment>
        <translation>
            <numerusform>%n رسالة من %1 وآخرين</numerusform>
            <numerusform>%n رسالة من %1 وآخرين</numerusform>
            <numerusform>%n رسالتان من %1 وآخرين</numerusform>
            <numerusform>%n رسائل من %1 وآخرين</numerusform>
            <numerusform>%n رسالة من %1 وآخرين</numerusform>
            <numerusform>%n رسالة من %1 وآخرين</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MessageText</name>
    <message>
        <source>(The text of this message was dropped to make room for newer ones.)</source>
        <translation>(حُذف نص هذه الرسالة لإفساح المجال لرسائل أحدث.)</translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <extracomment>A log entry: the sender&apos;s address and the date and time of arrival. Keep %1 first and %2 last: the host is read back from the text before the words between them.</extracomment>
        <translation>%1 في %2</translation>
    </message>
    <message>
        <source>The message is too long to send: it takes %1 bytes, and at most %2 fit in one message.</source>
        <translation>الرسالة أطول من أن تُرسل: حجمها %1 بايت، ولا تتسع الرسالة الواحدة لأكثر من %2.</translation>
    </message>
    <message>
        <source> and %1 more</source>
        <extracomment>After a list of characters that could not be sent, the number of those not listed.</extracomment>
        <translation> و%1 غيرها</translation>
    </message>
    <message>
        <source>The message was not sent: this locale&apos;s character set, %1, cannot carry %2.</source>
        <extracomment>%1 is a character set&apos;s name (UTF-8, ISO-8859-1), %2 the list of characters.</extracomment>
        <translation>لم تُرسل الرسالة: مجموعة محارف هذه الإعدادات المحلية، %1، لا تستطيع حمل %2.</translation>
    </message>
    <message>
        <source>From %1 port %2 on %3 , message : </source>
        <extracomment>The heading of an urgent message&apos;s notice: the sender&apos;s address, its port, the date and time of arrival; the message follows on the next line.</extracomment>
        <translation>من %1 المنفذ %2 في %3، الرسالة: </translation>
    </message>
    <message>
        <source>No answer within 1 second.</source>
        <translation>لا رد خلال ثانية واحدة.</translation>
    </message>
    <message>
        <source>No answer within %1 seconds.</source>
        <translation>لا رد خلال %1 ثانية.</translation>
    </message>
    <message>
        <source>The name was not found.</source>
        <translation>لم يُعثر على الاسم.</translation>
    </message>
    <message>
        <source>The network is unreachable.</source>
        <translation>لا يمكن الوصول إلى الشبكة.</translation>
    </message>
    <message>
        <source>The computer is unreachable: it does not answer on the network.</source>
        <translation>لا يمكن الوصول إلى الحاسوب: لا يرد على الشبكة.</translation>
    </message>
    <message>
        <source>This computer&apos;s firewall does not let the message out to UDP port %1.</source>
        <translation>لا يسمح جدار الحماية في هذا الحاسوب بخروج الرسالة إلى منفذ UDP رقم %1.</translation>
    </message>
    <message>
        <source>The computer answered with something that is not the message.</source>
        <translation>ردّ الحاسوب بشيء ليس هو الرسالة.</translation>
    </message>
    <message>
        <source>This copy does not receive, so whatever holds UDP port %1 on this computer got the message.</source>
        <translation>هذه النسخة لا تستقبل، لذا تلقى الرسالةَ ما يشغل منفذ UDP رقم %1 على هذا الحاسوب.</translation>
    </message>
    <message>
        <source>The message could not leave this computer.</source>
        <translation>تعذّر على الرسالة مغادرة هذا الحاسوب.</translation>
    </message>
    <message>
        <source>Send To %1 Fail !</source>
        <extracomment>The notice of a message that did not arrive; %1 is the host as the user typed it.</extracomment>
        <translation>فشل الإرسال إلى %1!</translation>
    </message>
    <message>
        <source>Waiting for %1...</source>
        <extracomment>The window&apos;s last line while a message waits for its answer; %1 is the host.</extracomment>
        <translation>في انتظار %1...</translation>
    </message>
    <message numerus="yes">
        <source>Waiting for %1 and %n more...</source>
        <extracomment>%1 is a host, %n how many others the message waits for.</extracomment>
        <translation>
            <numerusform>في انتظار %1 و%n غيره...</numerusform>
            <numerusform>في انتظار %1 و%n غيره...</numerusform>
            <numerusform>في انتظار %1 و%n غيره...</numerusform>
            <numerusform>في انتظار %1 و%n غيره...</numerusform>
            <numerusform>في انتظار %1 و%n غيره...</numerusform>
            <numerusform>في انتظار %1 و%n غيره...</numerusform>
        </translation>
    </message>
    <message>
        <source>Message from %1: %2</source>
        <extracomment>Spoken by a screen reader when a message arrives: the sender&apos;s address, then its text</extracomment>
        <translation>رسالة من %1: %2</translation>
    </message>
    <message>
        <source>Nothing receives on UDP port %1 there. Check that Quillbeacon runs there and that its firewall lets it in:</source>
        <extracomment>%1 is a port number. The commands that let the program in follow on lines of their own.</extracomment>
        <translation>لا شيء يستقبل على منفذ UDP رقم %1 هناك. تحقق من أن Quillbeacon يعمل هناك وأن جدار الحماية فيه يسمح له:</translation>
    </message>
    <message>
        <source>A firewall refused the message. On that computer, let Quillbeacon in:</source>
        <extracomment>The commands that let the program in follow on lines of their own.</extracomment>
        <translation>رفض جدار حماية الرسالة. اسمح لـ Quillbeacon على ذلك الحاسوب:</translation>
    </message>
    <message>
        <source>An IPv4 address is four decimal numbers from 0 to 255 separated by dots, such as 192.168.1.10; shortened, octal and hexadecimal forms are not taken.</source>
        <translation>عنوان IPv4 أربعة أعداد عشرية من 0 إلى 255 تفصل بينها نقاط، مثل 192.168.1.10؛ ولا تُقبل الصيغ المختصرة أو الثمانية أو الست عشرية.</translation>
    </message>
    <message>
        <source>IPv6 addresses are not supported; use the computer&apos;s IPv4 address or its name.</source>
        <translation>عناوين IPv6 غير مدعومة؛ استخدم عنوان IPv4 للحاسوب أو اسمه.</translation>
    </message>
    <message>
        <source>Tried %1: %2</source>
        <extracomment>An address of the host that a send tried, and why it failed there.</extracomment>
        <translation>جُرّب %1: %2</translation>
    </message>
    <message>
        <source>Not tried: %1.</source>
        <extracomment>The host&apos;s other addresses, not tried since no answer is no proof that the message did not arrive.</extracomment>
        <translation>لم يُجرَّب: %1.</translation>
    </message>
    <message numerus="yes">
        <source>%1 older message(s) were removed to make room.</source>
        <extracomment>%1 is a number, as large as billions; the messages were the log&apos;s oldest entries</extracomment>
        <translation>
            <numerusform>حُذفت %1 رسالة أقدم لإفساح المجال.</numerusform>
            <numerusform>حُذفت %1 رسالة أقدم لإفساح المجال.</numerusform>
            <numerusform>حُذفت %1 رسالتان أقدم لإفساح المجال.</numerusform>
            <numerusform>حُذفت %1 رسائل أقدم لإفساح المجال.</numerusform>
            <numerusform>حُذفت %1 رسالة أقدم لإفساح المجال.</numerusform>
            <numerusform>حُذفت %1 رسالة أقدم لإفساح المجال.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NotReceiving</name>
    <message>
        <source>%1 (not receiving)</source>
        <extracomment>The window&apos;s title while the program cannot receive; %1 is the title.</extracomment>
        <translation>%1 (لا يستقبل)</translation>
    </message>
    <message>
        <source>%1: not receiving (port %2: %3)</source>
        <extracomment>The tray icon&apos;s tip: %1 the program&apos;s name, %2 the port, %3 the system&apos;s reason (English).</extracomment>
        <translation>%1: لا يستقبل (المنفذ %2: %3)</translation>
    </message>
    <message>
        <source>Not receiving: port %1: %2</source>
        <extracomment>The window&apos;s last line: %1 the port, %2 the system&apos;s reason (English).</extracomment>
        <translation>لا يستقبل: المنفذ %1: %2</translation>
    </message>
    <message>
        <source>Ports below 1024 need the capability cap_net_bind_service. Give it to this program file with
%1
or install the quillbeacon package, which gives it to the program it installs.</source>
        <extracomment>%1 is a command to copy as it is, on a line of its own.</extracomment>
        <translation>تحتاج المنافذ دون 1024 إلى الصلاحية cap_net_bind_service. امنحها لملف البرنامج هذا بالأمر
%1
أو ثبّت الحزمة quillbeacon، التي تمنحها للبرنامج الذي تثبّته.</translation>
    </message>
    <message>
        <source>A firewall may drop the messages of other computers. To let them through, with ufw:
%1
with firewalld:
%2</source>
        <extracomment>%1 and %2 are commands, each on a line of its own: keep them so.</extracomment>
        <translation>قد يُسقط جدار حماية رسائل الحواسيب الأخرى. للسماح بمرورها، باستخدام ufw:
%1
باستخدام firewalld:
%2</translation>
    </message>
    <message>
        <source>Stopped receiving on port %1: %2. Messages sent to this computer are no longer acknowledged; start the program again to receive them.</source>
        <extracomment>%1 is a port number, %2 the system&apos;s reason in English</extracomment>
        <translation>توقف الاستقبال على المنفذ %1: %2. لم تعد الرسائل المرسلة إلى هذا الحاسوب تُؤكَّد؛ شغّل البرنامج من جديد لاستقبالها.</translation>
    </message>
    <message>
        <source>Another program on this computer holds UDP port %1, perhaps another copy of this one or an echo service. End it and start this program again. This shows which it is:
%2</source>
        <extracomment>%1 is the port number; %2 a command on a line of its own, copied as it is.</extracomment>
        <translation>يشغل برنامج آخر على هذا الحاسوب منفذ UDP رقم %1، ربما نسخة أخرى من هذا البرنامج أو خدمة صدى. أنهِه وشغّل هذا البرنامج من جديد. يبيّن هذا الأمر أيّ برنامج هو:
%2</translation>
    </message>
</context>
<context>
    <name>Notices</name>
    <message>
        <source>Error</source>
        <extracomment>What a screen reader says of the error box, besides its text.</extracomment>
        <translation>خطأ</translation>
    </message>
    <message>
        <source>Notice text</source>
        <extracomment>What a screen reader calls the field that holds a notice&apos;s text</extracomment>
        <translation>نص الإشعار</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <extracomment>Not a text to show: &quot;LTR&quot; for a language written from left to right, &quot;RTL&quot; for one written from right to left. Qt lays the windows out in that direction.</extracomment>
        <translation>RTL</translation>
    </message>
</context>
<context>
    <name>Recipients</name>
    <message numerus="yes">
        <source>The message was not sent: the host box names %n recipients, and a message goes to at most %1 at once.</source>
        <extracomment>%n is how many recipients the host box names; %1 the most a message may go to.</extracomment>
        <translation>
            <numerusform>لم تُرسل الرسالة: يذكر حقل المضيف %n مستلم، ولا تذهب الرسالة إلى أكثر من %1 في المرة الواحدة.</numerusform>
            <numerusform>لم تُرسل الرسالة: يذكر حقل المضيف %n مستلم، ولا تذهب الرسالة إلى أكثر من %1 في المرة الواحدة.</numerusform>
            <numerusform>لم تُرسل الرسالة: يذكر حقل المضيف %n مستلمَين، ولا تذهب الرسالة إلى أكثر من %1 في المرة الواحدة.</numerusform>
            <numerusform>لم تُرسل الرسالة: يذكر حقل المضيف %n مستلمين، ولا تذهب الرسالة إلى أكثر من %1 في المرة الواحدة.</numerusform>
            <numerusform>لم تُرسل الرسالة: يذكر حقل المضيف %n مستلمًا، ولا تذهب الرسالة إلى أكثر من %1 في المرة الواحدة.</numerusform>
            <numerusform>لم تُرسل الرسالة: يذكر حقل المضيف %n مستلم، ولا تذهب الرسالة إلى أكثر من %1 في المرة الواحدة.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n computer</source>
        <extracomment>In &quot;Waiting for 3 computers...&quot;: the recipients of one press of Send not yet heard of.</extracomment>
        <translation>
            <numerusform>%n حاسوب</numerusform>
            <numerusform>%n حاسوب</numerusform>
            <numerusform>%n حاسوبان</numerusform>
            <numerusform>%n حواسيب</numerusform>
            <numerusform>%n حاسوبًا</numerusform>
            <numerusform>%n حاسوب</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n computers</source>
        <extracomment>In &quot;Waiting for 3 computers...&quot;: the recipients of one press of Send not yet heard of.</extracomment>
        <translation>
            <numerusform>%n حاسوب</numerusform>
            <numerusform>%n حاسوب</numerusform>
            <numerusform>%n حاسوبان</numerusform>
            <numerusform>%n حواسيب</numerusform>
            <numerusform>%n حاسوبًا</numerusform>
            <numerusform>%n حاسوب</numerusform>
        </translation>
    </message>
    <message>
        <source>Send To %1 Success</source>
        <extracomment>The notice of a message that arrived; %1 is the host as the user typed it.</extracomment>
        <translation>نجح الإرسال إلى %1</translation>
    </message>
    <message numerus="yes">
        <source>answered by %n computer</source>
        <extracomment>The second line of a broadcast&apos;s success: how many computers answered it.</extracomment>
        <translation>
            <numerusform>أجاب %n حاسوب</numerusform>
            <numerusform>أجاب %n حاسوب</numerusform>
            <numerusform>أجاب %n حاسوبان</numerusform>
            <numerusform>أجاب %n حواسيب</numerusform>
            <numerusform>أجاب %n حاسوبًا</numerusform>
            <numerusform>أجاب %n حاسوب</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>answered by %n computers</source>
        <extracomment>The second line of a broadcast&apos;s success: how many computers answered it.</extracomment>
        <translation>
            <numerusform>أجاب %n حاسوب</numerusform>
            <numerusform>أجاب %n حاسوب</numerusform>
            <numerusform>أجاب %n حاسوبان</numerusform>
            <numerusform>أجاب %n حواسيب</numerusform>
            <numerusform>أجاب %n حاسوبًا</numerusform>
            <numerusform>أجاب %n حاسوب</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Acknowledged by %n of the %1.</source>
        <extracomment>The first line of the notice of a message to several recipients of which some failed: %n of them acknowledged it, out of %1. The failures follow, each on its own lines.</extracomment>
        <translation>
            <numerusform>أكّد الاستلام: %n؛ المجموع: %1.</numerusform>
            <numerusform>أكّد الاستلام: %n؛ المجموع: %1.</numerusform>
            <numerusform>أكّد الاستلام: %n؛ المجموع: %1.</numerusform>
            <numerusform>أكّد الاستلام: %n؛ المجموع: %1.</numerusform>
            <numerusform>أكّد الاستلام: %n؛ المجموع: %1.</numerusform>
            <numerusform>أكّد الاستلام: %n؛ المجموع: %1.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ScreenReaderAnnouncer</name>
    <message numerus="yes">
        <source>%1 (and %n more)</source>
        <extracomment>Said by a screen reader: the newest of several arrivals, and how many came with it</extracomment>
        <translation>
            <numerusform>%1 (و%n غيرها)</numerusform>
            <numerusform>%1 (و%n غيرها)</numerusform>
            <numerusform>%1 (و%n غيرها)</numerusform>
            <numerusform>%1 (و%n غيرها)</numerusform>
            <numerusform>%1 (و%n غيرها)</numerusform>
            <numerusform>%1 (و%n غيرها)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TFmComputers</name>
    <message>
        <source>Choosing it puts %1 in Host.</source>
        <extracomment>The tip of a computer in the picker: %1 is the address that choosing it puts in Host.</extracomment>
        <translation>اختياره يضع %1 في المضيف.</translation>
    </message>
    <message>
        <source>Windows computers answer from UDP port 3702: a firewall that refuses incoming UDP hides them. Let them in with %1, or with %2.</source>
        <extracomment>The tip of the picker&apos;s root. %1 and %2 are the commands that let the answers of Windows computers in through ufw and through firewalld.</extracomment>
        <translation>تجيب حواسيب Windows من منفذ UDP ‏3702: جدار الحماية الذي يرفض UDP الوارد يخفيها. اسمح لها بالدخول بالأمر %1، أو بالأمر %2.</translation>
    </message>
    <message>
        <source>Computers</source>
        <translation>الحواسيب</translation>
    </message>
    <message>
        <source>Choose a computer of the local network</source>
        <translation>اختر حاسوبًا من الشبكة المحلية</translation>
    </message>
    <message>
        <source>電腦...</source>
        <extracomment>The picker&apos;s title, that of a list of computers (&quot;Computers...&quot;)</extracomment>
        <translation>الحواسيب...</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>الشبكة</translation>
    </message>
    <message>
        <source>Domains and workgroups, each with its computers</source>
        <translation>النطاقات ومجموعات العمل، كلٌّ بحواسيبه</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>تحديث</translation>
    </message>
    <message>
        <source>Asks the network again</source>
        <translation>يسأل الشبكة من جديد</translation>
    </message>
    <message>
        <source>Ask the network again</source>
        <translation>اسأل الشبكة من جديد</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>حسنًا</translation>
    </message>
    <message>
        <source>Takes the selected computer as the host</source>
        <translation>يأخذ الحاسوب المحدد مضيفًا</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>整個網路</source>
        <extracomment>The root of the picker&apos;s tree, above every domain and workgroup (&quot;Entire Network&quot;).</extracomment>
        <translation>الشبكة بأكملها</translation>
    </message>
    <message>
        <source>Computers running Quillbeacon</source>
        <extracomment>The picker&apos;s node that lists every computer where the program runs.</extracomment>
        <translation>حواسيب تشغّل Quillbeacon</translation>
    </message>
    <message>
        <source>%1 (this computer)</source>
        <translation>%1 (هذا الحاسوب)</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Sends short messages to the computers of the local network and logs those that arrive</source>
        <translation>يرسل رسائل قصيرة إلى حواسيب الشبكة المحلية ويسجّل الرسائل الواردة</translation>
    </message>
    <message>
        <source>&amp;Host</source>
        <extracomment>The computer that a message goes to: its name or address</extracomment>
        <translation>ال&amp;مضيف</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>المضيف</translation>
    </message>
    <message>
        <source>The computer to send to: a name or an address; 255.255.255.255 is every computer</source>
        <translation>الحاسوب المرسَل إليه: اسم أو عنوان؛ و255.255.255.255 تعني كل الحواسيب</translation>
    </message>
    <message>
        <source>Choose computer</source>
        <translation>اختر حاسوبًا</translation>
    </message>
    <message>
        <source>Shows the computers of the local network</source>
        <translation>يعرض حواسيب الشبكة المحلية</translation>
    </message>
    <message>
        <source>Pick a computer on the network</source>
        <translation>اختر حاسوبًا من الشبكة</translation>
    </message>
    <message>
        <source>&amp;Message</source>
        <translation>ال&amp;رسالة</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>الرسالة</translation>
    </message>
    <message>
        <source>The text to send</source>
        <translation>النص المراد إرساله</translation>
    </message>
    <message>
        <source>Priority</source>
        <extracomment>How the receiver is told of a message: at once in a notice, or only in its log</extracomment>
        <translation>الأولوية</translation>
    </message>
    <message>
        <source>Immediately</source>
        <translation>فوري</translation>
    </message>
    <message>
        <source>The message pops up on the receiver&apos;s screen</source>
        <translation>تظهر الرسالة فورًا على شاشة المستلم</translation>
    </message>
    <message>
        <source>&amp;Immediately</source>
        <extracomment>A priority: the message pops up on the receiver&apos;s screen</extracomment>
        <translation>&amp;فوري</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>عادي</translation>
    </message>
    <message>
        <source>The message only enters the receiver&apos;s log</source>
        <translation>تدخل الرسالة سجل المستلم فقط</translation>
    </message>
    <message>
        <source>&amp;Normal</source>
        <extracomment>A priority: the message only enters the receiver&apos;s log</extracomment>
        <translation>&amp;عادي</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>أرسل</translation>
    </message>
    <message>
        <source>Sends the message to the host and tells whether it arrived</source>
        <translation>يرسل الرسالة إلى المضيف ويخبر بما إذا كانت وصلت</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>أر&amp;سل</translation>
    </message>
    <message>
        <source>Received Message Log</source>
        <extracomment>The list of the messages that arrived</extracomment>
        <translation>سجل الرسائل المستلمة</translation>
    </message>
    <message>
        <source>Received messages</source>
        <translation>الرسائل المستلمة</translation>
    </message>
    <message>
        <source>One entry for each message that arrived: its sender and time</source>
        <translation>مدخل لكل رسالة وصلت: مرسلها ووقتها</translation>
    </message>
    <message>
        <source>Selected message</source>
        <translation>الرسالة المحددة</translation>
    </message>
    <message>
        <source>The text of the message selected in the log</source>
        <translation>نص الرسالة المحددة في السجل</translation>
    </message>
    <message>
        <source>啟動失敗</source>
        <extracomment>The heading of the error box when the program cannot receive (&quot;Start-up failed&quot;).</extracomment>
        <translation>فشل بدء التشغيل</translation>
    </message>
</context>
<context>
    <name>UdpServer</name>
    <message>
        <source>Could not start the listener. %1.</source>
        <extracomment>%1 is the system&apos;s reason, in the system&apos;s words.</extracomment>
        <translation>تعذّر بدء الاستماع. %1.</translation>
    </message>
</context>
<context>
    <name>UdpSocket</name>
    <message>
        <source>Could not bind socket. Address and port are already in use.</source>
        <translation>تعذّر ربط المقبس. العنوان والمنفذ مستخدمان بالفعل.</translation>
    </message>
    <message>
        <source>Could not bind socket. Permission denied.</source>
        <translation>تعذّر ربط المقبس. الإذن مرفوض.</translation>
    </message>
    <message>
        <source>Could not bind socket. %1.</source>
        <extracomment>%1 is the system&apos;s reason, in the system&apos;s words.</extracomment>
        <translation>تعذّر ربط المقبس. %1.</translation>
    </message>
    <message>
        <source>Could not create socket. %1.</source>
        <extracomment>%1 is the system&apos;s reason, in the system&apos;s words.</extracomment>
        <translation>تعذّر إنشاء المقبس. %1.</translation>
    </message>
</context>
</TS>
