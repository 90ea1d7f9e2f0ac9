// SPDX-License-Identifier: GPL-3.0-or-later
#include "GetComputers.h"

#include "Anchors.h"
#include "model/PeerText.h"
#include "model/Recipients.h"
#include "platform/BackgroundCall.h"
#include "platform/Logging.h"
#include "ui_GetComputers.h"

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>
#include <functional>
#include <future>
#include <optional>
#include <thread>

namespace {
// Providers are told to stop a little before the bound, so that what they found by then can
// still be collected.
constexpr std::chrono::milliseconds CollectTime{200};

constexpr int DomainLevel = 1;
constexpr int ProviderRole = Qt::UserRole;
constexpr int NameRole = Qt::UserRole + 1;
// What choosing a computer puts in the host box, where its name would not reach it.
constexpr int HostRole = Qt::UserRole + 2;
// Set on the node of the running copies, which lists its computers as a domain does.
constexpr int CopiesRole = Qt::UserRole + 3;

bool isCopiesNode(const QTreeWidgetItem *node)
{
    return node->data(0, CopiesRole).toBool();
}

// A name from the network, shown as the window shows a peer's text: what would reorder or hide
// the names around it is a mark. The name itself is kept for asking and choosing.
QTreeWidgetItem *nameNode(QTreeWidgetItem *parent, const QString &name)
{
    auto *node = new QTreeWidgetItem(parent, {withLayoutControlsShown(name)});
    node->setData(0, NameRole, name);
    return node;
}

// The name a node stands for: the network's own, or the root's text.
QString nameOf(const QTreeWidgetItem *node)
{
    const QVariant name = node->data(0, NameRole);
    return name.isValid() ? name.toString() : node->text(0);
}

template <typename List> struct ProviderCall {
    std::shared_ptr<NetworkProvider> provider;
    std::function<List(Deadline)> listing;
    QString question; // what the diagnostics say it asks
};

// Where a call stands, for the provider's count of overdue calls: the caller gives up on a
// running call at most once, and a call that returns after that takes itself off the count.
enum class CallState { Running, Returned, GivenUp };

// Runs each call on a thread of its own and waits for them, never longer than EnumerationBound:
// a call still running then is left to end unobserved and gives nothing, as does one that fails.
// A provider with a call still overdue from before is not asked: it would only be stuck again.
template <typename List> std::vector<List> listAtOnce(std::vector<ProviderCall<List>> calls)
{
    const Deadline giveUp = Deadline::in(EnumerationBound);
    struct Pending {
        std::future<List> result;
        std::shared_ptr<std::atomic<CallState>> state;
        std::shared_ptr<NetworkProvider> provider;
        std::shared_ptr<std::atomic<qint64>> tookMs;
        QString question;
    };
    std::vector<std::optional<Pending>> pending;
    for (ProviderCall<List> &call : calls) {
        if (call.provider->overdueCalls > 0) {
            qCDebug(lcLan) << call.provider->name() << "not asked for" << call.question
                           << "while a call before is still running";
            pending.emplace_back();
            continue;
        }
        auto state = std::make_shared<std::atomic<CallState>>(CallState::Running);
        auto took = std::make_shared<std::atomic<qint64>>(-1);
        std::packaged_task<List()> task([listing = std::move(call.listing),
                                         provider = call.provider, state, took,
                                         stop = giveUp.earlier(CollectTime)] {
            const struct Returned {
                NetworkProvider &provider;
                std::atomic<CallState> &state;
                ~Returned()
                {
                    if (state.exchange(CallState::Returned) == CallState::GivenUp)
                        --provider.overdueCalls;
                }
            } returned{*provider, *state};
            const auto started = Deadline::Clock::now();
            List names = listing(stop);
            took->store(millisecondsSince(started));
            return names;
        });
        std::future<List> result = task.get_future();
        try {
            std::thread(std::move(task)).detach();
            pending.push_back(Pending{std::move(result), std::move(state), call.provider,
                                      std::move(took), call.question});
        } catch (const std::system_error &) {
            qCDebug(lcLan) << "No thread to ask" << call.provider->name() << "for" << call.question;
            pending.emplace_back(); // no thread to be had
        }
    }
    std::vector<List> lists;
    for (auto &call : pending) {
        List names;
        if (call && call->result.wait_until(giveUp.at()) == std::future_status::ready) {
            try {
                names = call->result.get();
                qCDebug(lcLan) << call->provider->name() << "answered" << names.size() << "for"
                               << call->question << "in" << call->tookMs->load() << "ms";
            } catch (...) {
                qCDebug(lcLan) << call->provider->name() << "failed to answer for"
                               << call->question;
            }
        } else if (call) {
            qCDebug(lcLan) << call->provider->name() << "gave no answer for" << call->question
                           << "within" << EnumerationBound.count() << "ms";
            auto running = CallState::Running;
            if (call->state->compare_exchange_strong(running, CallState::GivenUp))
                ++call->provider->overdueCalls;
        }
        lists.push_back(std::move(names));
    }
    return lists;
}

int level(const QTreeWidgetItem *node)
{
    int depth = 0;
    for (; node->parent(); node = node->parent())
        ++depth;
    return depth;
}

} // namespace

