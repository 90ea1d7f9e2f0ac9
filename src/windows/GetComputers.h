// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/desktop/Hourglass.h"
#include "platform/lan/NetworkProvider.h"

#include <QDialog>
#include <QIcon>
#include <QStringList>
#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace Ui {
class TFmComputers;
}

// However the network behaves, an enumeration gives up after this.
inline constexpr std::chrono::milliseconds EnumerationBound{3000};

// A domain or workgroup and the provider that listed it (an index into the providers).
struct NetworkDomain {
    QString name;
    std::size_t provider = 0;

    friend bool operator==(const NetworkDomain &, const NetworkDomain &) = default;
};

// The domains and workgroups of every provider: providers in order, each one's names in its
// network's order. The providers are asked at once; one that fails adds nothing, one that is
// too slow adds what it had found, one still stuck in an earlier call is not asked and adds
// nothing. Returns within EnumerationBound and raises nothing.
std::vector<NetworkDomain> GetDomainList(const NetworkProviders &providers);

// The computers of `Domain`, in its network's order, within EnumerationBound; empty when the
// domain is unknown or cannot be listed, or its provider is still stuck in an earlier call.
NetworkComputers GetComputerList(const QString &Domain,
                                 const std::shared_ptr<NetworkProvider> &provider);
// The same of several providers asked at once, one after the other in the order given.
NetworkComputers GetComputerList(const QString &Domain,
                                 const std::vector<std::shared_ptr<NetworkProvider>> &providers);

// A domain as the picker shows it: one node for each name, letter case ignored, written as its
// first provider writes it, with every provider that lists it, in order.
struct DomainNode {
    QString name;
    std::vector<std::size_t> providers;

    friend bool operator==(const DomainNode &, const DomainNode &) = default;
};
std::vector<DomainNode> domainNodes(const std::vector<NetworkDomain> &domains);

// The computer picker: the network as a tree of domains and their computers. Accepted with OK,
// it holds the chosen computers in SelectedComputers: each one's name, or the address its
// provider gave where the name would not reach it. The network is asked on threads of their own:
// meanwhile the hourglass shows, the tree, "R" and OK take no input, and the rest of the program
// goes on; Cancel, Esc and the close box still close the picker.
//
// Given `runningCopies`, a node above the network lists the computers that run this program,
// wherever they announce it, this one marked among them: selecting it shows who is there, and OK
// then chooses them all.
class TFmComputers : public QDialog {
    Q_OBJECT
public:
    explicit TFmComputers(NetworkProviders providers, QWidget *parent = nullptr,
                          std::shared_ptr<NetworkProvider> runningCopies = {});
    ~TFmComputers() override;

    // Empties the tree and asks for the domains; the tree is built when they are in.
    void RefreshTree(QTreeWidget *Tree);
    // Whether the network is being asked.
    bool asking() const { return asking_ > 0; }

    QStringList SelectedComputers; // chosen with OK, in tree order: names or addresses

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void SpeedButton1Click();
    void TreeView1Change();
    void BitBtn1Click();

private:
    void FormCreate();
    void CollectLeafNames(const QTreeWidgetItem *Node);
    void listComputers(QTreeWidgetItem *Node,
                       std::vector<std::shared_ptr<NetworkProvider>> providers);
    // Runs `work` off this thread, then `done` with its result here, unless the picker is gone.
    template <typename Work, typename Done> void ask(Work work, Done done);

    std::unique_ptr<Ui::TFmComputers> ui_;
    const NetworkProviders providers_;
    const std::shared_ptr<NetworkProvider> runningCopies_;
    // 0: the network and its domains, 1: a computer, 2: a computer that runs this program
    std::array<QIcon, 3> ImageList1;
    int asking_ = 0; // questions out
    std::optional<Hourglass> hourglass_;
    int treeBuild_ = 0; // counts the trees built: an answer for an older one is dropped
};
