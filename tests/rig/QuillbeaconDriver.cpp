// SPDX-License-Identifier: GPL-3.0-or-later
// The real main window driven by line commands, for the system tests that must look inside a
// copy: what it logged, which notices it showed, what came back to its sending socket.
//
//   quillbeacon_driver [--timeout MS] [--leave-notices]
//     MS: the sender's receive time-out; --leave-notices: notices are reported but left open,
//     so that they queue up as they do when nobody is at the screen
//
// Commands, one a line on stdin:
//   send P HOST HEX   priority P (0 or 1), host box HOST ("-": as it is; "hex:H": the UTF-8
//                     text in H, for one with blanks), message field the UTF-8 text in HEX
//                     ("-": empty); presses Send                   -> {"reply": "send"}
//   log [FIRST COUNT] -> {"reply": "log", "entries": [{"sender": "a.b.c.d", "hex": ...}, ...]}
//                     every entry, or COUNT of them from row FIRST on; an entry whose bytes
//                     the log dropped has "dropped": true and no bytes
//   stats             -> {"reply": "stats", "entries": N, "bytes": B, "kept_bytes": K,
//                         "dropped": D, "waiting": W}
//                     log entries, their datagrams' bytes in all (counted, and as the log
//                     counts them), entries whose bytes were dropped, notices waiting
//   select ROW        clicks that entry of the log list             -> {"reply": "host", ...}
//   host              the host box's text               -> {"reply": "host", "text": ...}
//   window            the caption, the tray icon's tip, whether the window is shown and active,
//                     and the selected entry of the log (-1: none)
//                                 -> {"reply": "window", "caption": ..., "tip": ...,
//                                     "shown": bool, "active": bool, "selected": ROW}
//   viewer            what the message viewer shows    -> {"reply": "viewer", "text": ...}
//                     (the selected entry's text, each line ended by LF)
//   busy MS           blocks the main thread for MS milliseconds, as a slow call would
//                                                                   -> {"reply": "busy"}
//   picker            presses "..." beside the host box             -> {"reply": "picker"}
//   refresh           presses "R" in the picker                     -> {"reply": "refresh"}
//   choose HEX        clicks the picker's node named by the UTF-8 text in HEX
//                                                                   -> {"reply": "choose"}
//   cancel            presses Cancel in the picker                  -> {"reply": "cancel"}
//   ok                presses OK in the picker                      -> {"reply": "ok"}
//   ping              answered by the window's thread at its next turn -> {"reply": "pong",
//                     "entries": N}
//   record            from now on notes the main thread's CPU time whenever the log grows
//   recorded          stops that -> {"reply": "recorded", "costs_us": [...], "together": T}
//                     the main thread's CPU time from one growth of the log to the next, for
//                     each entry; T: growths that added more than one entry
//   quit
// SIGTERM and SIGINT end it as they end the program, and a session bus that does not answer is
// left alone as the program leaves it.
// Events, as they happen:
//   {"event": "ready", "address": ...}   the window is shown and knows this machine's address
//   {"event": "notice", "text": ...}     a notice appeared; the driver closes it at once
//                                        (unless --leave-notices)
//   {"event": "echo", "from": ..., "port": N, "hex": ...}   a datagram on the sending socket
//   {"event": "tree", "nodes": [[level, text], ...], "images": [NAME, ...], "tips": [TIP, ...]}
//                                        after picker, refresh or choose: the picker's tree once
//                                        the hourglass is gone; each node's image by the name of
//                                        its file in resources/GetComputers ("network", ...)
// Every line of output is one JSON object.

#include "NamespaceGuard.h"
#include "platform/Logging.h"
#include "platform/bus/SessionBusProbe.h"
#include "platform/desktop/TerminationSignals.h"
#include "platform/text/Translations.h"
#include "windows/GetComputers.h"
#include "windows/UDPDemo.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSocketNotifier>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <unistd.h>
#include <vector>

