<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="zh_TW">
<context>
    <name>AboutThisCatalog</name>
    <message>
        <source>This catalog was written by the program&apos;s developers. A native speaker&apos;s review is welcome: corrections of any size improve it.</source>
        <extracomment>Not shown: the word of each catalog on itself, where its translators read it. Say in it that the translation was made without a native speaker and that corrections are welcome.</extracomment>
        <translation>이 카탈로그는 프로그램 개발자가 작성했습니다. 한국어 원어민의 검토를 환영합니다. 작은 수정이라도 더 나아지게 합니다.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>send short messages to the computers of a local network</source>
        <translation>로컬 네트워크의 컴퓨터에 짧은 메시지 보내기</translation>
    </message>
    <message>
        <source>Quillbeacon sends short text messages between the computers of one local network and shows those that arrive, in a window that lives in the tray. A message goes to one computer or, through 255.255.255.255, to all at once.</source>
        <translation>Quillbeacon은 한 로컬 네트워크의 컴퓨터끼리 짧은 텍스트 메시지를 보내고, 도착한 메시지를 시스템 트레이에 상주하는 창에 보여 줍니다. 메시지는 컴퓨터 한 대에 보내거나, 255.255.255.255를 통해 모든 컴퓨터에 한꺼번에 보낼 수 있습니다.</translation>
    </message>
    <message>
        <source>Every running copy listens on UDP port 7 and answers each message with an exact copy of it, so that the sender learns that it arrived. Ports below 1024 are privileged: the program file needs the capability cap_net_bind_service, which the package gives it, as does the command sudo setcap cap_net_bind_service=+ep PROGRAM-FILE. Copying, rebuilding or chown drops it. Without it the program sends but does not receive, and its caption says so.</source>
        <translation>실행 중인 각 사본은 UDP 포트 7에서 수신 대기하며, 받은 메시지마다 정확한 사본으로 응답하여 보낸 사람이 도착을 알 수 있게 합니다. 1024 미만의 포트는 특권 포트입니다. 프로그램 파일에는 cap_net_bind_service 권한이 필요하며, 패키지가 이를 부여합니다. sudo setcap cap_net_bind_service=+ep 프로그램-파일 명령으로도 부여할 수 있습니다. 복사, 다시 빌드 또는 chown을 하면 사라집니다. 이 권한이 없으면 프로그램은 보내기만 하고 받지는 못하며, 제목 표시줄에 그렇게 표시됩니다.</translation>
    </message>
    <message>
        <source>print a short usage and exit</source>
        <translation>짧은 사용법을 출력하고 끝내기</translation>
    </message>
    <message>
        <source>print the version and exit</source>
        <translation>버전을 출력하고 끝내기</translation>
    </message>
    <message>
        <source>Qt&apos;s own options, such as -platform NAME, -display DISPLAY or -style STYLE, go to Qt. Any other argument is refused.</source>
        <translation>-platform 이름, -display 디스플레이, -style 스타일 같은 Qt 자체 옵션은 Qt로 전달됩니다. 그 밖의 인수는 거부됩니다.</translation>
    </message>
    <message>
        <source>the character set in which messages are sent and read</source>
        <translation>메시지를 보내고 읽는 데 쓰는 문자 집합</translation>
    </message>
    <message>
        <source>the desktop that shows the window</source>
        <translation>창을 보여 주는 데스크톱</translation>
    </message>
    <message>
        <source>the session&apos;s bus: the desktop&apos;s notification service, which tells of messages that arrive while the window is not looked at, and the tray of some desktops</source>
        <translation>세션 버스: 창을 보고 있지 않을 때 도착한 메시지를 알려 주는 데스크톱 알림 서비스와, 일부 데스크톱의 트레이</translation>
    </message>
    <message>
        <source>the system bus, where the Avahi daemon answers: the computers of the picker&apos;s &quot;local&quot; domain, and the announcement of this copy</source>
        <translation>Avahi 데몬이 응답하는 시스템 버스: 선택 창의 &quot;local&quot; 도메인 컴퓨터와 이 사본의 알림</translation>
    </message>
    <message>
        <source>where the SMB client reads ~/.smb/smb.conf for the picker&apos;s workgroups</source>
        <translation>선택 창의 작업 그룹을 위해 SMB 클라이언트가 ~/.smb/smb.conf를 읽는 곳</translation>
    </message>
    <message>
        <source>1: screen readers can read the window even when the desktop has not asked for it</source>
        <translation>1: 데스크톱이 요청하지 않아도 화면 낭독기가 창을 읽을 수 있음</translation>
    </message>
    <message>
        <source>written in the current directory when the program ends: the addresses this computer had during the run, one a line. Nothing else is kept.</source>
        <translation>프로그램이 끝날 때 현재 디렉터리에 기록됨: 실행 중에 이 컴퓨터가 가졌던 주소를 한 줄에 하나씩. 그 밖에는 아무것도 저장하지 않습니다.</translation>
    </message>
    <message>
        <source>read by the SMB client when the picker lists the workgroups</source>
        <translation>선택 창이 작업 그룹을 나열할 때 SMB 클라이언트가 읽음</translation>
    </message>
    <message>
        <source>Usage: %1</source>
        <extracomment>The first line of --help; %1 is the program&apos;s name and its options.</extracomment>
        <translation>사용법: %1</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>옵션</translation>
    </message>
    <message>
        <source>Environment</source>
        <translation>환경 변수</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>파일</translation>
    </message>
    <message>
        <source>%1: %2 Try &apos;%1 --help&apos;.</source>
        <extracomment>A refused command line: %1 is the program&apos;s name, %2 the reason.</extracomment>
        <translation>%1: %2 &apos;%1 --help&apos;를 실행해 보십시오.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>예상하지 못한 인수 &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>the language of the texts, the first of them that is set; English where the program has no catalog for it</source>
        <translation>텍스트의 언어. 설정된 첫 번째 변수를 따르며, 프로그램에 해당 카탈로그가 없으면 영어</translation>
    </message>
    <message>
        <source>Quillbeacon runs in the tray: click its icon to show its window. To end it, close the window or press Ctrl+C here.</source>
        <translation>Quillbeacon이 시스템 트레이에서 실행 중입니다. 아이콘을 누르면 창이 보입니다. 끝내려면 창을 닫거나 여기서 Ctrl+C를 누르십시오.</translation>
    </message>
    <message>
        <source>Quillbeacon runs in its window. To end it, close the window or press Ctrl+C here.</source>
        <translation>Quillbeacon이 창에서 실행 중입니다. 끝내려면 창을 닫거나 여기서 Ctrl+C를 누르십시오.</translation>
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
        <translation>보기</translation>
    </message>