std::vector<NetworkDomain> GetDomainList(const NetworkProviders &providers)
{
    std::vector<ProviderCall<QStringList>> calls;
    for (const auto &provider : providers)
        calls.push_back({provider, [provider](Deadline stop) { return provider->domains(stop); },
                         QStringLiteral("its domains")});
    const std::vector<QStringList> lists = listAtOnce(std::move(calls));

    std::vector<NetworkDomain> domains;
    for (std::size_t provider = 0; provider < lists.size(); ++provider)
        for (const QString &name : lists[provider])
            domains.push_back({name, provider});
    return domains;
}

NetworkComputers GetComputerList(const QString &Domain,
                                 const std::vector<std::shared_ptr<NetworkProvider>> &providers)
{
    std::vector<ProviderCall<NetworkComputers>> calls;
    for (const auto &provider : providers)
        if (provider)
            calls.push_back(
                {provider,
                 [provider, Domain](Deadline stop) { return provider->computers(Domain, stop); },
                 QStringLiteral("the computers of %1").arg(withLayoutControlsShown(Domain))});
    NetworkComputers computers;
    for (const NetworkComputers &listed : listAtOnce(std::move(calls)))
        computers += listed;
    return computers;
}

std::vector<DomainNode> domainNodes(const std::vector<NetworkDomain> &domains)
{
    std::vector<DomainNode> nodes;
    for (const NetworkDomain &domain : domains) {
        auto node = std::find_if(nodes.begin(), nodes.end(), [&](const DomainNode &known) {
            return known.name.compare(domain.name, Qt::CaseInsensitive) == 0;
        });
        if (node == nodes.end())
            nodes.push_back({domain.name, {domain.provider}});
        else if (std::find(node->providers.begin(), node->providers.end(), domain.provider) ==
                 node->providers.end())
            node->providers.push_back(domain.provider);
    }
    return nodes;
}

NetworkComputers GetComputerList(const QString &Domain,
                                 const std::shared_ptr<NetworkProvider> &provider)
{
    if (!provider)
        return {};
    return listAtOnce<NetworkComputers>(
               {{provider,
                 [provider, Domain](Deadline stop) { return provider->computers(Domain, stop); },
                 QStringLiteral("the computers of %1").arg(withLayoutControlsShown(Domain))}})
        .front();
}

TFmComputers::TFmComputers(NetworkProviders providers, QWidget *parent,
                           std::shared_ptr<NetworkProvider> runningCopies)
    : QDialog(parent), ui_(std::make_unique<Ui::TFmComputers>()), providers_(std::move(providers)),
      runningCopies_(std::move(runningCopies))
{
    ui_->setupUi(this);
    anchorToRightEdge(ui_->Panel1, width()); // the buttons fit their texts, mirrored where RTL
    FormCreate();
}

TFmComputers::~TFmComputers() = default;

void TFmComputers::FormCreate()
{
    Q_INIT_RESOURCE(GetComputers); // the images live in a static library
    // Each image also as drawn for device pixel ratio 2, whatever the screen is at start: Qt
    // looks for it only when the program starts on such a screen.
    const auto image = [](const QString &name) {
        QIcon icon(QStringLiteral(":/GetComputers/%1.png").arg(name));
        icon.addFile(QStringLiteral(":/GetComputers/%1@2x.png").arg(name));
        return icon;
    };
    ImageList1 = {image(QStringLiteral("network")), image(QStringLiteral("computer")),
                  image(QStringLiteral("beacon"))};
    for (QObject *control : std::initializer_list<QObject *>{
             ui_->TreeView1, ui_->TreeView1->viewport(), ui_->SpeedButton1, ui_->BitBtn1})
        control->installEventFilter(this);
    RefreshTree(ui_->TreeView1);
}

template <typename Work, typename Done> void TFmComputers::ask(Work work, Done done)
{
    using Result = std::invoke_result_t<Work &>;
    if (asking_++ == 0)
        hourglass_.emplace();
    auto answered = [this, done = std::move(done)](Result result) mutable {
        done(std::move(result));
        if (--asking_ == 0)
            hourglass_.reset();
    };
    if (!runInBackground(this, std::move(work), answered))
        answered(Result{}); // no thread to be had: nothing can be asked
}

