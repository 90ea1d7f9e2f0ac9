#include "UDPDemo.h"

#include "Anchors.h"
#include "GetComputers.h"
#include "NotReceiving.h"
#include "model/Message.h"
#include "model/MessageText.h"
#include "model/PeerText.h"
#include "ui_UDPDemo.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QScreen>
#include <algorithm>

namespace {
constexpr int Panel1Height = 145;
constexpr int Memo2Height = 77;
constexpr int AnimationFrames = 7;
constexpr int AnimationIntervalMs = 150;
// Datagrams handled in one turn of the event loop: a burst never keeps the window from its input
// for long, and the log and its list take in each chunk in one step.
constexpr std::size_t ReceiveChunk = 256;
// The least time between two takings of arrivals, about a frame: a steady stream of messages wakes
// the window sixty times a second rather than once for each, and the listener's thread, which
// signals only an empty queue, has nothing to tell it in between.
constexpr qint64 ReceiveFrameMs = 16;

// The host box's list is kept sorted, letter case ignored; what the box shows stays as it is.
void addHostToList(QComboBox &hosts, const QString &host)
{
    const QString shown = hosts.currentText();
    int position = 0;
    while (position < hosts.count() &&
           hosts.itemText(position).compare(host, Qt::CaseInsensitive) <= 0)
        ++position;
    hosts.insertItem(position, host);
    hosts.setEditText(shown);
}
} // namespace

TForm1::TForm1(TForm1Settings settings, QWidget *parent)
    : TrayWindow(parent), settings_(std::move(settings)), ui_(std::make_unique<Ui::TForm1>()),
      log_(this), notices_(this), notifier_([this](int row) { return entryText(row); }, this),
      avahi_(std::make_shared<AvahiConnection>()),
      providers_(settings_.networkProviders ? settings_.networkProviders()
                                            : systemNetworkProviders(avahi_)),
      IdUDPServer1(settings_.serverBinding, this), IdUDPClient1(settings_.clientBinding, this),
      sender_(IdUDPClient1, settings_.remotePort, settings_.receiveTimeout,
              settings_.hostLookup ? settings_.hostLookup : systemHostLookup(avahi_),
              interfaceAddresses, this),
      IdIPWatch1(settings_.addressSource, settings_.historyPath, this)
{
    // Only closing this window ends the program: a notice or an error box closed while it is
    // hidden would otherwise be the last visible window, and Qt would quit with it.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // The listener comes first, so that acknowledgements never wait for the window or the desktop.
    connect(&IdUDPServer1, &UdpServer::datagramsArrived, this, &TForm1::receiveArrived);
    activationError_ = IdUDPServer1.activate();
    sender_.setOwnListenerActive(IdUDPServer1.isActive());
    if (settings_.beforeSessionBus)
        settings_.beforeSessionBus();

    Q_INIT_RESOURCE(UDPDemo); // the frames live in a static library, which drops them otherwise
    ui_->setupUi(this);
    anchorToRightEdge(ui_->Panel1, width()); // the host box and the message field stretch
    // Focus goes to the host box's own edit field, which a definition cannot name.
    ui_->ComboBox1->lineEdit()->setAccessibleName(ui_->ComboBox1->accessibleName());
    // Return in the host box goes on to the message, the next thing to write.
    connect(ui_->ComboBox1->lineEdit(), &QLineEdit::returnPressed, ui_->Memo1,
            [this] { ui_->Memo1->setFocus(Qt::TabFocusReason); });
    // What the user types or picks is the destination until they send; emptied, it is not.
    connect(ui_->ComboBox1->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString &text) { hostChosen_ = !text.isEmpty(); });
    connect(ui_->ComboBox1, &QComboBox::activated, this, [this] { hostChosen_ = true; });
    ui_->ListBox1->setModel(&log_);
    // The selection model comes with the model, so the window definition cannot name it: this
    // is how the arrow keys, and each new arrival, select an entry.
    connect(ui_->ListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TForm1::ListBox1Click);

    // The viewer looks like a tool tip; a definition cannot refer to the palette's own roles.
    QPalette viewer = ui_->Memo2->palette();
    viewer.setColor(QPalette::Base, viewer.color(QPalette::ToolTipBase));
    viewer.setColor(QPalette::Text, viewer.color(QPalette::ToolTipText));
    ui_->Memo2->setPalette(viewer);
    applyInitialSplit();
    move(screen()->availableGeometry().center() - rect().center());

    receiveTimer_.setSingleShot(true);
    connect(&receiveTimer_, &QTimer::timeout, this, &TForm1::takeArrivals);
    connect(&sender_, &Sender::finished, this, &TForm1::sendFinished);
    connect(&sender_, &Sender::unfinishedChanged, this, &TForm1::showWaiting);
    connect(&notifier_, &MessageNotifier::entryChosen, this, &TForm1::showEntry);

    for (int frame = 0; frame < AnimationFrames; ++frame)
        ImageList1.append(
            IconWithTraySizes(QIcon(QStringLiteral(":/icons/frame%1.png").arg(frame))));
    Timer1.setInterval(AnimationIntervalMs);
    connect(&Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    connect(&IdIPWatch1, &IpWatch::currentIPChanged, this, [this](const QString &address) {
        IdUDPServer1.setOwnAddress(parseDottedAddress(address).value_or(0));
    });
    IdUDPServer1.setBroadcastAddresses(IdIPWatch1.broadcastAddresses());
    connect(&IdIPWatch1, &IpWatch::broadcastAddressesChanged, this,
            [this](const std::vector<std::uint32_t> &addresses) {
                IdUDPServer1.setBroadcastAddresses(addresses);
            });
    FormCreate();
}