namespace {

void emitLine(const QJsonObject &object)
{
    const QByteArray line = QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
    std::fwrite(line.constData(), 1, std::size_t(line.size()), stdout);
    std::fflush(stdout);
}

QString hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

qint64 threadCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Which of the picker's images a node shows, by what it looks like.
QString imageName(const QIcon &icon)
{
    const QImage shown = icon.pixmap(16).toImage().convertToFormat(QImage::Format_ARGB32);
    for (const char *name : {"network", "computer", "beacon"}) {
        const QImage image(QStringLiteral(":/GetComputers/%1.png").arg(QLatin1String(name)));
        if (image.convertToFormat(QImage::Format_ARGB32) == shown)
            return QLatin1String(name);
    }
    return QStringLiteral("unknown");
}

class Driver : public QObject {
public:
    Driver(TForm1 &form, bool leaveNotices)
        : form_(form), leaveNotices_(leaveNotices), input_(STDIN_FILENO, QSocketNotifier::Read)
    {
        connect(&input_, &QSocketNotifier::activated, this, &Driver::readInput);
        // Queued: the box is still being shown when the signal comes.
        connect(&form_.notices(), &Notices::noticeShown, this, &Driver::noticeShown,
                Qt::QueuedConnection);
        // A start-up error is shown while the window is made, before the driver listens.
        if (QPointer<QMessageBox> shown = form_.notices().shown())
            QMetaObject::invokeMethod(
                this, [this, shown] { noticeShown(shown); }, Qt::QueuedConnection);
        connect(&form_.udpClient(), &UdpClient::datagramReceived, this,
                [](const QByteArray &bytes, Ipv4Endpoint peer, bool) {
                    emitLine({{"event", "echo"},
                              {"from", dottedAddress(peer.address)},
                              {"port", peer.port},
                              {"hex", hex(bytes)}});
                });
        // The listener ignores this machine's own address only once the watcher knows it.
        connect(&form_.ipWatch(), &IpWatch::currentIPChanged, this, &Driver::announceReady);
        if (!form_.ipWatch().CurrentIP().isEmpty())
            announceReady(form_.ipWatch().CurrentIP());
        treeWatch_.setInterval(10);
        connect(&treeWatch_, &QTimer::timeout, this, &Driver::reportTree);
        connect(&form_.log(), &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex &, int first, int last) {
                    if (recording_)
                        growths_.push_back({threadCpuNs(), last - first + 1});
                });
    }

private:
    template <typename T> T &child(const char *name) const
    {
        T *found = form_.findChild<T *>(QLatin1String(name));
        if (!found)
            qFatal("the window has no %s", name);
        return *found;
    }

    void announceReady(const QString &address)
    {
        if (ready_ || address.isEmpty())
            return;
        ready_ = true;
        emitLine({{"event", "ready"}, {"address", address}});
    }

    void noticeShown(QMessageBox *box)
    {
        if (!box)
            return;
        emitLine({{"event", "notice"}, {"text", box->text()}});
        if (!leaveNotices_)
            box->button(QMessageBox::Ok)->click();
    }

    void readInput()
    {
        char chunk[65536];
        const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (got <= 0) {
            QApplication::quit();
            return;
        }
        pending_.append(chunk, qsizetype(got));
        for (qsizetype end; (end = pending_.indexOf('\n')) >= 0;) {
            const QByteArray line = pending_.left(end).trimmed();
            pending_.remove(0, end + 1);
            if (!line.isEmpty())
                run(QString::fromUtf8(line).split(QLatin1Char(' '), Qt::SkipEmptyParts));
        }
    }