</context>
<context>
    <name>MessageNotifier</name>
    <message>
        <source>Message from %1</source>
        <extracomment>A notification&apos;s title; %1 is the sender&apos;s address.</extracomment>
        <translation>%1의 메시지</translation>
    </message>
    <message numerus="yes">
        <source>%n messages from %1</source>
        <extracomment>A notification&apos;s title: %n messages, all from the address %1.</extracomment>
        <translation>
            <numerusform>%1의 메시지 %n개</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n messages from %1 and %2</source>
        <extracomment>A notification&apos;s title: %n messages from two addresses, the newest&apos;s sender first.</extracomment>
        <translation>
            <numerusform>%1, %2의 메시지 %n개</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n messages from %1 and others</source>
        <extracomment>A notification&apos;s title: %n messages from more than two addresses, the newest&apos;s first.</extracomment>
        <translation>
            <numerusform>%1 외 여러 곳의 메시지 %n개</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MessageText</name>
    <message>
        <source>(The text of this message was dropped to make room for newer ones.)</source>
        <translation>(새 메시지를 위한 공간을 만들려고 이 메시지의 내용을 버렸습니다.)</translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <extracomment>A log entry: the sender&apos;s address and the date and time of arrival. Keep %1 first and %2 last: the host is read back from the text before the words between them.</extracomment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>The message is too long to send: it takes %1 bytes, and at most %2 fit in one message.</source>
        <translation>메시지가 너무 길어 보낼 수 없습니다. %1바이트인데, 메시지 하나에는 최대 %2바이트가 들어갑니다.</translation>
    </message>
    <message>
        <source> and %1 more</source>
        <extracomment>After a list of characters that could not be sent, the number of those not listed.</extracomment>
        <translation> 외 %1개</translation>
    </message>
    <message>
        <source>The message was not sent: this locale&apos;s character set, %1, cannot carry %2.</source>
        <extracomment>%1 is a character set&apos;s name (UTF-8, ISO-8859-1), %2 the list of characters.</extracomment>
        <translation>메시지를 보내지 않았습니다. 이 로캘의 문자 집합 %1은(는) %2을(를) 담을 수 없습니다.</translation>
    </message>
    <message>
        <source>From %1 port %2 on %3 , message : </source>
        <extracomment>The heading of an urgent message&apos;s notice: the sender&apos;s address, its port, the date and time of arrival; the message follows on the next line.</extracomment>
        <translation>%1 포트 %2에서, %3, 메시지: </translation>
    </message>
    <message>
        <source>No answer within 1 second.</source>
        <translation>1초 안에 응답이 없습니다.</translation>
    </message>
    <message>
        <source>No answer within %1 seconds.</source>
        <translation>%1초 안에 응답이 없습니다.</translation>
    </message>
    <message>
        <source>The name was not found.</source>
        <translation>이름을 찾을 수 없습니다.</translation>
    </message>
    <message>
        <source>The network is unreachable.</source>
        <translation>네트워크에 연결할 수 없습니다.</translation>
    </message>
    <message>
        <source>The computer is unreachable: it does not answer on the network.</source>
        <translation>컴퓨터에 연결할 수 없습니다. 네트워크에서 응답하지 않습니다.</translation>
    </message>
    <message>
        <source>This computer&apos;s firewall does not let the message out to UDP port %1.</source>
        <translation>이 컴퓨터의 방화벽이 UDP 포트 %1(으)로 메시지가 나가는 것을 막고 있습니다.</translation>
    </message>
    <message>
        <source>The computer answered with something that is not the message.</source>
        <translation>컴퓨터가 메시지가 아닌 것으로 응답했습니다.</translation>
    </message>
    <message>
        <source>This copy does not receive, so whatever holds UDP port %1 on this computer got the message.</source>
        <translation>이 사본은 받지 않으므로, 이 컴퓨터에서 UDP 포트 %1을(를) 쓰는 프로그램이 메시지를 받았습니다.</translation>
    </message>
    <message>
        <source>The message could not leave this computer.</source>
        <translation>메시지가 이 컴퓨터를 떠나지 못했습니다.</translation>
    </message>
    <message>
        <source>Send To %1 Fail !</source>
        <extracomment>The notice of a message that did not arrive; %1 is the host as the user typed it.</extracomment>
        <translation>%1(으)로 보내기 실패!</translation>
    </message>
    <message>
        <source>Waiting for %1...</source>
        <extracomment>The window&apos;s last line while a message waits for its answer; %1 is the host.</extracomment>
        <translation>%1 기다리는 중...</translation>
    </message>
    <message numerus="yes">
        <source>Waiting for %1 and %n more...</source>
        <extracomment>%1 is a host, %n how many others the message waits for.</extracomment>
        <translation>
            <numerusform>%1 외 %n곳 기다리는 중...</numerusform>
        </translation>
    </message>
    <message>
        <source>Message from %1: %2</source>
        <extracomment>Spoken by a screen reader when a message arrives: the sender&apos;s address, then its text</extracomment>
        <translation>%1의 메시지: %2</translation>
    </message>
    <message>
        <source>Nothing receives on UDP port %1 there. Check that Quillbeacon runs there and that its firewall lets it in:</source>
        <extracomment>%1 is a port number. The commands that let the program in follow on lines of their own.</extracomment>
        <translation>상대 컴퓨터의 UDP 포트 %1에서 받는 프로그램이 없습니다. 그 컴퓨터에서 Quillbeacon이 실행 중인지, 방화벽이 허용하는지 확인하십시오:</translation>
    </message>
    <message>
        <source>A firewall refused the message. On that computer, let Quillbeacon in:</source>
        <extracomment>The commands that let the program in follow on lines of their own.</extracomment>
        <translation>방화벽이 메시지를 거부했습니다. 그 컴퓨터에서 Quillbeacon을 허용하십시오:</translation>
    </message>
    <message>
        <source>An IPv4 address is four decimal numbers from 0 to 255 separated by dots, such as 192.168.1.10; shortened, octal and hexadecimal forms are not taken.</source>
        <translation>IPv4 주소는 0부터 255까지의 십진수 네 개를 점으로 구분한 것입니다(예: 192.168.1.10). 줄인 형식, 8진수, 16진수 형식은 받지 않습니다.</translation>
    </message>
    <message>
        <source>IPv6 addresses are not supported; use the computer&apos;s IPv4 address or its name.</source>
        <translation>IPv6 주소는 지원하지 않습니다. 컴퓨터의 IPv4 주소나 이름을 쓰십시오.</translation>
    </message>
    <message>
        <source>Tried %1: %2</source>
        <extracomment>An address of the host that a send tried, and why it failed there.</extracomment>
        <translation>%1 시도: %2</translation>
    </message>
    <message>
        <source>Not tried: %1.</source>
        <extracomment>The host&apos;s other addresses, not tried since no answer is no proof that the message did not arrive.</extracomment>
        <translation>시도하지 않음: %1.</translation>
    </message>
    <message numerus="yes">
        <source>%1 older message(s) were removed to make room.</source>
        <extracomment>%1 is a number, as large as billions; the messages were the log&apos;s oldest entries</extracomment>
        <translation>
            <numerusform>공간을 만들기 위해 이전 메시지 %1개를 삭제했습니다.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NotReceiving</name>
    <message>
        <source>%1 (not receiving)</source>
        <extracomment>The window&apos;s title while the program cannot receive; %1 is the title.</extracomment>
        <translation>%1 (받지 않음)</translation>
    </message>
    <message>
        <source>%1: not receiving (port %2: %3)</source>
        <extracomment>The tray icon&apos;s tip: %1 the program&apos;s name, %2 the port, %3 the system&apos;s reason (English).</extracomment>
        <translation>%1: 받지 않음 (포트 %2: %3)</translation>
    </message>
    <message>
        <source>Not receiving: port %1: %2</source>
        <extracomment>The window&apos;s last line: %1 the port, %2 the system&apos;s reason (English).</extracomment>
        <translation>받지 않음: 포트 %1: %2</translation>
    </message>
    <message>
        <source>Ports below 1024 need the capability cap_net_bind_service. Give it to this program file with