TForm1::~TForm1()
{
    stopWaitingForATray();
    FormDestroy();
    // The announcement goes with the connection, which is waited for briefly if at all.
    announcer_.reset();
    avahi_->close();
}

void TForm1::applyInitialSplit()
{
    // Splitter positions are not part of a window definition.
    layout()->activate();
    ui_->Splitter1->setSizes({Panel1Height, ui_->Splitter1->height() - Panel1Height});
    ui_->GroupBox1->layout()->activate();
    ui_->Splitter2->setSizes({ui_->Splitter2->height() - Memo2Height, Memo2Height});
}

void TForm1::FormCreate()
{
    QApplication::setWindowIcon(ImageList1[Timer1.Tag]);
    AddTrayIcon(this, QApplication::windowIcon(), trayTip_, settings_.trayPresence());
    // The loop is about to wait: everything queued has run.
    idleConnection_ =
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                &TForm1::MyIdleHandler);
    ui_->ComboBox1->setEditText(IdIPWatch1.LocalIP());
    addHostToList(*ui_->ComboBox1, QStringLiteral("255.255.255.255"));
    if (!activationError_.isEmpty())
        showNotReceiving(activationError_);
    else
        announcer_ = std::make_unique<ServiceAnnouncer>(avahi_, IdUDPServer1.localEndpoint());
}

// The start-up error, with its remedy; the caption and the tray icon's tip keep saying it.
void TForm1::showNotReceiving(const QString &error)
{
    const std::uint16_t port = settings_.serverBinding.port;
    const int failure = IdUDPServer1.activationFailure();
    notices_.postError(QStringLiteral("啟動失敗\r\n") + error,
                       notReceivingRemedy(port, failure, QCoreApplication::applicationFilePath()));
    setWindowTitle(notReceivingCaption(windowTitle()));
    ui_->NotReceivingLine->setText(notReceivingLine(port, failure));
    ui_->NotReceivingLine->show();
    // Every frame is marked, so that the animation says it too.
    for (QIcon &frame : ImageList1)
        frame = notReceivingIcon(frame);
    QApplication::setWindowIcon(ImageList1[Timer1.Tag]);
    trayTip_ = notReceivingTip(trayTip_, port, failure);
    ModifyTrayIcon(this, QApplication::windowIcon(), trayTip_);
}