    void run(const QStringList &words)
    {
        const QString command = words.value(0);
        if (command == QLatin1String("send") && words.size() == 4)
            send(words[1], words[2], words[3]);
        else if (command == QLatin1String("log") && words.size() == 1)
            replyLog(0, form_.log().rowCount());
        else if (command == QLatin1String("log") && words.size() == 3)
            replyLog(words[1].toInt(), words[2].toInt());
        else if (command == QLatin1String("stats"))
            replyStats();
        else if (command == QLatin1String("select") && words.size() == 2)
            select(words[1].toInt());
        else if (command == QLatin1String("host"))
            replyHost();
        else if (command == QLatin1String("window"))
            replyWindow();
        else if (command == QLatin1String("viewer"))
            emitLine({{"reply", "viewer"}, {"text", child<QPlainTextEdit>("Memo2").toPlainText()}});
        else if (command == QLatin1String("busy") && words.size() == 2)
            busy(words[1].toULong());
        else if (command == QLatin1String("picker") && !picker())
            pressAndReport("picker", child<QToolButton>("SpeedButton1"));
        else if (command == QLatin1String("refresh") && picker())
            pressAndReport("refresh", *picker()->findChild<QToolButton *>("SpeedButton1"));
        else if (command == QLatin1String("choose") && words.size() == 2 && picker())
            choose(QString::fromUtf8(QByteArray::fromHex(words[1].toLatin1())));
        else if (command == QLatin1String("cancel") && picker())
            pressAndReport("cancel", *picker()->findChild<QPushButton *>("BitBtn2"));
        else if (command == QLatin1String("ok") && picker())
            pressAndReport("ok", *picker()->findChild<QPushButton *>("BitBtn1"));
        else if (command == QLatin1String("ping"))
            emitLine({{"reply", "pong"}, {"entries", form_.log().rowCount()}});
        else if (command == QLatin1String("record"))
            startRecording();
        else if (command == QLatin1String("recorded"))
            replyRecorded();
        else if (command == QLatin1String("quit"))
            QApplication::quit();
        else
            emitLine({{"reply", "error"}, {"line", words.join(QLatin1Char(' '))}});
    }

    void send(const QString &priority, const QString &host, const QString &message)
    {
        const QByteArray text =
            message == QLatin1String("-") ? QByteArray() : QByteArray::fromHex(message.toLatin1());
        child<QRadioButton>(priority == QLatin1String("0") ? "RadioGroup1Item0"
                                                           : "RadioGroup1Item1")
            .setChecked(true);
        if (host.startsWith(QLatin1String("hex:")))
            child<QComboBox>("ComboBox1")
                .setEditText(QString::fromUtf8(QByteArray::fromHex(host.sliced(4).toLatin1())));
        else if (host != QLatin1String("-"))
            child<QComboBox>("ComboBox1").setEditText(host);
        child<QPlainTextEdit>("Memo1").setPlainText(QString::fromUtf8(text));
        QTest::mouseClick(&child<QPushButton>("Button1"), Qt::LeftButton);
        emitLine({{"reply", "send"}});
    }

    void replyLog(int first, int count)
    {
        QJsonArray entries;
        const ReceivedLog &log = form_.log();
        const int end = std::min(log.rowCount(), first + std::max(count, 0));
        for (int row = std::max(first, 0); row < end; ++row) {
            QJsonObject entry{{"sender", dottedAddress(log.entry(row).sender)},
                              {"hex", hex(log.entry(row).datagram)}};
            if (log.bodyDropped(row))
                entry.insert("dropped", true);
            entries.append(entry);
        }
        emitLine({{"reply", "log"}, {"entries", entries}});
    }

    // What the line above the log says, empty while it is hidden.
    QString removedLine() const
    {
        const auto *line = form_.findChild<QLabel *>(QStringLiteral("RemovedLine"));
        return line && !line->isHidden() ? line->text() : QString();
    }

    void replyStats()
    {
        const ReceivedLog &log = form_.log();
        qint64 bytes = 0;
        int dropped = 0;
        for (int row = 0; row < log.rowCount(); ++row) {
            bytes += log.entry(row).datagram.size();
            dropped += log.bodyDropped(row) ? 1 : 0;
        }
        emitLine({{"reply", "stats"},
                  {"entries", log.rowCount()},
                  {"bytes", bytes},
                  {"kept_bytes", qint64(log.keptBytes())},
                  {"dropped", dropped},
                  {"removed", qint64(log.removedCount())},
                  {"removed_line", removedLine()},
                  {"waiting", form_.notices().waitingCount()}});
    }

    void startRecording()
    {
        growths_.clear();
        recording_ = true;
    }

    void replyRecorded()
    {
        recording_ = false;
        QJsonArray costs;
        int together = 0;
        for (std::size_t i = 0; i + 1 < growths_.size(); ++i) {
            const Growth &growth = growths_[i];
            together += growth.entries > 1;
            const double each =
                double(growths_[i + 1].cpuNs - growth.cpuNs) / 1000.0 / double(growth.entries);
            for (int entry = 0; entry < growth.entries; ++entry)
                costs.append(each);
        }
        emitLine({{"reply", "recorded"}, {"costs_us", costs}, {"together", together}});
    }

