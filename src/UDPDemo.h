#pragma once

#include "ReceivedLog.h"
#include "Sender.h"
#include "platform/Dialogs.h"
#include "platform/IpWatch.h"
#include "platform/LocaleText.h"
#include "platform/UdpClient.h"
#include "platform/UdpServer.h"

#include <QWidget>
#include <chrono>
#include <memory>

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
    HostLookup hostLookup = lookupHostAddress;
    QString historyPath = QStringLiteral("iphist.dat");
};

// The main window: the sending controls above, the log of received messages below. It owns the
// listener, the sending socket, the address watcher and the log for the whole run.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(TForm1Settings settings = {}, QWidget *parent = nullptr);
    ~TForm1() override;

    const UdpServer &udpServer() const { return IdUDPServer1; }
    const UdpClient &udpClient() const { return IdUDPClient1; }
    const IpWatch &ipWatch() const { return IdIPWatch1; }
    const ReceivedLog &log() const { return log_; }
    Notices &notices() { return notices_; }

    const Sender &sender() const { return sender_; }

private slots:
    void Button1Click();
    void ListBox1Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void FormDestroy();
    void applyInitialSplit();

    void sendFinished(const QString &hostText, bool acknowledged);
    int priorityIndex() const;
    QString messageText() const;

    void receiveArrived();
    void IdUDPServer1UDPRead(const ReceivedDatagram &datagram);
    void selectNewestEntry();

    const TForm1Settings settings_;
    std::unique_ptr<Ui::TForm1> ui_;
    LocaleCodec codec_;
    ReceivedLog log_;
    Notices notices_;
    UdpServer IdUDPServer1;
    UdpClient IdUDPClient1;
    Sender sender_;
    IpWatch IdIPWatch1;
};