%1
or install the quillbeacon package, which gives it to the program it installs.</source>
        <extracomment>%1 is a command to copy as it is, on a line of its own.</extracomment>
        <translation>1024 미만의 포트에는 cap_net_bind_service 권한이 필요합니다. 다음 명령으로 이 프로그램 파일에 부여하거나
%1
quillbeacon 패키지를 설치하십시오. 패키지는 설치하는 프로그램에 이 권한을 부여합니다.</translation>
    </message>
    <message>
        <source>A firewall may drop the messages of other computers. To let them through, with ufw:
%1
with firewalld:
%2</source>
        <extracomment>%1 and %2 are commands, each on a line of its own: keep them so.</extracomment>
        <translation>방화벽이 다른 컴퓨터의 메시지를 버리고 있을 수 있습니다. 통과시키려면 ufw에서:
%1
firewalld에서:
%2</translation>
    </message>
    <message>
        <source>Stopped receiving on port %1: %2. Messages sent to this computer are no longer acknowledged; start the program again to receive them.</source>
        <extracomment>%1 is a port number, %2 the system&apos;s reason in English</extracomment>
        <translation>포트 %1에서 받기가 중지되었습니다: %2. 이 컴퓨터로 보낸 메시지는 더 이상 확인되지 않습니다. 받으려면 프로그램을 다시 시작하십시오.</translation>
    </message>
    <message>
        <source>Another program on this computer holds UDP port %1, perhaps another copy of this one or an echo service. End it and start this program again. This shows which it is:
