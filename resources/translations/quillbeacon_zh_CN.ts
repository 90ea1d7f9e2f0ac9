<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_TW">
<context>
    <name>AboutThisCatalog</name>
    <message>
        <source>This catalog was written by the program&apos;s developers. A native speaker&apos;s review is welcome: corrections of any size improve it.</source>
        <extracomment>Not shown: the word of each catalog on itself, where its translators read it. Say in it that the translation was made without a native speaker and that corrections are welcome.</extracomment>
        <translation>本目录由程序的开发者编写。欢迎以中文为母语的人士审校：任何大小的修正都会让它更好。</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>send short messages to the computers of a local network</source>
        <translation>向局域网中的计算机发送短消息</translation>
    </message>
    <message>
        <source>Quillbeacon sends short text messages between the computers of one local network and shows those that arrive, in a window that lives in the tray. A message goes to one computer or, through 255.255.255.255, to all at once.</source>
        <translation>Quillbeacon 在同一局域网的计算机之间发送简短的文本消息，并在驻留于系统托盘的窗口中显示收到的消息。消息可发给一台计算机，或通过 255.255.255.255 同时发给所有计算机。</translation>
    </message>
    <message>
        <source>Every running copy listens on UDP port 7 and answers each message with an exact copy of it, so that the sender learns that it arrived. Ports below 1024 are privileged: the program file needs the capability cap_net_bind_service, which the package gives it, as does the command sudo setcap cap_net_bind_service=+ep PROGRAM-FILE. Copying, rebuilding or chown drops it. Without it the program sends but does not receive, and its caption says so.</source>
        <translation>每个运行中的副本都在 UDP 端口 7 上监听，并以消息的精确副本回复每条消息，让发送者知道消息已送达。1024 以下的端口是特权端口：程序文件需要 cap_net_bind_service 能力，软件包会授予它，命令 sudo setcap cap_net_bind_service=+ep 程序文件 也可以。复制、重新构建或 chown 会使其失去该能力。没有它，程序能发送但不能接收，其标题栏会注明这一点。</translation>
    </message>
    <message>
        <source>print a short usage and exit</source>
        <translation>显示简短用法并退出</translation>
    </message>
    <message>
        <source>print the version and exit</source>
        <translation>显示版本并退出</translation>
    </message>
    <message>
        <source>Qt&apos;s own options, such as -platform NAME, -display DISPLAY or -style STYLE, go to Qt. Any other argument is refused.</source>
        <translation>Qt 自己的选项，如 -platform 名称、-display 显示器 或 -style 样式，交给 Qt 处理。其他任何参数都会被拒绝。</translation>
    </message>
    <message>
        <source>the character set in which messages are sent and read</source>
        <translation>发送和读取消息所用的字符集</translation>
    </message>
    <message>
        <source>the desktop that shows the window</source>
        <translation>显示窗口的桌面</translation>
    </message>
    <message>
        <source>the session&apos;s bus: the desktop&apos;s notification service, which tells of messages that arrive while the window is not looked at, and the tray of some desktops</source>
        <translation>会话总线：桌面的通知服务（在无人查看窗口时告知新到的消息），以及某些桌面的托盘</translation>
    </message>
    <message>
        <source>the system bus, where the Avahi daemon answers: the computers of the picker&apos;s &quot;local&quot; domain, and the announcement of this copy</source>
        <translation>系统总线，Avahi 守护进程在此应答：选择器中“local”域的计算机，以及本副本的通告</translation>
    </message>
    <message>
        <source>where the SMB client reads ~/.smb/smb.conf for the picker&apos;s workgroups</source>
        <translation>SMB 客户端从此处读取 ~/.smb/smb.conf，用于选择器的工作组</translation>
    </message>
    <message>
        <source>1: screen readers can read the window even when the desktop has not asked for it</source>
        <translation>1：即使桌面未请求，屏幕阅读器也能读取窗口</translation>
    </message>
    <message>
        <source>written in the current directory when the program ends: the addresses this computer had during the run, one a line. Nothing else is kept.</source>
        <translation>程序结束时写入当前目录：本计算机在运行期间使用过的地址，每行一个。不保存其他任何内容。</translation>
    </message>
    <message>
        <source>read by the SMB client when the picker lists the workgroups</source>
        <translation>选择器列出工作组时由 SMB 客户端读取</translation>
    </message>
    <message>
        <source>Usage: %1</source>
        <extracomment>The first line of --help; %1 is the program&apos;s name and its options.</extracomment>
        <translation>用法：%1</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Environment</source>
        <translation>环境变量</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>%1: %2 Try &apos;%1 --help&apos;.</source>
        <extracomment>A refused command line: %1 is the program&apos;s name, %2 the reason.</extracomment>
        <translation>%1：%2 请尝试“%1 --help”。</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>意外的参数“%1”。</translation>
    </message>
    <message>
        <source>the language of the texts, the first of them that is set; English where the program has no catalog for it</source>
        <translation>文本的语言，取其中第一个已设置的变量；程序没有对应目录时使用英语</translation>
    </message>
    <message>
        <source>Quillbeacon runs in the tray: click its icon to show its window. To end it, close the window or press Ctrl+C here.</source>
        <translation>Quillbeacon 正在系统托盘中运行：单击其图标可显示窗口。要结束它，请关闭窗口或在此处按 Ctrl+C。</translation>
    </message>
    <message>
        <source>Quillbeacon runs in its window. To end it, close the window or press Ctrl+C here.</source>
        <translation>Quillbeacon 正在其窗口中运行。要结束它，请关闭窗口或在此处按 Ctrl+C。</translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <extracomment>The second line of --help: the program&apos;s name and what it does.</extracomment>
        <translation>%1：%2。</translation>
    </message>
