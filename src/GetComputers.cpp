/*
 * Shows the network's domains in a tree, adds a domain's computers once it is selected, and
 * gathers the names chosen with OK. Both kinds of query go through listAtOnce, which runs them on
 * detached threads and bounds the wait. Each domain node carries the index of the provider that
 * listed it, so the same provider is asked for its computers. The calling thread blocks during a
 * query, and the worker threads never touch the widgets.
 */
#include "GetComputers.h"

#include "platform/Hourglass.h"
#include "ui_GetComputers.h"

#include <QApplication>
#include <functional>
#include <future>
#include <optional>
#include <thread>

namespace {
using Clock = std::chrono::steady_clock;
using Listing = std::function<QStringList(NetworkDeadline)>;

// Providers are told to stop a little before the bound, so that what they found by then can
// still be collected.
constexpr std::chrono::milliseconds CollectTime{200};

// Depth in the tree: 0 is the root, 1 a domain, 2 a computer.
constexpr int DomainLevel = 1;
constexpr int ProviderRole = Qt::UserRole;

// Runs each listing on a thread of its own and waits for them, never longer than
// EnumerationBound: a listing still running then is left to end unobserved and gives nothing,
// as does one that fails.
std::vector<QStringList> listAtOnce(std::vector<Listing> listings)
{
    // One moment shared by all, so the waits do not add up: with a bound of 3000 ms, each listing
    // is told to stop at 2800 and the last is given up at 3000.
    const NetworkDeadline giveUp = Clock::now() + EnumerationBound;
    // An empty entry marks a listing that got no thread, which keeps positions equal to those in
    // `listings`.
    std::vector<std::optional<std::future<QStringList>>> pending;
    for (Listing &listing : listings) {
        // The task owns its listing, since it may outlive this call. It also stores an exception
        // in the future instead of letting it end the process, and unlike one from std::async,
        // this future does not block when destroyed.
        std::packaged_task<QStringList()> task(
            [listing = std::move(listing), stop = giveUp - CollectTime] { return listing(stop); });
        std::future<QStringList> result = task.get_future();
        try {
            std::thread(std::move(task)).detach();
            pending.emplace_back(std::move(result));
        } catch (const std::system_error &) {
            pending.emplace_back(); // no thread to be had
        }
    }
    std::vector<QStringList> lists;
    for (auto &result : pending) {
        QStringList names;
        // Past the deadline this returns at once, yet still reports a finished listing as ready,
        // so a slow one does not cost the later ones their results.
        if (result && result->wait_until(giveUp) == std::future_status::ready) {
            try {
                names = result->get();
            } catch (...) {
            }
        }
        // Added even when empty: GetDomainList takes the position in the result as the provider's
        // index.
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
    std::vector<Listing> listings;
    // Each listing holds its own copy of the provider pointer, so a thread still running after the
    // deadline keeps its provider alive.
    for (const auto &provider : providers)
        listings.push_back([provider](NetworkDeadline stop) { return provider->domains(stop); });
    const std::vector<QStringList> lists = listAtOnce(std::move(listings));

    std::vector<NetworkDomain> domains;
    for (std::size_t provider = 0; provider < lists.size(); ++provider)
        for (const QString &name : lists[provider])
            domains.push_back({name, provider});
    return domains;
}

QStringList GetComputerList(const QString &Domain, const std::shared_ptr<NetworkProvider> &provider)
{
    if (!provider)
        return {};
    return listAtOnce({[provider, Domain](NetworkDeadline stop) {
               return provider->computers(Domain, stop);
           }})
        .front();
}

TFmComputers::TFmComputers(NetworkProviders providers, QWidget *parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TFmComputers>()), providers_(std::move(providers))
{
    ui_->setupUi(this);
    FormCreate();
}

// Defined here, where Ui::TFmComputers is a complete type, as unique_ptr needs in order to delete
// it.
TFmComputers::~TFmComputers() = default;

void TFmComputers::FormCreate()
{
    Q_INIT_RESOURCE(GetComputers); // the images live in a static library
    ImageList1 = {QIcon(QStringLiteral(":/GetComputers/network.png")),
                  QIcon(QStringLiteral(":/GetComputers/computer.png"))};
    // Comes after the icons are loaded, as the nodes take them. Constructing the dialog therefore
    // waits for the first listing.
    RefreshTree(ui_->TreeView1);
}

void TFmComputers::RefreshTree(QTreeWidget *Tree)
{
    Tree->clear();
    const Hourglass hourglass;
    const std::vector<NetworkDomain> domains = GetDomainList(providers_);

    auto *root = new QTreeWidgetItem(Tree, {QStringLiteral("整個網路")});
    root->setIcon(0, ImageList1[0]);
    for (const NetworkDomain &domain : domains) {
        auto *node = new QTreeWidgetItem(root, {domain.name});
        node->setIcon(0, ImageList1[0]);
        node->setData(0, ProviderRole, qulonglong(domain.provider));
    }
    root->setExpanded(true);
}

void TFmComputers::SpeedButton1Click()
{
    RefreshTree(ui_->TreeView1);
    TreeView1Change(); // the selection went with the old tree
}

void TFmComputers::TreeView1Change()
{
    // value(0) gives a null pointer when nothing is selected.
    QTreeWidgetItem *Node = ui_->TreeView1->selectedItems().value(0);
    ui_->BitBtn1->setEnabled(Node && level(Node) != 0);
    // A domain that already has children is not asked again until the tree is refreshed; one that
    // gave no computers is asked at each selection.
    if (!Node || level(Node) != DomainLevel || Node->childCount() > 0)
        return;

    QStringList computers;
    {
        const Hourglass hourglass;
        const auto provider = Node->data(0, ProviderRole).toULongLong();
        computers = GetComputerList(Node->text(0), providers_.at(provider));
    }
    for (const QString &name : computers)
        (new QTreeWidgetItem(Node, {name}))->setIcon(0, ImageList1[1]);
    Node->setExpanded(true);
}

void TFmComputers::BitBtn1Click()
{
    SelectedComputers.clear();
    if (const QTreeWidgetItem *Node = ui_->TreeView1->selectedItems().value(0))
        CollectLeafNames(Node);
    accept();
}

// Walks depth first, which gives tree order. A computer yields its own name and a filled domain
// all its computers; a domain without children counts as a leaf and yields the domain's name.
void TFmComputers::CollectLeafNames(const QTreeWidgetItem *Node)
{
    if (Node->childCount() == 0) {
        SelectedComputers << Node->text(0);
        return;
    }
    for (int i = 0; i < Node->childCount(); ++i)
        CollectLeafNames(Node->child(i));
}