%2</source>
        <extracomment>%1 is the port number; %2 a command on a line of its own, copied as it is.</extracomment>
        <translation>이 컴퓨터의 다른 프로그램이 UDP 포트 %1을(를) 쓰고 있습니다. 이 프로그램의 다른 사본이나 에코 서비스일 수 있습니다. 그 프로그램을 끝내고 이 프로그램을 다시 시작하십시오. 다음 명령으로 어느 것인지 알 수 있습니다:
%2</translation>
    </message>
</context>
<context>
    <name>Notices</name>
    <message>
        <source>Error</source>
        <extracomment>What a screen reader says of the error box, besides its text.</extracomment>
        <translation>오류</translation>
    </message>
    <message>
        <source>Notice text</source>
        <extracomment>What a screen reader calls the field that holds a notice&apos;s text</extracomment>
        <translation>알림 내용</translation>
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
            <numerusform>메시지를 보내지 않았습니다. 호스트 칸에 받는 사람이 %n곳 있지만, 메시지는 한 번에 최대 %1곳에만 보낼 수 있습니다.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n computer</source>
        <extracomment>In &quot;Waiting for 3 computers...&quot;: the recipients of one press of Send not yet heard of.</extracomment>
        <translation>
            <numerusform>컴퓨터 %n대</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n computers</source>
        <extracomment>In &quot;Waiting for 3 computers...&quot;: the recipients of one press of Send not yet heard of.</extracomment>
        <translation>
            <numerusform>컴퓨터 %n대</numerusform>
        </translation>
    </message>
    <message>
        <source>Send To %1 Success</source>
        <extracomment>The notice of a message that arrived; %1 is the host as the user typed it.</extracomment>
        <translation>%1(으)로 보내기 성공</translation>
    </message>
    <message numerus="yes">
        <source>answered by %n computer</source>
        <extracomment>The second line of a broadcast&apos;s success: how many computers answered it.</extracomment>
        <translation>
            <numerusform>컴퓨터 %n대가 응답함</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>answered by %n computers</source>
        <extracomment>The second line of a broadcast&apos;s success: how many computers answered it.</extracomment>
        <translation>
            <numerusform>컴퓨터 %n대가 응답함</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Acknowledged by %n of the %1.</source>
        <extracomment>The first line of the notice of a message to several recipients of which some failed: %n of them acknowledged it, out of %1. The failures follow, each on its own lines.</extracomment>
        <translation>
            <numerusform>%1 중 %n대가 확인했습니다.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ScreenReaderAnnouncer</name>
    <message numerus="yes">
        <source>%1 (and %n more)</source>
        <extracomment>Said by a screen reader: the newest of several arrivals, and how many came with it</extracomment>
        <translation>
            <numerusform>%1 (외 %n개)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TFmComputers</name>
    <message>
        <source>Choosing it puts %1 in Host.</source>
        <extracomment>The tip of a computer in the picker: %1 is the address that choosing it puts in Host.</extracomment>
        <translation>선택하면 호스트에 %1이(가) 들어갑니다.</translation>
    </message>
    <message>
        <source>Windows computers answer from UDP port 3702: a firewall that refuses incoming UDP hides them. Let them in with %1, or with %2.</source>
        <extracomment>The tip of the picker&apos;s root. %1 and %2 are the commands that let the answers of Windows computers in through ufw and through firewalld.</extracomment>
        <translation>Windows 컴퓨터는 UDP 포트 3702에서 응답합니다. 들어오는 UDP를 거부하는 방화벽이 있으면 보이지 않습니다. %1 또는 %2(으)로 허용하십시오.</translation>
    </message>
    <message>
        <source>Computers</source>
        <translation>컴퓨터</translation>
    </message>
    <message>
        <source>Choose a computer of the local network</source>
        <translation>로컬 네트워크의 컴퓨터 선택</translation>
    </message>
    <message>
        <source>電腦...</source>
        <extracomment>The picker&apos;s title, that of a list of computers (&quot;Computers...&quot;)</extracomment>
        <translation>컴퓨터...</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>네트워크</translation>
    </message>
    <message>
        <source>Domains and workgroups, each with its computers</source>
        <translation>도메인과 작업 그룹, 각각의 컴퓨터</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>새로 고침</translation>
    </message>
    <message>
        <source>Asks the network again</source>
        <translation>네트워크에 다시 묻습니다</translation>
    </message>
    <message>
        <source>Ask the network again</source>
        <translation>네트워크에 다시 묻기</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Takes the selected computer as the host</source>
        <translation>선택한 컴퓨터를 호스트로 씁니다</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>整個網路</source>
        <extracomment>The root of the picker&apos;s tree, above every domain and workgroup (&quot;Entire Network&quot;).</extracomment>
        <translation>전체 네트워크</translation>
    </message>
    <message>
        <source>Computers running Quillbeacon</source>
        <extracomment>The picker&apos;s node that lists every computer where the program runs.</extracomment>
        <translation>Quillbeacon이 실행 중인 컴퓨터</translation>
    </message>
    <message>
        <source>%1 (this computer)</source>
        <translation>%1 (이 컴퓨터)</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Sends short messages to the computers of the local network and logs those that arrive</source>
        <translation>로컬 네트워크의 컴퓨터에 짧은 메시지를 보내고 도착한 메시지를 기록합니다</translation>
    </message>
    <message>
        <source>&amp;Host</source>
        <extracomment>The computer that a message goes to: its name or address</extracomment>
        <translation>호스트(&amp;H)</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>호스트</translation>
    </message>
    <message>
        <source>The computer to send to: a name or an address; 255.255.255.255 is every computer</source>
        <translation>보낼 컴퓨터: 이름이나 주소. 255.255.255.255는 모든 컴퓨터입니다</translation>
    </message>
    <message>
        <source>Choose computer</source>
        <translation>컴퓨터 선택</translation>
    </message>
    <message>
        <source>Shows the computers of the local network</source>
        <translation>로컬 네트워크의 컴퓨터를 보여 줍니다</translation>
    </message>
    <message>
        <source>Pick a computer on the network</source>
        <translation>네트워크의 컴퓨터 고르기</translation>
    </message>
    <message>
        <source>&amp;Message</source>
        <translation>메시지(&amp;M)</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>메시지</translation>
    </message>
    <message>
        <source>The text to send</source>
        <translation>보낼 텍스트</translation>
    </message>
    <message>
        <source>Priority</source>
        <extracomment>How the receiver is told of a message: at once in a notice, or only in its log</extracomment>
        <translation>우선순위</translation>
    </message>
    <message>
        <source>Immediately</source>
        <translation>즉시</translation>
    </message>
    <message>
        <source>The message pops up on the receiver&apos;s screen</source>
        <translation>메시지가 받는 사람의 화면에 바로 뜹니다</translation>
    </message>
    <message>
        <source>&amp;Immediately</source>
        <extracomment>A priority: the message pops up on the receiver&apos;s screen</extracomment>
        <translation>즉시(&amp;I)</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>보통</translation>
    </message>
    <message>
        <source>The message only enters the receiver&apos;s log</source>
        <translation>메시지가 받는 사람의 기록에만 들어갑니다</translation>
    </message>
    <message>
        <source>&amp;Normal</source>
        <extracomment>A priority: the message only enters the receiver&apos;s log</extracomment>
        <translation>보통(&amp;N)</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>보내기</translation>
    </message>
    <message>
        <source>Sends the message to the host and tells whether it arrived</source>
        <translation>메시지를 호스트에 보내고 도착했는지 알려 줍니다</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>보내기(&amp;S)</translation>
    </message>
    <message>
        <source>Received Message Log</source>
        <extracomment>The list of the messages that arrived</extracomment>
        <translation>받은 메시지 기록</translation>
    </message>
    <message>
        <source>Received messages</source>
        <translation>받은 메시지</translation>
    </message>
    <message>
        <source>One entry for each message that arrived: its sender and time</source>
        <translation>도착한 메시지마다 한 항목: 보낸 사람과 시간</translation>
    </message>
    <message>
        <source>Selected message</source>
        <translation>선택한 메시지</translation>
    </message>
    <message>
        <source>The text of the message selected in the log</source>
        <translation>기록에서 선택한 메시지의 내용</translation>
    </message>
    <message>
        <source>啟動失敗</source>
        <extracomment>The heading of the error box when the program cannot receive (&quot;Start-up failed&quot;).</extracomment>
        <translation>시작 실패</translation>
    </message>
</context>
<context>
    <name>UdpServer</name>
    <message>
        <source>Could not start the listener. %1.</source>
        <extracomment>%1 is the system&apos;s reason, in the system&apos;s words.</extracomment>
        <translation>수신을 시작할 수 없습니다. %1.</translation>
    </message>
</context>
<context>
    <name>UdpSocket</name>
    <message>
        <source>Could not bind socket. Address and port are already in use.</source>
        <translation>소켓을 바인드할 수 없습니다. 주소와 포트가 이미 사용 중입니다.</translation>
    </message>
    <message>
        <source>Could not bind socket. Permission denied.</source>
        <translation>소켓을 바인드할 수 없습니다. 권한이 거부되었습니다.</translation>
    </message>
    <message>
        <source>Could not bind socket. %1.</source>
        <extracomment>%1 is the system&apos;s reason, in the system&apos;s words.</extracomment>
        <translation>소켓을 바인드할 수 없습니다. %1.</translation>
    </message>
    <message>
        <source>Could not create socket. %1.</source>
        <extracomment>%1 is the system&apos;s reason, in the system&apos;s words.</extracomment>
        <translation>소켓을 만들 수 없습니다. %1.</translation>
    </message>
</context>
</TS>