    void select(int row)
    {
        auto &list = child<QAbstractItemView>("ListBox1");
        const QModelIndex index = list.model()->index(row, 0);
        list.scrollTo(index);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(index).center());
        replyHost();
    }

    // Nothing runs meanwhile: no datagram is taken from the listener, no event is handled.
    static void busy(unsigned long milliseconds)
    {
        QThread::msleep(milliseconds);
        emitLine({{"reply", "busy"}});
    }

    TFmComputers *picker() const { return form_.findChild<TFmComputers *>(); }

    // The picker's tree comes once it shows no hourglass: at once where the press waits for the
    // network, later where it does not.
    void pressAndReport(const char *reply, QAbstractButton &button)
    {
        QTest::mouseClick(&button, Qt::LeftButton);
        emitLine({{"reply", reply}});
        treeWatch_.start();
    }

    void choose(const QString &text)
    {
        QTreeWidget &tree = *picker()->findChild<QTreeWidget *>("TreeView1");
        const QList<QTreeWidgetItem *> found =
            tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        if (found.isEmpty()) {
            emitLine({{"reply", "error"}, {"line", text}});
            return;
        }
        tree.scrollToItem(found.front());
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {},
                          tree.visualItemRect(found.front()).center());
        emitLine({{"reply", "choose"}});
        treeWatch_.start();
    }

    void reportTree()
    {
        if (QApplication::overrideCursor())
            return;
        treeWatch_.stop();
        QJsonArray nodes;
        QJsonArray images;
        QJsonArray tips;
        if (TFmComputers *shown = picker()) {
            const std::function<void(QTreeWidgetItem *, int)> walk = [&](QTreeWidgetItem *item,
                                                                         int level) {
                nodes.append(QJsonArray{level, item->text(0)});
                images.append(imageName(item->icon(0)));
                tips.append(item->toolTip(0));
                for (int i = 0; i < item->childCount(); ++i)
                    walk(item->child(i), level + 1);
            };
            QTreeWidget &tree = *shown->findChild<QTreeWidget *>("TreeView1");
            for (int i = 0; i < tree.topLevelItemCount(); ++i)
                walk(tree.topLevelItem(i), 0);
        }
        emitLine({{"event", "tree"}, {"nodes", nodes}, {"images", images}, {"tips", tips}});
    }

    void replyHost()
    {
        emitLine({{"reply", "host"}, {"text", child<QComboBox>("ComboBox1").currentText()}});
    }

    void replyWindow()
    {
        // The tip is the icon's, or the one it will have once a tray comes.
        emitLine({{"reply", "window"},
                  {"caption", form_.windowTitle()},
                  {"tip", TrayIconTip(&form_)},
                  {"shown", form_.isVisible()},
                  {"active", form_.isActiveWindow()},
                  {"selected", child<QAbstractItemView>("ListBox1").currentIndex().row()}});
    }

    TForm1 &form_;
    const bool leaveNotices_;
    QSocketNotifier input_;
    QTimer treeWatch_;
    QByteArray pending_;
    bool ready_ = false;

    struct Growth {
        qint64 cpuNs;
        int entries;
    };
    bool recording_ = false;
    std::vector<Growth> growths_;
};

} // namespace

int main(int argc, char *argv[])
{
    // The real window listens on port 7 and sends.
    exitUnlessInTestNamespace("quillbeacon_driver");
    qInstallMessageHandler(writeLogMessage);                       // as the program does
    const int terminationDescriptor = TerminationSignals::block(); // as the program does
    QApplication application(argc, argv);
    installTranslations(); // as the program does
    TForm1Settings settings;
    settings.beforeSessionBus = [] {
        avoidHungSessionBus(std::chrono::milliseconds(100));
    };
    const QStringList arguments = QApplication::arguments();
    if (const qsizetype at = arguments.indexOf(QLatin1String("--timeout"));
        at >= 0 && at + 1 < arguments.size())
        settings.receiveTimeout = std::chrono::milliseconds(arguments[at + 1].toInt());

    TForm1 form(std::move(settings));
    TerminationSignals termination(terminationDescriptor);
    QObject::connect(&termination, &TerminationSignals::received, &form, &QWidget::close);
    form.show();
    Driver driver(form, arguments.contains(QLatin1String("--leave-notices")));
    return QApplication::exec();
}