void TForm1::FormDestroy()
{
    log_.FreeLogEntries();
    DeleteTrayIcon(this, QApplication::windowIcon());
}

void TForm1::FormShow()
{
    Timer1.stop();
}

void TForm1::FormPaint()
{
    Timer1.stop();
}

void TForm1::showEvent(QShowEvent *event)
{
    TrayWindow::showEvent(event);
    // Spontaneous show events come from the window system, e.g. when a minimised window is
    // restored; only showing the window counts, and a restored window repaints anyway.
    if (!event->spontaneous())
        FormShow();
}

void TForm1::paintEvent(QPaintEvent *event)
{
    TrayWindow::paintEvent(event);
    // The window's background is repainted when the whole window is: exposed, resized or redrawn
    // as a whole. A control that redraws itself (the host box given an arrival's sender, a
    // blinking caret) has Qt paint the window only under that control.
    if (event->region().boundingRect() == rect())
        FormPaint();
}

bool TForm1::event(QEvent *event)
{
    if (auto message = WindowMessageFor(event, this)) {
        WndProc(*message);
        if (event->type() != QEvent::WindowStateChange)
            return true;
    }
    return TrayWindow::event(event);
}

void TForm1::WndProc(WindowMessage &message)
{
    // Without a tray, hiding the window would lose it: then it minimises as usual.
    const bool minimise =
        message.message == SystemCommandMessage && message.wParam == MinimizeCommand;
    // Hidden, the window keeps its minimised state until a click on the tray icon shows it in its
    // normal state: leaving that state earlier would map it again on X, and it would flash.
    const bool wasVisible = isVisible();
    if (!minimise || IsTrayIconShown(this))
        HandleTrayMessage(message, this);
    if (message.lParam == LeftButtonDown)
        Tag = -1;
    if (!wasVisible && isVisible())
        notices_.takeFocus();
}

void TForm1::MyIdleHandler()
{
    // Its one job is done at the first idle moment once the desktop has told of its trays: later
    // ones find the window hidden until a click shows it, and the click sets Tag.
    if (!IsTrayPresenceKnown(this))
        return;
    disconnect(idleConnection_);
    if (Tag != 0)
        return;
    if (IsTrayIconShown(this))
        hide();
    else
        waitForATray();
}

// At a login the panel may come after the program: its tray takes the window as if it had been
// there at the start, unless the user has begun to use the window meanwhile.
void TForm1::waitForATray()
{
    trayConnection_ = OnTrayPresenceChanged(this, this, [this] {
        if (Tag == 0 && IsTrayIconShown(this)) {
            stopWaitingForATray();
            hide();
        }
    });
    QCoreApplication::instance()->installEventFilter(this);
}

void TForm1::stopWaitingForATray()
{
    disconnect(trayConnection_);
    QCoreApplication::instance()->removeEventFilter(this);
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    // A key or a click in the window: the user has it in use, and a tray that comes later
    // leaves it where it is.
    const QEvent::Type type = event->type();
    if ((type == QEvent::KeyPress || type == QEvent::MouseButtonPress) && watched->isWidgetType() &&
        static_cast<QWidget *>(watched)->window() == this) {
        Tag = -1;
        stopWaitingForATray();
    }
    return TrayWindow::eventFilter(watched, event);
}

void TForm1::Timer1Timer()
{
    QApplication::setWindowIcon(ImageList1[Timer1.Tag]);
    ModifyTrayIcon(this, QApplication::windowIcon(), trayTip_);
    if (++Timer1.Tag > ImageList1.size() - 1)
        Timer1.Tag = 0;
}

void TForm1::closeEvent(QCloseEvent *event)
{
    event->accept();
    QApplication::quit();
}

int TForm1::priorityIndex() const
{
    return ui_->RadioGroup1Item1->isChecked() ? 1 : 0;
}

