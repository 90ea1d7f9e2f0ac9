// SPDX-License-Identifier: GPL-3.0-or-later
#include "../GatedNetwork.h"
#include "windows/GetComputers.h"

#include <QtTest>
#include <thread>

namespace {
using Clock = std::chrono::steady_clock;

// A provider that answers at once, fails, never answers, or answers with what it had when told
// to stop.
class Scripted : public NetworkProvider {
public:
    // Each value fixes how every call to the object behaves, for domains and computers alike.
    enum Behaviour { Answers, Fails, Hangs, StopsAtDeadline };
    Scripted(Behaviour behaviour, QStringList names) : behaviour_(behaviour), names_(names) {}

    QStringList domains(Deadline deadline) override { return answer(deadline); }
    // The domain's name plays no part: the same scripted names come back whatever is asked.
    NetworkComputers computers(const QString &, Deadline deadline) override
    {
        return computersNamed(answer(deadline));
    }

private:
    QStringList answer(Deadline deadline)
    {
        switch (behaviour_) {
        case Fails:
            // The rows expect a failure to look like an empty answer, so the caller has to catch
            // this.
            throw std::runtime_error("unreachable");
        case Hangs:
            // Long enough to count as never next to Bound. The names are still returned
            // afterwards, so the rows also show that an answer this late is not used.
            std::this_thread::sleep_for(std::chrono::seconds(20));
            break;
        case StopsAtDeadline:
            // The names come only once the deadline has passed, yet the rows expect them. The
            // caller must therefore allow a little time between the deadline it hands out and
            // giving up.
            std::this_thread::sleep_until(deadline.at());
            break;
        case Answers:
            break;
        }
        return names_;
    }
    // Both members are const, so a call that is still asleep on another thread can read them
    // without a lock.
    const Behaviour behaviour_;
    const QStringList names_;
};

struct Provided {
    Scripted::Behaviour behaviour;
    QStringList names;
};

// The position in the script becomes the provider's index, the number that the expected domains
// carry.
NetworkProviders providersOf(const QList<Provided> &script)
{
    NetworkProviders providers;
    for (const Provided &p : script)
        providers.push_back(std::make_shared<Scripted>(p.behaviour, p.names));
    return providers;
}

// The bound, and what it takes to see that a call has returned.
constexpr auto Bound = EnumerationBound + std::chrono::milliseconds(300);
} // namespace

Q_DECLARE_METATYPE(QList<Provided>)
Q_DECLARE_METATYPE(std::vector<NetworkDomain>)

class NetworkListTest : public QObject {
    Q_OBJECT
private slots:
    void domainList_data();
    void domainList();
    void computerList_data();
    void computerList();
    void aProviderStuckInAnEarlierCallIsNotAskedAgain();
    void oneDomainOfSeveralProvidersAskedOfEachAtOnce();
};

void NetworkListTest::domainList_data()
{
    QTest::addColumn<QList<Provided>>("script");
    QTest::addColumn<std::vector<NetworkDomain>>("expected");
    using S = Scripted;
    QTest::newRow("no providers") << QList<Provided>{} << std::vector<NetworkDomain>{};
    // The second provider finds nothing but still counts, so "c" belongs to index 2, not 1.
    QTest::newRow("providers in order, names as given: unsorted, repeats kept")
        << QList<Provided>{{S::Answers, {"b", "a", "a"}}, {S::Answers, {}}, {S::Answers, {"c"}}}
        << std::vector<NetworkDomain>{{"b", 0}, {"a", 0}, {"a", 0}, {"c", 2}};
    // The failing provider keeps its place in the numbering too, and its "x" does not appear.
    QTest::newRow("a failing provider hides no other")
        << QList<Provided>{{S::Answers, {"a"}}, {S::Fails, {"x"}}, {S::Answers, {"c"}}}
        << std::vector<NetworkDomain>{{"a", 0}, {"c", 2}};
    QTest::newRow("a provider that never answers is given up")
        << QList<Provided>{{S::Hangs, {"x"}}, {S::Answers, {"c"}}}
        << std::vector<NetworkDomain>{{"c", 1}};
    QTest::newRow("a slow provider gives what it found by the deadline")
        << QList<Provided>{{S::StopsAtDeadline, {"late"}}, {S::Answers, {"c"}}}
        << std::vector<NetworkDomain>{{"late", 0}, {"c", 1}};
}