bool TFmComputers::eventFilter(QObject *watched, QEvent *event)
{
    if (asking()) {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // Esc still cancels.
            return static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFmComputers::RefreshTree(QTreeWidget *Tree)
{
    Tree->clear();
    const int build = ++treeBuild_;
    ask([providers = providers_] { return GetDomainList(providers); },
        [this, Tree, build](const std::vector<NetworkDomain> &domains) {
            if (build != treeBuild_)
                return;
            if (runningCopies_) {
                //: The picker's node that lists every computer where the program runs.
                auto *copies = new QTreeWidgetItem(Tree, {tr("Computers running Quillbeacon")});
                copies->setIcon(0, ImageList1[2]);
                copies->setData(0, CopiesRole, true);
            }
            //: The root of the picker's tree, above every domain and workgroup ("Entire
            //: Network").
            auto *root = new QTreeWidgetItem(Tree, {tr("整個網路")});
            root->setIcon(0, ImageList1[0]);
            // A firewall that refuses incoming UDP hides every Windows computer, silently.
            //: The tip of the picker's root. %1 and %2 are the commands that let the answers
            //: of Windows computers in through ufw and through firewalld.
            root->setToolTip(0, tr("Windows computers answer from UDP port 3702: a firewall that "
                                   "refuses incoming UDP hides them. Let them in with %1, or "
                                   "with %2.")
                                    .arg(QStringLiteral("sudo ufw allow proto udp from any port "
                                                        "3702"),
                                         QStringLiteral("sudo firewall-cmd --permanent "
                                                        "--add-service=quillbeacon && sudo "
                                                        "firewall-cmd --reload")));
            for (const DomainNode &domain : domainNodes(domains)) {
                QTreeWidgetItem *node = nameNode(root, domain.name);
                node->setIcon(0, ImageList1[0]);
                QVariantList providers;
                for (const std::size_t provider : domain.providers)
                    providers << qulonglong(provider);
                node->setData(0, ProviderRole, providers);
            }
            root->setExpanded(true);
        });
}

void TFmComputers::SpeedButton1Click()
{
    RefreshTree(ui_->TreeView1);
    TreeView1Change(); // the selection went with the old tree
}

void TFmComputers::TreeView1Change()
{
    QTreeWidgetItem *Node = ui_->TreeView1->selectedItems().value(0);
    ui_->BitBtn1->setEnabled(Node && (level(Node) != 0 || isCopiesNode(Node)));
    if (!Node || Node->childCount() > 0)
        return;
    if (isCopiesNode(Node)) {
        listComputers(Node, {runningCopies_});
    } else if (level(Node) == DomainLevel && !isCopiesNode(Node->parent())) {
        std::vector<std::shared_ptr<NetworkProvider>> listing;
        for (const QVariant &provider : Node->data(0, ProviderRole).toList())
            listing.push_back(providers_.at(provider.toULongLong()));
        listComputers(Node, std::move(listing));
    }
}

void TFmComputers::listComputers(QTreeWidgetItem *Node,
                                 std::vector<std::shared_ptr<NetworkProvider>> providers)
{
    ask([domain = nameOf(Node),
         providers = std::move(providers)] { return GetComputerList(domain, providers); },
        [this, Node, build = treeBuild_](const NetworkComputers &computers) {
            if (build != treeBuild_)
                return; // the node went with its tree
            for (const NetworkComputer &computer : computers) {
                QTreeWidgetItem *item = nameNode(Node, computer.name);
                if (computer.thisComputer)
                    //: A computer in the picker that is the one the picker runs on.
                    item->setText(0, tr("%1 (this computer)").arg(item->text(0)));
                item->setIcon(0, ImageList1[computer.runsQuillbeacon ? 2 : 1]);
                if (!computer.host.isEmpty()) {
                    item->setData(0, HostRole, computer.host);
                    // The name stands for this address: the user sees which computer it is.
                    //: The tip of a computer in the picker: %1 is the address that choosing
                    //: it puts in Host.
                    const QString goes = tr("Choosing it puts %1 in Host.").arg(computer.host);
                    item->setToolTip(0, goes);
                    item->setData(0, Qt::AccessibleDescriptionRole, goes);
                }
            }
            Node->setExpanded(true);
        });
}

void TFmComputers::BitBtn1Click()
{
    SelectedComputers.clear();
    if (const QTreeWidgetItem *Node = ui_->TreeView1->selectedItems().value(0))
        CollectLeafNames(Node);
    accept();
}

void TFmComputers::CollectLeafNames(const QTreeWidgetItem *Node)
{
    if (isCopiesNode(Node) && Node->childCount() == 0)
        return; // nobody runs it: there is no one to choose
    if (Node->childCount() == 0) {
        const QString host = Node->data(0, HostRole).toString();
        const QString chosen = host.isEmpty() ? nameOf(Node) : host;
        // A name from the network that the host box would read as several hosts, or as another
        // one, cannot be written to from there: choosing it must not choose them.
        if (isOneRecipient(chosen))
            SelectedComputers << chosen;
        return;
    }
    for (int i = 0; i < Node->childCount(); ++i)
        CollectLeafNames(Node->child(i));
}