</context>
<context>
    <name>DesktopNotifications</name>
    <message>
        <source>Show</source>
        <extracomment>The notification&apos;s action: shows the window with the message.</extracomment>
        <translation>显示</translation>
    </message>
</context>
<context>
    <name>MessageNotifier</name>
    <message>
        <source>Message from %1</source>
        <extracomment>A notification&apos;s title; %1 is the sender&apos;s address.</extracomment>
        <translation>来自 %1 的消息</translation>
    </message>
    <message numerus="yes">
        <source>%n messages from %1</source>
        <extracomment>A notification&apos;s title: %n messages, all from the address %1.</extracomment>
        <translation>
            <numerusform>来自 %1 的 %n 条消息</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n messages from %1 and %2</source>
        <extracomment>A notification&apos;s title: %n messages from two addresses, the newest&apos;s sender first.</extracomment>
        <translation>
            <numerusform>来自 %1 和 %2 的 %n 条消息</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n messages from %1 and others</source>
        <extracomment>A notification&apos;s title: %n messages from more than two addresses, the newest&apos;s first.</extracomment>
        <translation>
            <numerusform>来自 %1 等的 %n 条消息</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MessageText</name>
    <message>
        <source>(The text of this message was dropped to make room for newer ones.)</source>
        <translation>（为了给较新的消息腾出空间，此消息的文本已被丢弃。）</translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <extracomment>A log entry: the sender&apos;s address and the date and time of arrival. Keep %1 first and %2 last: the host is read back from the text before the words between them.</extracomment>
        <translation>%1 于 %2</translation>
    </message>
    <message>
        <source>The message is too long to send: it takes %1 bytes, and at most %2 fit in one message.</source>
        <translation>消息太长，无法发送：它占 %1 字节，而一条消息最多容纳 %2 字节。</translation>
    </message>
    <message>
        <source> and %1 more</source>
        <extracomment>After a list of characters that could not be sent, the number of those not listed.</extracomment>
        <translation> 及另外 %1 个</translation>
    </message>
    <message>
        <source>The message was not sent: this locale&apos;s character set, %1, cannot carry %2.</source>
        <extracomment>%1 is a character set&apos;s name (UTF-8, ISO-8859-1), %2 the list of characters.</extracomment>
        <translation>消息未发送：此区域设置的字符集 %1 无法承载 %2。</translation>
    </message>
    <message>
        <source>From %1 port %2 on %3 , message : </source>
        <extracomment>The heading of an urgent message&apos;s notice: the sender&apos;s address, its port, the date and time of arrival; the message follows on the next line.</extracomment>
        <translation>来自 %1 端口 %2，%3，消息：</translation>
    </message>
    <message>
        <source>No answer within 1 second.</source>
        <translation>1 秒内无应答。</translation>
    </message>
    <message>
        <source>No answer within %1 seconds.</source>
        <translation>%1 秒内无应答。</translation>
    </message>
    <message>
        <source>The name was not found.</source>
        <translation>未找到该名称。</translation>
    </message>
    <message>
        <source>The network is unreachable.</source>
        <translation>网络不可达。</translation>
    </message>
    <message>
        <source>The computer is unreachable: it does not answer on the network.</source>
        <translation>计算机不可达：它在网络上没有应答。</translation>
    </message>
    <message>
        <source>This computer&apos;s firewall does not let the message out to UDP port %1.</source>
        <translation>本计算机的防火墙不允许消息发往 UDP 端口 %1。</translation>
    </message>
    <message>
        <source>The computer answered with something that is not the message.</source>
        <translation>计算机的应答不是该消息。</translation>
    </message>
    <message>
        <source>This copy does not receive, so whatever holds UDP port %1 on this computer got the message.</source>
        <translation>本副本不接收消息，因此消息被本计算机上占用 UDP 端口 %1 的程序收到了。</translation>
    </message>
    <message>
        <source>The message could not leave this computer.</source>
        <translation>消息无法离开本计算机。</translation>
    </message>
    <message>
        <source>Send To %1 Fail !</source>
        <extracomment>The notice of a message that did not arrive; %1 is the host as the user typed it.</extracomment>
        <translation>发送到 %1 失败！</translation>
    </message>
    <message>
        <source>Waiting for %1...</source>
        <extracomment>The window&apos;s last line while a message waits for its answer; %1 is the host.</extracomment>
        <translation>正在等待 %1...</translation>
    </message>
    <message numerus="yes">
        <source>Waiting for %1 and %n more...</source>
        <extracomment>%1 is a host, %n how many others the message waits for.</extracomment>
        <translation>
            <numerusform>正在等待 %1 及另外 %n 个...</numerusform>
        </translation>
    </message>
    <message>
        <source>Message from %1: %2</source>
        <extracomment>Spoken by a screen reader when a message arrives: the sender&apos;s address, then its text</extracomment>
        <translation>来自 %1 的消息：%2</translation>
    </message>
    <message>
        <source>Nothing receives on UDP port %1 there. Check that Quillbeacon runs there and that its firewall lets it in:</source>
        <extracomment>%1 is a port number. The commands that let the program in follow on lines of their own.</extracomment>
        <translation>对方的 UDP 端口 %1 上没有程序在接收。请检查对方是否运行着 Quillbeacon，以及其防火墙是否允许它：</translation>
    </message>
    <message>
        <source>A firewall refused the message. On that computer, let Quillbeacon in:</source>
        <extracomment>The commands that let the program in follow on lines of their own.</extracomment>
        <translation>防火墙拒绝了该消息。请在那台计算机上允许 Quillbeacon：</translation>
    </message>
    <message>
        <source>An IPv4 address is four decimal numbers from 0 to 255 separated by dots, such as 192.168.1.10; shortened, octal and hexadecimal forms are not taken.</source>
        <translation>IPv4 地址是用点分隔的四个 0 到 255 之间的十进制数，如 192.168.1.10；不接受缩写、八进制和十六进制形式。</translation>
    </message>
    <message>
        <source>IPv6 addresses are not supported; use the computer&apos;s IPv4 address or its name.</source>
        <translation>不支持 IPv6 地址；请使用计算机的 IPv4 地址或名称。</translation>
    </message>
    <message>
        <source>Tried %1: %2</source>
        <extracomment>An address of the host that a send tried, and why it failed there.</extracomment>
        <translation>已尝试 %1：%2</translation>
    </message>
    <message>
        <source>Not tried: %1.</source>
        <extracomment>The host&apos;s other addresses, not tried since no answer is no proof that the message did not arrive.</extracomment>
        <translation>未尝试：%1。</translation>
    </message>
    <message numerus="yes">
        <source>%1 older message(s) were removed to make room.</source>
        <extracomment>%1 is a number, as large as billions; the messages were the log&apos;s oldest entries</extracomment>
        <translation>
            <numerusform>为腾出空间，已删除 %1 条较早的消息。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NotReceiving</name>
    <message>
        <source>%1 (not receiving)</source>
        <extracomment>The window&apos;s title while the program cannot receive; %1 is the title.</extracomment>
        <translation>%1（未在接收）</translation>
    </message>
    <message>
        <source>%1: not receiving (port %2: %3)</source>
        <extracomment>The tray icon&apos;s tip: %1 the program&apos;s name, %2 the port, %3 the system&apos;s reason (English).</extracomment>
        <translation>%1：未在接收（端口 %2：%3）</translation>
    </message>
    <message>
        <source>Not receiving: port %1: %2</source>
        <extracomment>The window&apos;s last line: %1 the port, %2 the system&apos;s reason (English).</extracomment>
        <translation>未在接收：端口 %1：%2</translation>
    </message>
    <message>
        <source>Ports below 1024 need the capability cap_net_bind_service. Give it to this program file with