// The message field's text with the user's lines separated by CR LF.
QString TForm1::messageText() const
{
    QString text = ui_->Memo1->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
    text.replace(QChar::LineSeparator, QLatin1String("\r\n"));
    return text;
}

void TForm1::Button1Click()
{
    // Sent as the locale's bytes, or not at all: a character replaced on the way would be
    // delivered as something else and reported as a success.
    const LocaleCodec::Encoded body = codec_.toBytes(messageText());
    if (!body.unsendable.isEmpty()) {
        notices_.postNotice(unsendableText(body.unsendable, codec_.charsetName()));
        return;
    }
    const QByteArray datagram = buildDatagram(priorityIndex(), body.bytes);
    if (std::size_t(datagram.size()) > MaxDatagramSize) {
        notices_.postNotice(messageTooLongText(datagram.size() - 1));
        return;
    }
    sender_.send(ui_->ComboBox1->currentText(), datagram, IdIPWatch1.CurrentIP());
    hostChosen_ = false; // sent: the next arrival's sender is the one to answer
}

void TForm1::sendFinished(const QString &hostText, bool acknowledged, SendFailure failure)
{
    if (!acknowledged) {
        notices_.postNotice(
            sendFailedText(hostText, failure, settings_.receiveTimeout, settings_.remotePort));
        return;
    }
    notices_.postNotice(QStringLiteral("Send To ") + hostText + QStringLiteral(" Success"),
                        [this, hostText] {
                            if (ui_->ComboBox1->findText(hostText, Qt::MatchFixedString) < 0)
                                addHostToList(*ui_->ComboBox1, hostText);
                        });
}

void TForm1::showWaiting()
{
    const QString text = waitingText(sender_.unfinishedHosts());
    ui_->WaitingLine->setText(text);
    ui_->WaitingLine->setVisible(!text.isEmpty());
}

void TForm1::receiveArrived()
{
    if (receiveTimer_.isActive())
        return; // taken in when it runs
    const qint64 since = sinceTaken_.isValid() ? sinceTaken_.elapsed() : ReceiveFrameMs;
    if (since < ReceiveFrameMs)
        receiveTimer_.start(int(ReceiveFrameMs - since));
    else
        takeArrivals();
}

void TForm1::takeArrivals()
{
    sinceTaken_.start();
    // What waits stays in the listener's queue, where it counts against the listener's bound.
    const std::vector<ReceivedDatagram> chunk = IdUDPServer1.takeArrived(ReceiveChunk);
    IdUDPServer1UDPRead(chunk);
    // A full chunk may have left more behind, of which the listener will not signal again: a
    // backlog is worked off without waiting for frames.
    if (chunk.size() == ReceiveChunk)
        receiveTimer_.start(0);
}

// The datagrams of one chunk, in order of arrival; their acknowledgements have already gone out
// from the listener's thread.
void TForm1::IdUDPServer1UDPRead(std::span<const ReceivedDatagram> datagrams)
{
    if (datagrams.empty())
        return;
    // A hidden window keeps its activation on some platforms.
    const bool looking = isVisible() && isActiveWindow();
    if (looking)
        Timer1.stop();
    else if (!Timer1.isActive())
        Timer1.start(); // a running animation goes on where it is
    const int firstRow = log_.rowCount();
    std::vector<LogEntry> entries;
    entries.reserve(datagrams.size());
    for (const ReceivedDatagram &datagram : datagrams)
        entries.push_back({datagram.bytes, datagram.peer.address, datagram.arrivalMsecs});
    log_.append(std::move(entries));
    for (const ReceivedDatagram &datagram : datagrams)
        sender_.ownListenerLogged(datagram.bytes, datagram.peer);
    // Every arrival selects its own entry; within a chunk only the last selection could be seen,
    // so it is made once.
    selectNewestEntry();
    if (!looking)
        tellOfArrivals(firstRow, datagrams);
    for (const ReceivedDatagram &datagram : datagrams)
        if (isImmediate(datagram.bytes))
            notices_.postPeerNotice(immediateNoticeText(
                dottedAddress(datagram.peer.address), datagram.peer.port,
                dateTimeText(QDateTime::currentDateTime()), bodyText(datagram.bytes)));
}

