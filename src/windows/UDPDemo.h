// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MessageNotifier.h"
#include "TrayIcon.h"
#include "model/ReceivedLog.h"
#include "model/Sender.h"
#include "platform/desktop/Dialogs.h"
#include "platform/desktop/ScreenReaderAnnouncer.h"
#include "platform/lan/AvahiConnection.h"
#include "platform/lan/NetworkProvider.h"
#include "platform/lan/ServiceAnnouncer.h"
#include "platform/net/InterfaceAddresses.h"
#include "platform/net/IpWatch.h"
#include "platform/net/UdpClient.h"
#include "platform/net/UdpServer.h"
#include "platform/text/LocaleCodec.h"

#include <QElapsedTimer>
#include <QIcon>
#include <QList>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <memory>
#include <span>
#include <vector>

class Delivery;

namespace Ui {
class TForm1;
}

// Where the main window's components listen and send. The program runs with these defaults;
// tests give loopback and ephemeral ports.
struct TForm1Settings {
    Ipv4Endpoint serverBinding{AnyIpv4Address, 7};
    Ipv4Endpoint clientBinding{AnyIpv4Address, 0};
    std::uint16_t remotePort = 7;
    std::chrono::milliseconds receiveTimeout{60000};
    IpWatch::AddressSource addressSource = firstInterfaceAddress;
    // Empty: the system's, which asks the Avahi daemon over the window's connection.
    HostLookup hostLookup;
    // The desktop's trays as they come and go; the tray icon is made when the first comes.
    std::function<std::unique_ptr<TrayPresence>()> trayPresence = systemTrayPresence;
    // Empty: the system's, DNS-SD over the window's connection, then SMB. Made once.
    std::function<NetworkProviders()> networkProviders;
    // Empty: the system's, the copies that announce themselves over the window's connection; a
    // factory that gives nothing: the picker has no node of running copies. Made once.
    std::function<std::shared_ptr<NetworkProvider>()> runningCopies;
    QString historyPath = QStringLiteral("iphist.dat");
    // The most entries the log holds; beyond it the oldest go.
    std::size_t logEntries = ReceivedLog::DefaultMaxEntries;
    // Runs once the listener is up, before the window's controls are made: they are the first to
    // use the desktop's session bus. The program asks the bus there whether it answers at all.
    // It may set the environment: no thread that reads it (the Avahi connection's) runs yet.
    std::function<void()> beforeSessionBus;
};

// A timer that carries a number of its own.
class TaggedTimer : public QTimer {
public:
    int Tag = 0;
};

// The main window: the sending controls above, the log of received messages below. It owns the
// listener, the sending socket, the address watcher, the log and the tray icon for the whole run.
class TForm1 : public TrayWindow {
    Q_OBJECT
public:
    explicit TForm1(TForm1Settings settings = {}, QWidget *parent = nullptr);
    ~TForm1() override;

    const UdpServer &udpServer() const { return IdUDPServer1; }
    const UdpClient &udpClient() const { return IdUDPClient1; }
    // The sends that wait for their acknowledgements (sender() is QObject's).
    const Sender &messageSender() const { return sender_; }
    const IpWatch &ipWatch() const { return IdIPWatch1; }
    const ReceivedLog &log() const { return log_; }
    Notices &notices() { return notices_; }
    // The attention animation: its timer (whose Tag is the next frame) and its frames.
    const TaggedTimer &animation() const { return Timer1; }
    const QList<QIcon> &frames() const { return ImageList1; }

    void WndProc(WindowMessage &message);
    // Shown for good, restored and brought forward: for a clicked notification, and for a later
    // launch of the program, which hands over to this one. Under Wayland the compositor lets it
    // come forward with the activation token that either brought.
    void showForward(const QByteArray &activationToken = {});

signals:
    // Where the start put the window: hidden in the tray, or left shown for want of one (a tray
    // that comes later may take it still, and says so again).
    void placedAtStart(bool inTray);

private slots:
    void Button1Click();
    void ListBox1Click();
    void SpeedButton1Click();

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void FormCreate();
    void FormDestroy();
    void applyInitialSplit();

    // The tray and the window's visibility (UDPDemoTray.cpp).
    void FormShow();
    void FormPaint();
    void MyIdleHandler();
    void waitForATray();
    void stopWaitingForATray();
    bool eventFilter(QObject *watched, QEvent *event) override;
    void Timer1Timer();

    void sendFinished(Delivery *delivery);
    void showWaiting();
    int priorityIndex() const;
    QString messageText() const;

    void showNotReceiving(const SystemError &error);
    void stoppedReceiving(int error);
    // The caption, the window's line, the icons and the tray's tip say that nothing is received.
    void markNotReceiving(std::uint16_t port, int failure);

    // What arrives, and the log's selection (UDPDemoReceive.cpp).
    void receiveArrived();
    void takeArrivals();
    void IdUDPServer1UDPRead(std::span<const ReceivedDatagram> datagrams);
    void selectNewestEntry();
    QString bodyText(const QByteArray &datagram);
    QString entryText(int row);
    void tellOfArrivals(int firstRow, std::span<const ReceivedDatagram> datagrams);
    void showEntry(int row, const QByteArray &activationToken);
    void showRemoved(std::uint64_t justRemoved);
    bool isOwnAddress(std::uint32_t address) const;

    const TForm1Settings settings_;
    SystemError activationError_; // the listener's, reported once the window is made
    QMetaObject::Connection idleConnection_;
    QMetaObject::Connection trayConnection_; // while the start waits for a tray to hide in
    std::unique_ptr<Ui::TForm1> ui_;
    LocaleCodec codec_;
    ReceivedLog log_;
    Notices notices_;
    MessageNotifier notifier_;       // the desktop's notifications of what arrives unseen
    ScreenReaderAnnouncer *speaker_; // a screen reader's word of each arrival
    // The one connection to the Avahi daemon, shared by the announcer, the picker and the
    // sender's lookups; closed, without waiting long, when the window goes.
    const std::shared_ptr<AvahiConnection> avahi_;
    const NetworkProviders providers_;
    const std::shared_ptr<NetworkProvider> runningCopies_;
    UdpServer IdUDPServer1;
    UdpClient IdUDPClient1;
    Sender sender_;
    std::vector<Delivery *> deliveries_; // the presses of Send not ended yet, oldest first
    IpWatch IdIPWatch1;
    std::unique_ptr<ServiceAnnouncer> announcer_; // while the server is active
    TaggedTimer Timer1;
    QList<QIcon> ImageList1;
    QString trayTip_ = QStringLiteral("Quillbeacon");
    // The user typed or picked the host since the last send: arrivals leave it alone.
    bool hostChosen_ = false;
    bool selectingArrival_ = false; // the log's selection follows an arrival, not the user

    // A burst is handled a chunk at a time, one chunk a turn of the event loop, which the receive
    // timer gives back to the window. Arrivals after a quiet moment are taken in at once, later
    // ones a frame after the last were.
    QTimer receiveTimer_;
    QElapsedTimer sinceTaken_;
};