%1
or install the quillbeacon package, which gives it to the program it installs.</source>
        <extracomment>%1 is a command to copy as it is, on a line of its own.</extracomment>
        <translation>1024 以下的端口需要 cap_net_bind_service 能力。请用以下命令授予此程序文件：
%1
或安装 quillbeacon 软件包，它会授予其安装的程序该能力。</translation>
    </message>
    <message>
        <source>A firewall may drop the messages of other computers. To let them through, with ufw:
%1
with firewalld:
%2</source>
        <extracomment>%1 and %2 are commands, each on a line of its own: keep them so.</extracomment>
        <translation>防火墙可能会丢弃其他计算机的消息。要放行它们，使用 ufw：
%1
使用 firewalld：
%2</translation>
    </message>
    <message>
        <source>Stopped receiving on port %1: %2. Messages sent to this computer are no longer acknowledged; start the program again to receive them.</source>
        <extracomment>%1 is a port number, %2 the system&apos;s reason in English</extracomment>
        <translation>已停止在端口 %1 上接收：%2。发往本计算机的消息不再得到确认；请重新启动程序以接收消息。</translation>
    </message>
    <message>
        <source>Another program on this computer holds UDP port %1, perhaps another copy of this one or an echo service. End it and start this program again. This shows which it is:
%2</source>
        <extracomment>%1 is the port number; %2 a command on a line of its own, copied as it is.</extracomment>
        <translation>本计算机上的另一个程序占用了 UDP 端口 %1，可能是本程序的另一个副本或回显服务。请结束它并重新启动本程序。以下命令可显示是哪个程序：
