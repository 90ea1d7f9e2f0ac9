// The real main window (TForm1 with the program's own settings) driven by line commands on
// stdin, so that the benchmark can look inside it:
//
//   count              -> "count N": entries in the received-message log
//   log PATH           -> writes each logged datagram as a 4-byte little-endian length and its
//                         bytes, then "logged N"
//   notice             -> "notice open" or "notice none", and how many wait behind it
//   send HOST N        -> presses Send N times, one after the other, each to HOST with a Normal
//                         message; times Send pressed to the notice, closes it, and prints one
//                         JSON line
//   quit
//
// SIGTERM and SIGINT end it the way they end the program.

#include "UDPDemo.h"
#include "platform/TerminationSignals.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSocketNotifier>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

class Driver : public QObject {
public:
    explicit Driver(TForm1 &form) : form_(form), input_(STDIN_FILENO, QSocketNotifier::Read)
    {
        connect(&input_, &QSocketNotifier::activated, this, &Driver::readInput);
        connect(&form_.notices(), &Notices::noticeShown, this, &Driver::noticeShown);
        guard_.setSingleShot(true);
        guard_.setInterval(5000);
        connect(&guard_, &QTimer::timeout, this, [this] { finishSeries(QStringLiteral("stalled")); });
    }

private:
    using Clock = std::chrono::steady_clock;

    void reply(const QByteArray &line)
    {
        std::fwrite(line.constData(), 1, std::size_t(line.size()), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }

    void readInput()
    {
        char chunk[4096];
        const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (got <= 0) {
            input_.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        pending_.append(chunk, got);
        qsizetype end;
        while ((end = pending_.indexOf('\n')) >= 0) {
            const QByteArray line = pending_.left(end).trimmed();
            pending_.remove(0, end + 1);
            command(line.split(' '));
        }
    }

    void command(const QList<QByteArray> &words)
    {
        const QByteArray &verb = words.value(0);
        if (verb == "count") {
            reply("count " + QByteArray::number(form_.log().rowCount()));
        } else if (verb == "log" && words.size() == 2) {
            writeLog(QString::fromLocal8Bit(words[1]));
        } else if (verb == "notice") {
            reply(QByteArray(form_.notices().shown() ? "notice open" : "notice none") +
                  " waiting " + QByteArray::number(form_.notices().waitingCount()));
        } else if (verb == "send" && words.size() == 3 && !seriesLeft_) {
            host_ = QString::fromLatin1(words[1]);
            seriesLeft_ = words[2].toInt();
            times_.clear();
            failed_ = 0;
            pressSend();
        } else if (verb == "quit") {
            QCoreApplication::quit();
        } else {
            reply("error " + words.join(' '));
        }
    }

    void writeLog(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            reply("error cannot write " + path.toLocal8Bit());
            return;
        }
        const ReceivedLog &log = form_.log();
        QByteArray out;
        for (int row = 0; row < log.rowCount(); ++row) {
            const QByteArray &datagram = log.entry(row).datagram;
            const auto length = quint32(datagram.size());
            for (int shift = 0; shift < 32; shift += 8)
                out.append(char((length >> shift) & 0xff));
            out.append(datagram);
            if (out.size() > (1 << 20)) {
                file.write(out);
                out.clear();
            }
        }
        file.write(out);
        reply("logged " + QByteArray::number(log.rowCount()));
    }

    template <typename T> T *child(const char *name) const
    {
        return form_.findChild<T *>(QLatin1String(name));
    }

    void pressSend()
    {
        child<QComboBox>("ComboBox1")->setEditText(host_);
        child<QPlainTextEdit>("Memo1")->setPlainText(
            QStringLiteral("bench send %1").arg(seriesLeft_));
        child<QRadioButton>("RadioGroup1Item1")->setChecked(true); // Normal: no notice there
        guard_.start();
        pressedAt_ = Clock::now();
        child<QPushButton>("Button1")->click();
    }

    void noticeShown(QMessageBox *box)
    {
        if (!seriesLeft_)
            return;
        const auto shownAt = Clock::now();
        guard_.stop();
        if (box->text() == QStringLiteral("Send To ") + host_ + QStringLiteral(" Success"))
            times_.push_back(
                std::chrono::duration<double, std::micro>(shownAt - pressedAt_).count());
        else
            ++failed_;
        // Closed from the event loop, as a user would, and only then the next press.
        QTimer::singleShot(0, this, [this, box] {
            box->done(QMessageBox::Ok);
            if (--seriesLeft_ > 0)
                pressSend();
            else
                finishSeries({});
        });
    }

    void finishSeries(const QString &error)
    {
        guard_.stop();
        seriesLeft_ = 0;
        QByteArray line = "{\"ok\": " + QByteArray::number(qsizetype(times_.size())) +
                          ", \"failed\": " + QByteArray::number(failed_) + ", \"error\": \"" +
                          error.toLatin1() + "\", \"us\": [";
        for (std::size_t i = 0; i < times_.size(); ++i)
            line += (i ? ", " : "") + QByteArray::number(times_[i], 'f', 1);
        reply(line + "]}");
    }

    TForm1 &form_;
    QSocketNotifier input_;
    QByteArray pending_;
    QTimer guard_;
    QString host_;
    int seriesLeft_ = 0;
    int failed_ = 0;
    std::vector<double> times_;
    Clock::time_point pressedAt_;
};

} // namespace

int main(int argc, char *argv[])
{
    const int terminationDescriptor = TerminationSignals::block(); // before any thread starts
    QApplication application(argc, argv);
    TForm1 form;
    TerminationSignals termination(terminationDescriptor);
    QObject::connect(&termination, &TerminationSignals::received, &form, &QWidget::close);
    form.show();
    Driver driver(form);
    std::printf("ready\n");
    std::fflush(stdout);
    return QApplication::exec();
}
