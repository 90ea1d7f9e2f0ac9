#pragma once

#include "platform/NetworkProvider.h"

#include <QDialog>
#include <QIcon>
#include <QStringList>
#include <array>
#include <chrono>
#include <memory>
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
// too slow adds what it had found. Returns within EnumerationBound and raises nothing.
std::vector<NetworkDomain> GetDomainList(const NetworkProviders &providers);

// The computers of `Domain`, in its network's order, within EnumerationBound; empty when the
// domain is unknown or cannot be listed.
QStringList GetComputerList(const QString &Domain,
                            const std::shared_ptr<NetworkProvider> &provider);

// The computer picker: the network as a tree of domains and their computers. Accepted with OK,
// it holds the chosen names in SelectedComputers.
class TFmComputers : public QDialog {
    Q_OBJECT
public:
    explicit TFmComputers(NetworkProviders providers, QWidget *parent = nullptr);
    ~TFmComputers() override;

    void RefreshTree(QTreeWidget *Tree);

    QStringList SelectedComputers; // chosen with OK, in tree order

private slots:
    void SpeedButton1Click();
    void TreeView1Change();
    void BitBtn1Click();

private:
    void FormCreate();
    void CollectLeafNames(const QTreeWidgetItem *Node);

    std::unique_ptr<Ui::TFmComputers> ui_;
    const NetworkProviders providers_;
    std::array<QIcon, 2> ImageList1; // 0: the network and its domains, 1: a computer
};