%2</translation>
    </message>
</context>
<context>
    <name>Notices</name>
    <message>
        <source>Error</source>
        <extracomment>What a screen reader says of the error box, besides its text.</extracomment>
        <translation>错误</translation>
    </message>
    <message>
        <source>Notice text</source>
        <extracomment>What a screen reader calls the field that holds a notice&apos;s text</extracomment>
        <translation>通知文本</translation>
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
            <numerusform>消息未发送：主机框中列出了 %n 个收件人，而一条消息一次最多发给 %1 个。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n computer</source>
        <extracomment>In &quot;Waiting for 3 computers...&quot;: the recipients of one press of Send not yet heard of.</extracomment>
        <translation>
            <numerusform>%n 台计算机</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n computers</source>
        <extracomment>In &quot;Waiting for 3 computers...&quot;: the recipients of one press of Send not yet heard of.</extracomment>
        <translation>
            <numerusform>%n 台计算机</numerusform>
        </translation>
    </message>
    <message>
        <source>Send To %1 Success</source>
        <extracomment>The notice of a message that arrived; %1 is the host as the user typed it.</extracomment>
        <translation>发送到 %1 成功</translation>
    </message>
    <message numerus="yes">
        <source>answered by %n computer</source>
        <extracomment>The second line of a broadcast&apos;s success: how many computers answered it.</extracomment>
        <translation>
            <numerusform>%n 台计算机已应答</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>answered by %n computers</source>
        <extracomment>The second line of a broadcast&apos;s success: how many computers answered it.</extracomment>
        <translation>
            <numerusform>%n 台计算机已应答</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Acknowledged by %n of the %1.</source>
        <extracomment>The first line of the notice of a message to several recipients of which some failed: %n of them acknowledged it, out of %1. The failures follow, each on its own lines.</extracomment>
        <translation>
            <numerusform>%1 中有 %n 台已确认。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ScreenReaderAnnouncer</name>
    <message numerus="yes">
        <source>%1 (and %n more)</source>
        <extracomment>Said by a screen reader: the newest of several arrivals, and how many came with it</extracomment>
        <translation>
            <numerusform>%1（另有 %n 条）</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TFmComputers</name>
    <message>
        <source>Choosing it puts %1 in Host.</source>
        <extracomment>The tip of a computer in the picker: %1 is the address that choosing it puts in Host.</extracomment>
        <translation>选择它会把 %1 填入“主机”。</translation>
    </message>
    <message>
        <source>Windows computers answer from UDP port 3702: a firewall that refuses incoming UDP hides them. Let them in with %1, or with %2.</source>
        <extracomment>The tip of the picker&apos;s root. %1 and %2 are the commands that let the answers of Windows computers in through ufw and through firewalld.</extracomment>
        <translation>Windows 计算机从 UDP 端口 3702 应答：拒绝传入 UDP 的防火墙会把它们隐藏。请用 %1 或 %2 放行。</translation>
    </message>
    <message>
        <source>Computers</source>
        <translation>计算机</translation>
    </message>
    <message>
        <source>Choose a computer of the local network</source>
        <translation>选择局域网中的一台计算机</translation>
    </message>
    <message>
        <source>電腦...</source>
        <extracomment>The picker&apos;s title, that of a list of computers (&quot;Computers...&quot;)</extracomment>
        <translation>计算机...</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>网络</translation>
    </message>
    <message>
        <source>Domains and workgroups, each with its computers</source>
        <translation>域和工作组，各含其计算机</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Asks the network again</source>
        <translation>重新询问网络</translation>
    </message>
    <message>
        <source>Ask the network again</source>
        <translation>重新询问网络</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Takes the selected computer as the host</source>
        <translation>将所选计算机作为主机</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>整個網路</source>
        <extracomment>The root of the picker&apos;s tree, above every domain and workgroup (&quot;Entire Network&quot;).</extracomment>
        <translation>整个网络</translation>
    </message>
    <message>
        <source>Computers running Quillbeacon</source>
        <extracomment>The picker&apos;s node that lists every computer where the program runs.</extracomment>
        <translation>运行 Quillbeacon 的计算机</translation>
    </message>
    <message>
        <source>%1 (this computer)</source>
        <translation>%1（本计算机）</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Sends short messages to the computers of the local network and logs those that arrive</source>
        <translation>向局域网中的计算机发送短消息，并记录收到的消息</translation>
    </message>
    <message>
        <source>&amp;Host</source>
        <extracomment>The computer that a message goes to: its name or address</extracomment>
        <translation>主机(&amp;H)</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>主机</translation>
    </message>
    <message>
        <source>The computer to send to: a name or an address; 255.255.255.255 is every computer</source>
        <translation>要发送到的计算机：名称或地址；255.255.255.255 表示所有计算机</translation>
    </message>
    <message>
        <source>Choose computer</source>
        <translation>选择计算机</translation>
    </message>
    <message>
        <source>Shows the computers of the local network</source>
        <translation>显示局域网中的计算机</translation>
    </message>
    <message>
        <source>Pick a computer on the network</source>
        <translation>在网络上选择一台计算机</translation>
    </message>
    <message>
        <source>&amp;Message</source>
        <translation>消息(&amp;M)</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>消息</translation>
    </message>
    <message>
        <source>The text to send</source>
        <translation>要发送的文本</translation>
    </message>
    <message>
        <source>Priority</source>
        <extracomment>How the receiver is told of a message: at once in a notice, or only in its log</extracomment>
        <translation>优先级</translation>
    </message>
    <message>
        <source>Immediately</source>
        <translation>立即</translation>
    </message>
    <message>
        <source>The message pops up on the receiver&apos;s screen</source>
        <translation>消息会在接收者的屏幕上弹出</translation>
    </message>
    <message>
        <source>&amp;Immediately</source>
        <extracomment>A priority: the message pops up on the receiver&apos;s screen</extracomment>
        <translation>立即(&amp;I)</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>普通</translation>
    </message>
    <message>
        <source>The message only enters the receiver&apos;s log</source>
        <translation>消息只进入接收者的日志</translation>
    </message>
    <message>
        <source>&amp;Normal</source>
        <extracomment>A priority: the message only enters the receiver&apos;s log</extracomment>
        <translation>普通(&amp;N)</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>发送</translation>
    </message>
    <message>
        <source>Sends the message to the host and tells whether it arrived</source>
        <translation>将消息发送到主机，并告知是否送达</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>发送(&amp;S)</translation>
    </message>
    <message>
        <source>Received Message Log</source>
        <extracomment>The list of the messages that arrived</extracomment>
        <translation>已收消息日志</translation>
    </message>
    <message>
        <source>Received messages</source>
        <translation>已收消息</translation>
    </message>
    <message>
        <source>One entry for each message that arrived: its sender and time</source>
        <translation>每条收到的消息一项：发送者和时间</translation>
    </message>
    <message>
        <source>Selected message</source>
        <translation>所选消息</translation>
    </message>
    <message>
        <source>The text of the message selected in the log</source>
        <translation>日志中所选消息的文本</translation>
    </message>
    <message>
        <source>啟動失敗</source>
        <extracomment>The heading of the error box when the program cannot receive (&quot;Start-up failed&quot;).</extracomment>
        <translation>启动失败</translation>
    </message>
</context>
<context>
    <name>UdpServer</name>
    <message>
        <source>Could not start the listener. %1.</source>
        <extracomment>%1 is the system&apos;s reason, in the system&apos;s words.</extracomment>
        <translation>无法启动监听。%1。</translation>
    </message>
</context>
<context>
    <name>UdpSocket</name>
    <message>
        <source>Could not bind socket. Address and port are already in use.</source>
        <translation>无法绑定套接字。地址和端口已被占用。</translation>
    </message>
    <message>
        <source>Could not bind socket. Permission denied.</source>
        <translation>无法绑定套接字。权限被拒绝。</translation>
    </message>
    <message>
        <source>Could not bind socket. %1.</source>
        <extracomment>%1 is the system&apos;s reason, in the system&apos;s words.</extracomment>
        <translation>无法绑定套接字。%1。</translation>
    </message>
    <message>
        <source>Could not create socket. %1.</source>
        <extracomment>%1 is the system&apos;s reason, in the system&apos;s words.</extracomment>
        <translation>无法创建套接字。%1。</translation>
    </message>
</context>
</TS>