void NetworkListTest::domainList()
{
    QFETCH(QList<Provided>, script);
    QFETCH(std::vector<NetworkDomain>, expected);
    const auto start = Clock::now();
    const std::vector<NetworkDomain> domains = GetDomainList(providersOf(script));
    // The time is checked first, straight after the call, so the comparisons below do not count
    // towards it.
    QVERIFY(Clock::now() - start < Bound);
    // QCOMPARE leaves the test when it fails, so the loop below cannot run past the end of
    // expected.
    QCOMPARE(domains.size(), expected.size());
    for (std::size_t i = 0; i < domains.size(); ++i) {
        QCOMPARE(domains[i].name, expected[i].name);
        QCOMPARE(domains[i].provider, expected[i].provider);
    }
}

void NetworkListTest::computerList_data()
{
    // The enum travels as an int, which needs no metatype declaration, and is cast back in the
    // test.
    QTest::addColumn<int>("behaviour");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("as given") << int(Scripted::Answers) << QStringList{"pc2", "pc1", "pc1"};
    // To the caller a failure and a missing answer look the same, an empty list; neither may throw
    // or hang.
    QTest::newRow("failure") << int(Scripted::Fails) << QStringList{};
    QTest::newRow("no answer") << int(Scripted::Hangs) << QStringList{};
}

void NetworkListTest::computerList()
{
    QFETCH(int, behaviour);
    QFETCH(QStringList, expected);
    const auto provider = std::make_shared<Scripted>(Scripted::Behaviour(behaviour),
                                                     QStringList{"pc2", "pc1", "pc1"});
    const auto start = Clock::now();
    QCOMPARE(namesOf(GetComputerList(QStringLiteral("WG"), provider)), expected);
    QVERIFY(Clock::now() - start < Bound);
}

// A provider stuck in its library would otherwise gain a stuck thread with every question, and
// keep every picker waiting for the whole bound.
void NetworkListTest::aProviderStuckInAnEarlierCallIsNotAskedAgain()
{
    const auto stuck = std::make_shared<GatedNetwork>(QStringList{"late"});
    const NetworkProviders providers{
        stuck, std::make_shared<Scripted>(Scripted::Answers, QStringList{"c"})};
    // The index stays 1 while the first provider is stuck: a provider that is passed over is not
    // taken out of the numbering.
    const std::vector<NetworkDomain> others{{"c", 1}};
    QCOMPARE(GetDomainList(providers), others); // given up at the bound

    // One clock covers both questions below, so neither can wait for the stuck provider until the
    // bound.
    const auto start = Clock::now();
    QCOMPARE(GetDomainList(providers), others);
    QCOMPARE(namesOf(GetComputerList(QStringLiteral("WG"), stuck)), QStringList{});
    QVERIFY(Clock::now() - start < std::chrono::milliseconds(500));
    // Still the one call from the first question. Being stuck over domains also keeps the question
    // about computers away from it.
    QCOMPARE(stuck->calls(), 1);

    stuck->open(); // its call returns: it is asked again
    // The call ends on another thread, so its end is polled for.
    QTRY_COMPARE(stuck->returned(), 1);
    // The provider can have returned before its call is struck off as overdue. Asking again before
    // the count is 0 could pass it over once more.
    QTRY_COMPARE(stuck->overdueCalls.load(), 0);
    QCOMPARE(namesOf(GetComputerList(QStringLiteral("WG"), stuck)), QStringList{"late"});
    QCOMPARE(stuck->calls(), 2);
}

// One node for a name that several providers list: each is asked, the slow within the one bound.
void NetworkListTest::oneDomainOfSeveralProvidersAskedOfEachAtOnce()
{
    // Names are matched without regard to case and the first spelling is kept. "CORP.example"
    // joins "corp.example", provider 2 is entered once although it lists the name twice, and WG
    // keeps the order of listing, 1 before 0.
    QCOMPARE(
        domainNodes(
            {{"corp.example", 0}, {"WG", 1}, {"CORP.example", 2}, {"corp.example", 2}, {"wg", 0}}),
        (std::vector<DomainNode>{{"corp.example", {0, 2}}, {"WG", {1, 0}}}));
    const NetworkProviders providers{
        std::make_shared<Scripted>(Scripted::Answers, QStringList{"a"}),
        std::make_shared<Scripted>(Scripted::Hangs, QStringList{"never"}),
        std::make_shared<Scripted>(Scripted::StopsAtDeadline, QStringList{"b"})};
    const auto start = Clock::now();
    // The answers are joined in the order of the providers, and the one that hangs takes nothing
    // from the other two.
    QCOMPARE(namesOf(GetComputerList(QStringLiteral("corp.example"), providers)),
             (QStringList{"a", "b"}));
    // Asked one after another, the hanging provider and the one that uses its full deadline would
    // add up their waits and overrun this.
    QVERIFY(Clock::now() - start < Bound);
}

QTEST_GUILESS_MAIN(NetworkListTest)
#include "NetworkListTest.moc"
