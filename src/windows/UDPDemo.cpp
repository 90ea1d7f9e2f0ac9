// SPDX-License-Identifier: GPL-3.0-or-later
#include "UDPDemo.h"

#include "Anchors.h"
#include "GetComputers.h"
#include "NotReceiving.h"
#include "model/Delivery.h"
#include "model/Message.h"
#include "model/MessageText.h"
#include "model/Recipients.h"
#include "platform/lan/RunningCopies.h"
#include "ui_UDPDemo.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QLineEdit>
#include <QScreen>

namespace {
constexpr int Panel1Height = 145;
constexpr int Memo2Height = 77;
constexpr int AnimationFrames = 7;
constexpr int AnimationIntervalMs = 150;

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
      log_(this, ReceivedLog::DefaultBodyBudget, settings_.logEntries), notices_(this),
      notifier_([this](int row) { return entryText(row); }, this),
      speaker_(new ScreenReaderAnnouncer(this)),
      avahi_(std::make_shared<AvahiConnection>(AvahiConnection::Start::Later)),
      providers_(settings_.networkProviders ? settings_.networkProviders()
                                            : systemNetworkProviders(avahi_)),
      runningCopies_(settings_.runningCopies ? settings_.runningCopies()
                                             : std::make_shared<RunningCopies>(avahi_)),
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
    connect(&IdUDPServer1, &UdpServer::stoppedReceiving, this, &TForm1::stoppedReceiving);
    activationError_ = IdUDPServer1.activate();
    sender_.setOwnListenerActive(IdUDPServer1.isActive());
    if (settings_.beforeSessionBus)
        settings_.beforeSessionBus();
    // Only now: the probe may set the environment, which the connection's thread reads.
    avahi_->start();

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
    connect(&notifier_, &MessageNotifier::entryChosen, this, &TForm1::showEntry);

    for (int frame = 0; frame < AnimationFrames; ++frame)
        ImageList1.append(
            IconWithTraySizes(QIcon(QStringLiteral(":/icons/frame%1.png").arg(frame))));
    Timer1.setInterval(AnimationIntervalMs);
    connect(&Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    connect(&IdIPWatch1, &IpWatch::currentIPChanged, this,
            [this] { IdUDPServer1.setOwnAddress(IdIPWatch1.currentAddress()); });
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
    if (activationError_)
        showNotReceiving(activationError_);
    else
        announcer_ = std::make_unique<ServiceAnnouncer>(avahi_, IdUDPServer1.localEndpoint());
}

// The start-up error, with its remedy; the caption and the tray icon's tip keep saying it.
void TForm1::showNotReceiving(const SystemError &error)
{
    const std::uint16_t port = settings_.serverBinding.port;
    //: The heading of the error box when the program cannot receive ("Start-up failed").
    notices_.postError(
        tr("啟動失敗") + QStringLiteral("\r\n") + error.text(),
        notReceivingRemedy(port, error.code(), QCoreApplication::applicationFilePath()));
    markNotReceiving(port, error.code());
}

// The listener stopped while the program ran: from now on it is as if it had never started.
void TForm1::stoppedReceiving(int error)
{
    sender_.setOwnListenerActive(false);
    announcer_.reset();
    const std::uint16_t port = IdUDPServer1.localEndpoint().port;
    notices_.postError(stoppedReceivingText(port, error));
    markNotReceiving(port, error);
}

void TForm1::markNotReceiving(std::uint16_t port, int failure)
{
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
    const QString hostText = ui_->ComboBox1->currentText().trimmed();
    QStringList hosts = recipientHosts(hostText);
    if (hosts.size() > MaxRecipients) {
        notices_.postNotice(tooManyRecipientsText(int(hosts.size())));
        return;
    }
    if (hosts.isEmpty())
        hosts << hostText; // nobody named: the lookup says so
    auto *delivery = new Delivery(sender_, IdUDPClient1, hostTextOf(hosts), hosts, datagram,
                                  IdIPWatch1.currentAddress(), interfaceAddresses, this);
    connect(delivery, &Delivery::awaitedChanged, this, &TForm1::showWaiting);
    connect(delivery, &Delivery::finished, this, [this, delivery] { sendFinished(delivery); });
    deliveries_.push_back(delivery);
    hostChosen_ = false; // sent: the next arrival's sender is the one to answer
    showWaiting();
    delivery->start();
}

void TForm1::sendFinished(Delivery *delivery)
{
    std::erase(deliveries_, delivery);
    delivery->deleteLater(); // it may still be on the stack
    showWaiting();
    QStringList reached;
    for (const RecipientOutcome &outcome : delivery->outcomes())
        if (outcome.failure == SendFailure::None)
            reached << outcome.host;
    notices_.postNotice(deliveryNoticeText(delivery->hostText(), delivery->outcomes(),
                                           delivery->broadcastAnswers(), settings_.receiveTimeout,
                                           settings_.remotePort),
                        [this, reached] {
                            for (const QString &host : reached)
                                if (ui_->ComboBox1->findText(host, Qt::MatchFixedString) < 0)
                                    addHostToList(*ui_->ComboBox1, host);
                        });
}

// The presses of Send not ended yet, the most recent first: each names its host, or how many of
// its recipients are still awaited.
void TForm1::showWaiting()
{
    QStringList pressed;
    for (auto it = deliveries_.rbegin(); it != deliveries_.rend(); ++it)
        pressed << ((*it)->outcomes().size() == 1 ? (*it)->hostText()
                                                  : awaitedRecipientsText((*it)->awaited()));
    const QString text = waitingText(pressed);
    ui_->WaitingLine->setText(text);
    ui_->WaitingLine->setVisible(!text.isEmpty());
}

void TForm1::SpeedButton1Click()
{
    // The picker opens at once with an hourglass and asks the network off this thread, each
    // question bounded; input to it is ignored until the answers are in. It is modal without a
    // loop of its own, so that pressing "..." returns at once, also for a screen reader that
    // pressed it, and the window goes on logging; the dialog goes when it closes.
    auto *FmComputers = new TFmComputers(providers_, this, runningCopies_);
    FmComputers->setAttribute(Qt::WA_DeleteOnClose);
    connect(FmComputers, &QDialog::accepted, this, [this, FmComputers] {
        // Every computer chosen, each a recipient of the next message.
        if (!FmComputers->SelectedComputers.isEmpty()) {
            ui_->ComboBox1->setEditText(hostTextOf(FmComputers->SelectedComputers));
            hostChosen_ = true;
        }
    });
    FmComputers->open();
}