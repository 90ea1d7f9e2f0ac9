#include "SessionBusProbe.h"

#include <QDebug>
#include <QString>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <poll.h>
#include <string_view>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Where DBUS_SESSION_BUS_ADDRESS points when the bus must not be used: libdbus knows no such
// transport and fails at once, and starts no bus of its own as it would for an unset variable.
constexpr const char *NoBus = "disabled:";

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A value of an address, with its %XX escapes read.
std::optional<std::string> unescaped(std::string_view value)
{
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '%') {
            out += value[i];
            continue;
        }
        if (i + 2 >= value.size())
            return std::nullopt;
        const int high = hexDigit(value[i + 1]), low = hexDigit(value[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out += char(high * 16 + low);
        i += 2;
    }
    return out;
}

// A value for an address: bytes other than letters, digits and -_/.\\* as %XX.
std::string escaped(std::string_view value)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || std::strchr("-_/.\\*", c))
            out += c;
        else
            out.append({'%', digits[byte >> 4], digits[byte & 15]});
    }
    return out;
}

// The socket address of one "unix:" address with a path or an abstract name; nothing for every
// other kind (a directory to listen in is for servers, other transports are not spoken here).
std::optional<sockaddr_un> unixSocketAddress(std::string_view address, socklen_t &length)
{
    constexpr std::string_view transport = "unix:";
    if (!address.starts_with(transport))
        return std::nullopt;
    address.remove_prefix(transport.size());
    std::optional<std::string> path;
    bool abstract = false;
    while (!address.empty()) {
        const std::string_view pair = address.substr(0, address.find(','));
        address.remove_prefix(std::min(address.size(), pair.size() + 1));
        const std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos)
            return std::nullopt;
        const std::string_view key = pair.substr(0, equals);
        if (key == "path" || key == "abstract") {
            path = unescaped(pair.substr(equals + 1));
            abstract = key == "abstract";
        }
    }
    sockaddr_un socketAddress{};
    socketAddress.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0; // an abstract name starts with a zero byte
    if (!path || path->empty() || path->size() + offset >= sizeof socketAddress.sun_path)
        return std::nullopt;
    std::memcpy(socketAddress.sun_path + offset, path->data(), path->size());
    length =
        socklen_t(offsetof(sockaddr_un, sun_path) + offset + path->size() + (abstract ? 0 : 1));
    return socketAddress;
}

// Whether the bus on a connected socket answers the first line of the login: an AUTH with no
// mechanism, which every bus answers by listing the mechanisms it offers.
BusAnswer askForMechanisms(int fd, Deadline deadline)
{
    static constexpr char question[] = "\0AUTH\r\n";
    if (::send(fd, question, sizeof question - 1, MSG_NOSIGNAL) != ssize_t(sizeof question - 1))
        return BusAnswer::Unreachable;
    std::string answer;
    for (;;) {
        pollfd readable{fd, POLLIN, 0};
        const int ready = ::poll(&readable, 1, int(deadline.left().count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return BusAnswer::NoAnswer;
        char chunk[256];
        const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (got <= 0)
            return BusAnswer::Unreachable; // it hung up: a client fails at once as well
        answer.append(chunk, std::size_t(got));
        if (answer.find("\r\n") != std::string::npos)
            return BusAnswer::Answers;
    }
}

} // namespace

BusAnswer probeBus(const std::string &address, Deadline deadline)
{
    std::string_view rest = address;
    while (!rest.empty()) {
        const std::string_view one = rest.substr(0, rest.find(';'));
        rest.remove_prefix(std::min(rest.size(), one.size() + 1));
        if (one.empty())
            continue;
        socklen_t length = 0;
        const std::optional<sockaddr_un> socketAddress = unixSocketAddress(one, length);
        if (!socketAddress)
            return BusAnswer::Untested; // libdbus would try this one first
        Descriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
        if (fd.get() < 0)
            return BusAnswer::Untested;
        if (::connect(fd.get(), reinterpret_cast<const sockaddr *>(&*socketAddress), length) != 0) {
            // A listener whose queue of connections is full is not taking them: libdbus would
            // wait on it for good.
            if (errno == EAGAIN)
                return BusAnswer::NoAnswer;
            continue; // nothing there: libdbus goes on to the next address
        }
        return askForMechanisms(fd.get(), deadline);
    }
    return BusAnswer::Unreachable;
}

std::string sessionBusAddress()
{
    if (const char *address = std::getenv("DBUS_SESSION_BUS_ADDRESS"))
        return address;
    // libdbus's own default: the user's bus socket in the runtime directory.
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime)
        return {};
    const std::string path = std::string(runtime) + "/bus";
    struct stat status;
    if (::stat(path.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode) ||
        status.st_uid != ::getuid())
        return {};
    return "unix:path=" + escaped(path);
}

void avoidHungSessionBus(std::chrono::milliseconds bound)
{
    const std::string address = sessionBusAddress();
    if (address.empty() || probeBus(address, Deadline::in(bound)) != BusAnswer::NoAnswer)
        return;
    qWarning().noquote() << QStringLiteral("The session bus at %1 does not answer; going on "
                                           "without it.")
                                .arg(QString::fromLocal8Bit(address.c_str()));
    qputenv("DBUS_SESSION_BUS_ADDRESS", NoBus);
}