// Whatever a received body becomes on the screen is read here, one way.
QString TForm1::bodyText(const QByteArray &datagram)
{
    return peerText(codec_, datagram);
}

// An entry's text, or what says that the log no longer keeps it.
QString TForm1::entryText(int row)
{
    return log_.bodyDropped(row) ? droppedBodyText() : bodyText(log_.entry(row).datagram);
}

void TForm1::selectNewestEntry()
{
    const QModelIndex newest = log_.index(log_.rowCount() - 1);
    selectingArrival_ = true;
    ui_->ListBox1->setCurrentIndex(newest); // runs ListBox1Click
    selectingArrival_ = false;
    ui_->ListBox1->scrollTo(newest);
}

void TForm1::ListBox1Click()
{
    const QModelIndex selected = ui_->ListBox1->currentIndex();
    if (!selected.isValid())
        return;
    ui_->Memo2->setPlainText(viewerText(bodyLines(entryText(selected.row()))));
    if (!selectingArrival_)
        hostChosen_ = false; // the user chose this entry, and so its sender
    // An arrival leaves alone what the user chose, and nobody means to write to themselves.
    if (!hostChosen_ && !isOwnAddress(log_.entry(selected.row()).sender))
        ui_->ComboBox1->setEditText(hostFromCaption(log_.caption(selected.row())));
}

bool TForm1::isOwnAddress(std::uint32_t address) const
{
    if (parseDottedAddress(IdIPWatch1.CurrentIP()) == address)
        return true;
    const std::vector<std::uint32_t> own = interfaceAddresses().own;
    return std::find(own.begin(), own.end(), address) != own.end();
}

// Beside the tray's animation: the desktop's notification, and the window's urgency hint for a
// taskbar or dock where there is no tray.
// The datagrams of a chunk arrived unseen, the first of them at `firstRow` of the log.
void TForm1::tellOfArrivals(int firstRow, std::span<const ReceivedDatagram> datagrams)
{
    int row = firstRow;
    for (const ReceivedDatagram &datagram : datagrams)
        notifier_.arrived(row++, datagram.peer.address, isImmediate(datagram.bytes));
    if (isVisible())
        QApplication::alert(this);
}

void TForm1::changeEvent(QEvent *event)
{
    TrayWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        notifier_.seen();
}

// The notification was clicked: the window comes forward with its message selected.
void TForm1::showEntry(int row)
{
    if (!log_.index(row).isValid())
        return;
    showForward();
    ui_->ListBox1->setCurrentIndex(log_.index(row)); // runs ListBox1Click
    ui_->ListBox1->scrollTo(log_.index(row));
}

void TForm1::showForward()
{
    Tag = -1; // shown for good, as a click on the tray icon does
    stopWaitingForATray();
    const bool wasVisible = isVisible();
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    if (!wasVisible)
        notices_.takeFocus();
}

void TForm1::SpeedButton1Click()
{
    // The picker opens at once with an hourglass and asks the network off this thread, each
    // question bounded; input to it is ignored until the answers are in. It is modal without a
    // loop of its own, so that pressing "..." returns at once, also for a screen reader that
    // pressed it, and the window goes on logging; the dialog goes when it closes.
    auto *FmComputers = new TFmComputers(providers_, this);
    FmComputers->setAttribute(Qt::WA_DeleteOnClose);
    connect(FmComputers, &QDialog::accepted, this, [this, FmComputers] {
        if (!FmComputers->SelectedComputers.isEmpty()) {
            ui_->ComboBox1->setEditText(FmComputers->SelectedComputers.front());
            hostChosen_ = true;
        }
    });
    FmComputers->open();
}
