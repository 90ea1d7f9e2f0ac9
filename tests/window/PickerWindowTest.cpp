// SPDX-License-Identifier: GPL-3.0-or-later
#include "../GatedNetwork.h"
#include "LoopbackSettings.h"
#include "windows/GetComputers.h"
#include "windows/UDPDemo.h"

#include <QtTest>
#include <QtWidgets>
#include <mutex>

namespace {

// A network of the test's own. Each call takes the next of its answers; the last one repeats.
class FakeNetwork : public NetworkProvider {
public:
    // The outer list holds successive answers and the inner one the names in a single answer:
    // {{"pc1"}, {"pc9"}} gives pc1 to the first question and pc9 to each later one.
    FakeNetwork(QList<QStringList> domainAnswers, QMap<QString, QList<QStringList>> computerAnswers)
        : domainAnswers_(std::move(domainAnswers)), computerAnswers_(std::move(computerAnswers))
    {}

    QStringList domains(Deadline) override
    {
        // Held for the whole call, since the test's thread may read asked() or cursors() while a
        // question is out.
        const std::lock_guard lock(mutex_);
        noteCursor();
        return next(domainAnswers_);
    }
    NetworkComputers computers(const QString &domain, Deadline) override
    {
        const std::lock_guard lock(mutex_);
        noteCursor();
        asked_ << domain;
        // operator[] is needed because next() removes answers from the stored list; a domain
        // without an entry gets an empty one and so has no computers.
        NetworkComputers computers = computersNamed(next(computerAnswers_[domain]));
        // The host is filled in as the question is answered, so setHosts() affects only computers
        // listed after it. A name it does not mention gets a null string.
        for (NetworkComputer &computer : computers)
            computer.host = hosts_.value(computer.name);
        return computers;
    }

    // Computers reached by an address rather than their names, as WS-Discovery lists them.
    void setHosts(QMap<QString, QString> hosts)
    {
        const std::lock_guard lock(mutex_);
        hosts_ = std::move(hosts);
    }

    // The domains whose computers were asked for, in order.
    QStringList asked() const
    {
        const std::lock_guard lock(mutex_);
        return asked_;
    }
    // The cursor shown while each question was out.
    QList<Qt::CursorShape> cursors() const
    {
        const std::lock_guard lock(mutex_);
        return cursors_;
    }

private:
    static QStringList next(QList<QStringList> &answers)
    {
        // takeFirst() runs only while two or more answers are left, so the last is never used up.
        // value(0) on an empty list gives an empty answer instead of failing.
        return answers.size() > 1 ? answers.takeFirst() : answers.value(0);
    }
    // The window's thread waits for this one meanwhile.
    void noteCursor()
    {
        // The callers hold mutex_, which is not recursive, so this must not lock it again. No
        // override cursor is recorded as the arrow.
        const QCursor *cursor = QApplication::overrideCursor();
        cursors_ << (cursor ? cursor->shape() : Qt::ArrowCursor);
    }

    // Mutable because the const readers lock it too.
    mutable std::mutex mutex_;
    QList<QStringList> domainAnswers_;
    QMap<QString, QList<QStringList>> computerAnswers_;
    QMap<QString, QString> hosts_;
    QStringList asked_;
    QList<Qt::CursorShape> cursors_;
};

// The running copies as the test has them, counting the times they were asked for.
class CopiesNetwork : public NetworkProvider {
public:
    explicit CopiesNetwork(NetworkComputers copies) : copies_(std::move(copies)) {}
    QStringList domains(Deadline) override { return {}; }
    NetworkComputers computers(const QString &, Deadline) override
    {
        ++calls;
        return copies_;
    }
    std::atomic<int> calls{0};

private:
    const NetworkComputers copies_;
};

// Two domains: WG with two computers, and EMPTY, whose computers are found only on the
// second try.
std::shared_ptr<FakeNetwork> officeNetwork()
{
    // There is one answer for the domains, so a refresh gives the same two. "later" would appear
    // only if WG were asked a second time, which makes a needless question visible in the tree.
    return std::make_shared<FakeNetwork>(
        QList<QStringList>{{"WG", "EMPTY"}},
        QMap<QString, QList<QStringList>>{{"WG", {{"pc1", "pc2"}, {"later"}}},
                                          {"EMPTY", {{}, {"late"}}}});
}

template <typename T> T *child(QWidget &window, const char *name)
{
    return window.findChild<T *>(QLatin1String(name));
}

QTreeWidget &tree(TFmComputers &picker)
{
    return *child<QTreeWidget>(picker, "TreeView1");
}

QTreeWidgetItem *root(TFmComputers &picker)
{
    return tree(picker).topLevelItem(0);
}

// The node at `path` below the root ("WG", "pc2"), or nullptr.
QTreeWidgetItem *node(TFmComputers &picker, const QStringList &path)
{
    // Goes down one level for each text and takes the first child that matches. A missing step
    // sets `at` to null, which the loop condition and the remaining steps carry through; an empty
    // path gives the root.
    QTreeWidgetItem *at = root(picker);
    for (const QString &text : path) {
        QTreeWidgetItem *found = nullptr;
        for (int i = 0; at && i < at->childCount() && !found; ++i)
            if (at->child(i)->text(0) == text)
                found = at->child(i);
        at = found;
    }
    return at;
}

QStringList childTexts(const QTreeWidgetItem *item)
{
    // A null item gives an empty list, so a node that is not there fails the comparison without a
    // crash. The texts are those shown, which can differ from the network's names.
    QStringList texts;
    for (int i = 0; item && i < item->childCount(); ++i)
        texts << item->child(i)->text(0);
    return texts;
}

// Shows the picker and waits until its domains are in.
void open(TFmComputers &picker)
{
    // show() starts the question before it returns, so the wait cannot end early on a picker that
    // has not asked yet.
    picker.show();
    QTRY_VERIFY(!picker.asking());
}

// Clicks a node as the user does, and waits for what it asks of the network; it must be in view.
void clickNode(TFmComputers &picker, QTreeWidgetItem *item)
{
    QVERIFY(item);
    QTreeWidget &view = tree(picker);
    const QRect rect = view.visualItemRect(item);
    // The rectangle is invalid for an item under a collapsed parent, where a click would land on
    // something else.
    QVERIFY(rect.isValid());
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, rect.center());
    // When the click asks nothing, asking() is already false and this passes at once.
    QTRY_VERIFY(!picker.asking());
}

void clickPath(TFmComputers &picker, const QStringList &path)
{
    // {"WG", "pc2"} clicks WG, waits for its computers, then clicks pc2. Each node is looked up
    // just before its click because the deeper ones come with the answer to the one above.
    for (qsizetype depth = 1; depth <= path.size(); ++depth)
        clickNode(picker, node(picker, path.first(depth)));
}

bool okEnabled(TFmComputers &picker)
{
    return child<QPushButton>(picker, "BitBtn1")->isEnabled();
}

QImage imageOf(const QTreeWidgetItem *item)
{
    return item->icon(0).pixmap(16, 16).toImage();
}

} // namespace

class PickerWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void dialogDefinition_data();
    void dialogDefinition();
    void treeLevels();
    void oneNodePerDomainNameForEveryProvider();
    void resultingChoice_data();
    void resultingChoice();
    void leavingWithoutOkKeepsTheHostBox_data();
    void leavingWithoutOkKeepsTheHostBox();
    void okFollowsTheSelection();
    void computersAreFetchedOnceUnlessNoneWereFound();
    void refreshRebuildsWithoutComputers();
    void hourglassWhileTheNetworkIsAsked();
    void noInputWhileTheNetworkIsAskedButCancelWorks_data();
    void noInputWhileTheNetworkIsAskedButCancelWorks();
    void anAnswerAfterThePickerIsGoneIsDropped();
    void noNetworkLeavesTheRootAlone();
    void namesThatWouldReorderTheTreeAreShownAsMarks();
    void namesTheHostBoxWouldSplitAreNotChosen();
    void runningCopiesAreOneClickAwayAndAllChosenWithOk();
    void noRunningCopiesChooseNobody();

private:
    TForm1 &mainWindow();
    void pick(const std::function<void(TFmComputers &)> &drive);
    QString hostText() { return child<QComboBox>(mainWindow(), "ComboBox1")->currentText(); }

    QTemporaryDir directory;
    std::shared_ptr<FakeNetwork> network;
    std::shared_ptr<CopiesNetwork> copies;
    std::unique_ptr<TForm1> window;
};

void PickerWindowTest::init()
{
    QVERIFY(directory.isValid());
    network = officeNetwork();
    copies.reset();
}

void PickerWindowTest::cleanup()
{
    window.reset();
}

TForm1 &PickerWindowTest::mainWindow()
{
    if (!window) {
        TForm1Settings settings = loopbackSettings(directory.filePath("iphist.dat"));
        settings.networkProviders = [this] {
            return NetworkProviders{network};
        };
        settings.runningCopies = [this] {
            return std::shared_ptr<NetworkProvider>(copies);
        };
        window = std::make_unique<TForm1>(std::move(settings));
        window->show();
    }
    return *window;
}

// Presses "..." in the main window and runs `drive` on the picker while it is open.
void PickerWindowTest::pick(const std::function<void(TFmComputers &)> &drive)
{
    TForm1 &form = mainWindow();
    bool driven = false;
    // Queued before the click, so it runs whether the click blocks in a nested event loop or
    // returns with the picker open. Capturing locals by reference works because pick() stays until
    // `driven` is set.
    QTimer::singleShot(0, &form, [&] {
        auto *picker = qobject_cast<TFmComputers *>(QApplication::activeModalWidget());
        // `driven` stays false here, and the wait after the click reports the failure.
        if (!picker)
            return;
        driven = true;
        QTRY_VERIFY(!picker->asking()); // the domains are in
        drive(*picker);
        if (picker->isVisible()) // the driver failed before it closed the picker
            picker->done(-1);
    });
    QTest::mouseClick(child<QToolButton>(form, "SpeedButton1"), Qt::LeftButton);
    QTRY_VERIFY2(driven, "the picker did not open modally");
    QTRY_VERIFY(!form.findChild<TFmComputers *>()); // destroyed whatever the outcome
}

void PickerWindowTest::dialogDefinition_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::newRow("SpeedButton1") << "SpeedButton1"
                                  << "QToolButton" << QRect(9, 9, 23, 22) << "R";
    QTest::newRow("BitBtn1") << "BitBtn1"
                             << "QPushButton" << QRect(39, 9, 75, 25) << "OK";
    QTest::newRow("BitBtn2") << "BitBtn2"
                             << "QPushButton" << QRect(120, 9, 75, 25) << "Cancel";
}

void PickerWindowTest::dialogDefinition()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    TFmComputers picker({network});
    picker.show();
    QCOMPARE(picker.windowTitle(), "電腦...");
    QCOMPARE(picker.size(), QSize(208, 291));
    QTreeWidget &view = tree(picker);
    QCOMPARE(view.indentation(), 19);
    QVERIFY(!view.isSortingEnabled());
    QCOMPARE(view.iconSize(), QSize(16, 16));
    auto *panel = child<QFrame>(picker, "Panel1");
    QCOMPARE(panel->height(), 41);
    QCOMPARE(panel->geometry().bottom(), picker.rect().bottom());
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. In a height of 291 the
    // panel of 41 starts at row 250 and the tree ends at 249, with no gap or overlap.
    QCOMPARE(view.geometry().bottom() + 1, panel->geometry().top());
    QVERIFY(child<QPushButton>(picker, "BitBtn1")->isDefault());

    QWidget *control = picker.findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->metaObject()->className(), className);
    QCOMPARE(control->parentWidget(), panel);
    QCOMPARE(control->geometry(), geometry);
    QCOMPARE(control->property("text").toString(), text);
}

void PickerWindowTest::treeLevels()
{
    // Two providers: their domains in provider order, each in the order its network gave.
    auto second = std::make_shared<FakeNetwork>(
        QList<QStringList>{{"local", "A"}},
        QMap<QString, QList<QStringList>>{{"local", {{"b.local", "a.local"}}}});
    TFmComputers picker({network, second});
    open(picker);

    QCOMPARE(tree(picker).topLevelItemCount(), 1);
    QTreeWidgetItem *top = root(picker);
    QCOMPARE(top->text(0), "整個網路");
    QCOMPARE(childTexts(top), (QStringList{"WG", "EMPTY", "local", "A"}));
    QVERIFY(top->isExpanded());

    clickNode(picker, node(picker, {"local"}));
    QCOMPARE(childTexts(node(picker, {"local"})), (QStringList{"b.local", "a.local"}));
    // Expanding or listing the other domains must not ask for their computers: the one clicked is
    // the only one recorded.
    QCOMPARE(second->asked(), QStringList{"local"});
    QVERIFY(network->asked().isEmpty()); // a domain is asked of the provider that listed it

    const QImage networkImage = imageOf(top);
    const QImage computerImage = imageOf(node(picker, {"local", "a.local"}));
    QCOMPARE(networkImage.size(), QSize(16, 16));
    QCOMPARE(computerImage.size(), QSize(16, 16));
    QVERIFY(networkImage != computerImage);
    // A domain has the same picture as the root; computers alone have their own.
    QCOMPARE(imageOf(node(picker, {"WG"})), networkImage);
    // On a screen of device pixel ratio 2, the pictures drawn for it, not the small ones scaled.
    for (const auto &[item, drawn] : {std::pair{top, "network@2x.png"},
                                      {node(picker, {"local", "a.local"}), "computer@2x.png"}}) {
        // A 16 by 16 icon at ratio 2 is 32 by 32 device pixels, the size of the @2x file it is
        // compared with.
        QImage shown = item->icon(0).pixmap(QSize(16, 16), 2.0).toImage();
        QImage expected = QPixmap(QStringLiteral(":/GetComputers/") + drawn).toImage();
        shown.setDevicePixelRatio(1);
        expected.setDevicePixelRatio(1);
        QCOMPARE(expected.size(), QSize(32, 32));
        // Images in different formats compare unequal even when they look the same, so both are
        // brought to one format first.
        QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32),
                 expected.convertToFormat(QImage::Format_ARGB32));
    }
}

void PickerWindowTest::oneNodePerDomainNameForEveryProvider()
{
    // A WS-Discovery domain beside a DNS-SD browse domain of the same name, in other letters.
    auto windows = std::make_shared<FakeNetwork>(
        QList<QStringList>{{"corp.example", "OTHER"}},
        QMap<QString, QList<QStringList>>{{"corp.example", {{"WINPC"}}}});
    windows->setHosts({{"WINPC", "10.0.0.9"}});
    auto mdns = std::make_shared<FakeNetwork>(
        QList<QStringList>{{"local", "Corp.Example"}},
        QMap<QString, QList<QStringList>>{{"corp.example", {{"anna.corp.example"}}}});
    TFmComputers picker({windows, network, mdns});
    open(picker);
    QCOMPARE(childTexts(root(picker)),
             (QStringList{"corp.example", "OTHER", "WG", "EMPTY", "local"}));
    clickNode(picker, node(picker, {"corp.example"}));
    // Each provider's computers, in provider order, each with its own host.
    QCOMPARE(childTexts(node(picker, {"corp.example"})),
             (QStringList{"WINPC", "anna.corp.example"}));
    QCOMPARE(windows->asked(), QStringList{"corp.example"});
    QCOMPARE(mdns->asked(), QStringList{"corp.example"});
    // Where a pick goes, shown where it is not the name.
    QCOMPARE(node(picker, {"corp.example", "WINPC"})->toolTip(0),
             "Choosing it puts 10.0.0.9 in Host.");
    QCOMPARE(node(picker, {"corp.example", "anna.corp.example"})->toolTip(0), "");
    QVERIFY(network->asked().isEmpty());
    clickNode(picker, node(picker, {"corp.example"}));
    QTest::mouseClick(child<QPushButton>(picker, "BitBtn1"), Qt::LeftButton);
    QCOMPARE(picker.SelectedComputers, (QStringList{"10.0.0.9", "anna.corp.example"}));
}

void PickerWindowTest::resultingChoice_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("byAddress"); // pc2 is listed with the address it answered from
    QTest::newRow("a computer") << QStringList{"WG", "pc2"} << QStringList{"pc2"} << "pc2" << false;
    QTest::newRow("a domain with computers")
        << QStringList{"WG"} << QStringList{"pc1", "pc2"} << "pc1; pc2" << false;
    QTest::newRow("a domain whose computer list came back empty")
        << QStringList{"EMPTY"} << QStringList{"EMPTY"} << "EMPTY" << false;
    QTest::newRow("a computer by its address")
        << QStringList{"WG", "pc2"} << QStringList{"10.207.0.9"} << "10.207.0.9" << true;
    QTest::newRow("a domain, one computer by its address")
        << QStringList{"WG"} << QStringList{"pc1", "10.207.0.9"} << "pc1; 10.207.0.9" << true;
}

void PickerWindowTest::resultingChoice()
{
    QFETCH(QStringList, path);
    QFETCH(QStringList, selected);
    QFETCH(QString, host);
    QFETCH(bool, byAddress);
    // This has to come before the picker asks for WG, because the address travels with the answer.
    if (byAddress)
        network->setHosts({{"pc2", "10.207.0.9"}});
    QStringList chosen;
    pick([&](TFmComputers &picker) {
        // Centred on the main window, give or take the rounding of odd sizes.
        QVERIFY((picker.geometry().center() - mainWindow().geometry().center()).manhattanLength() <=
                2);
        clickPath(picker, path);
        if (byAddress) // the tree shows the computer's name all the same
            QCOMPARE(childTexts(node(picker, {"WG"})), (QStringList{"pc1", "pc2"}));
        QTest::mouseClick(child<QPushButton>(picker, "BitBtn1"), Qt::LeftButton);
        // Copied while the picker exists; pick() returns only after it has been destroyed.
        chosen = picker.SelectedComputers;
        QVERIFY(!picker.isVisible());
    });
    QCOMPARE(chosen, selected);
    QCOMPARE(hostText(), host);
}

void PickerWindowTest::leavingWithoutOkKeepsTheHostBox_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Cancel") << "Cancel";
    QTest::newRow("Esc") << "Esc";
    QTest::newRow("close box") << "close box";
}

void PickerWindowTest::leavingWithoutOkKeepsTheHostBox()
{
    QFETCH(QString, way);
    // The first hostText() also creates the main window, so this is the text it starts with.
    const QString before = hostText();
    pick([&](TFmComputers &picker) {
        // With pc2 selected, OK would have changed the host box, so an unchanged text shows that
        // this way out drops the choice.
        clickPath(picker, {"WG", "pc2"});
        if (way == "Cancel")
            QTest::mouseClick(child<QPushButton>(picker, "BitBtn2"), Qt::LeftButton);
        else if (way == "Esc")
            QTest::keyClick(&tree(picker), Qt::Key_Escape);
        else
            picker.close();
        QVERIFY(!picker.isVisible());
    });
    QCOMPARE(hostText(), before);
}

void PickerWindowTest::okFollowsTheSelection()
{
    TFmComputers picker({network});
    open(picker);
    QVERIFY(!okEnabled(picker)); // nothing is selected yet
    clickNode(picker, root(picker));
    QVERIFY(!okEnabled(picker));
    clickNode(picker, node(picker, {"WG"}));
    QVERIFY(okEnabled(picker));
    clickNode(picker, node(picker, {"WG", "pc1"}));
    QVERIFY(okEnabled(picker));
    // A domain without computers still enables OK, since its own name can be chosen.
    clickNode(picker, node(picker, {"EMPTY"}));
    QVERIFY(okEnabled(picker));
    clickNode(picker, root(picker));
    QVERIFY(!okEnabled(picker));
    // Enter presses the default button only while it is enabled.
    QTest::keyClick(&tree(picker), Qt::Key_Return);
    QVERIFY(picker.isVisible());
}

void PickerWindowTest::computersAreFetchedOnceUnlessNoneWereFound()
{
    TFmComputers picker({network});
    open(picker);
    // The first round asks WG and EMPTY. In the second, WG has its computers and is not asked,
    // while EMPTY had none and is asked again, which makes three questions. The click on the root
    // makes the next click on a domain a new selection.
    for (int round = 0; round < 2; ++round) {
        clickNode(picker, node(picker, {"WG"}));
        clickNode(picker, node(picker, {"EMPTY"}));
        clickNode(picker, root(picker));
    }
    QCOMPARE(network->asked(), (QStringList{"WG", "EMPTY", "EMPTY"}));
    QCOMPARE(childTexts(node(picker, {"WG"})), (QStringList{"pc1", "pc2"}));
    QCOMPARE(childTexts(node(picker, {"EMPTY"})), QStringList{"late"});
}

void PickerWindowTest::refreshRebuildsWithoutComputers()
{
    // The second answers differ from the first, so both the new domain list and WG's new computer
    // can be told from leftovers.
    auto changing = std::make_shared<FakeNetwork>(
        QList<QStringList>{{"WG"}, {"WG", "NEW"}},
        QMap<QString, QList<QStringList>>{{"WG", {{"pc1"}, {"pc9"}}}});
    TFmComputers picker({changing});
    open(picker);
    clickNode(picker, node(picker, {"WG"}));
    QCOMPARE(childTexts(node(picker, {"WG"})), QStringList{"pc1"});

    QTest::mouseClick(child<QToolButton>(picker, "SpeedButton1"), Qt::LeftButton);
    QTRY_VERIFY(!picker.asking());
    QCOMPARE(childTexts(root(picker)), (QStringList{"WG", "NEW"}));
    QVERIFY(root(picker)->isExpanded());
    // Looked up after the refresh, because an item from before it may have gone with the old tree.
    QTreeWidgetItem *domain = node(picker, {"WG"});
    QCOMPARE(domain->childCount(), 0);
    QVERIFY(!domain->isExpanded());
    // A selection kept through the refresh would leave OK enabled for a choice whose computers are
    // no longer listed.
    QVERIFY(tree(picker).selectedItems().isEmpty());
    QVERIFY(!okEnabled(picker));

    clickNode(picker, domain); // listed again only when selected anew
    QCOMPARE(childTexts(node(picker, {"WG"})), QStringList{"pc9"});
}

void PickerWindowTest::hourglassWhileTheNetworkIsAsked()
{
    {
        TFmComputers picker({network});
        open(picker);
        clickNode(picker, node(picker, {"WG"}));
    }
    // One entry for the domains and one for WG's computers: the hourglass has to be up before each
    // question goes out.
    QCOMPARE(network->cursors(), (QList<Qt::CursorShape>{Qt::WaitCursor, Qt::WaitCursor}));
    QVERIFY(!QApplication::overrideCursor());
}

void PickerWindowTest::noInputWhileTheNetworkIsAskedButCancelWorks_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Esc") << "Esc";
    QTest::newRow("Cancel") << "Cancel";
}

// While the picker asks, "R" is ignored, so that no further questions pile up behind one that
// is stuck; leaving the picker still works at once.
void PickerWindowTest::noInputWhileTheNetworkIsAskedButCancelWorks()
{
    QFETCH(QString, way);
    const auto gate = std::make_shared<GatedNetwork>(QStringList{"WG"});
    TFmComputers picker({gate});
    QSignalSpy finished(&picker, &QDialog::finished);
    picker.show();
    // Checked without running the event loop: input must be shut out from the moment the picker is
    // shown, not from when the network hears the question.
    QVERIFY(picker.asking());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QTest::mouseClick(child<QToolButton>(picker, "SpeedButton1"), Qt::LeftButton);
    QTest::keyClick(child<QToolButton>(picker, "SpeedButton1"), Qt::Key_Space);
    QTRY_COMPARE(gate->calls(), 1);
    // The first call arrives from another thread, so it is waited for; the further 50 ms give a
    // second one, set off by the click or the key, time to show up.
    QTest::qWait(50);
    QCOMPARE(gate->calls(), 1);
    QVERIFY(finished.isEmpty());

    if (way == "Esc")
        QTest::keyClick(&tree(picker), Qt::Key_Escape);
    else
        QTest::mouseClick(child<QPushButton>(picker, "BitBtn2"), Qt::LeftButton);
    // No wait here: the dialog must finish during the key or click itself, with the network still
    // silent.
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.front().front().toInt(), int(QDialog::Rejected));
    QVERIFY(!picker.isVisible());
    // The question is still out though the picker is hidden; only its answer ends asking(), and
    // the cursor must be back to normal after it.
    gate->open();
    QTRY_VERIFY(!picker.asking());
    QVERIFY(!QApplication::overrideCursor());
}

void PickerWindowTest::anAnswerAfterThePickerIsGoneIsDropped()
{
    const auto gate = std::make_shared<GatedNetwork>(QStringList{"WG"});
    {
        TFmComputers picker({gate});
        picker.show();
        // Makes sure the provider has been called before the picker is destroyed at the end of the
        // scope; otherwise there might be no late answer to drop.
        QTRY_COMPARE(gate->calls(), 1);
    }
    QVERIFY(!QApplication::overrideCursor()); // the hourglass went with the picker
    gate->open();
    QTRY_COMPARE(gate->returned(), 1);
    QTest::qWait(100); // the answer is handed over by now, to nobody
    QVERIFY(!QApplication::overrideCursor());
}

void PickerWindowTest::noNetworkLeavesTheRootAlone()
{
    // With no answers at all, next() falls back to an empty list, so the picker hears of no
    // domains.
    TFmComputers picker(
        {std::make_shared<FakeNetwork>(QList<QStringList>{}, QMap<QString, QList<QStringList>>{})});
    open(picker);
    QCOMPARE(tree(picker).topLevelItemCount(), 1);
    QCOMPARE(root(picker)->childCount(), 0);
    clickNode(picker, root(picker));
    QVERIFY(!okEnabled(picker));
}

// A name is a network's word, and as much a peer's text as a message: an override in it is shown,
// not obeyed; the name itself is what is asked for and chosen.
void PickerWindowTest::namesThatWouldReorderTheTreeAreShownAsMarks()
{
    // U+202E turns the text after it right to left: obeyed, "pc", the override and "gpj.exe" would
    // read as "pcexe.jpg". The \a is a control character, expected in the tree as the symbol
    // U+2407.
    const QString domain = QStringLiteral("W\u202EG"),
                  computer = QStringLiteral("pc\u202Egpj.exe\a");
    // Replaced before pick() creates the main window, whose provider function reads this member.
    network = std::make_shared<FakeNetwork>(
        QList<QStringList>{{domain}}, QMap<QString, QList<QStringList>>{{domain, {{computer}}}});
    QStringList chosen;
    pick([&](TFmComputers &picker) {
        QCOMPARE(childTexts(root(picker)), QStringList{"W<U+202E>G"});
        // The path is given in the shown form because node() compares item texts, while the checks
        // below expect the raw names.
        clickPath(picker, {"W<U+202E>G", "pc<U+202E>gpj.exe\u2407"});
        QTest::mouseClick(child<QPushButton>(picker, "BitBtn1"), Qt::LeftButton);
        chosen = picker.SelectedComputers;
    });
    QCOMPARE(network->asked(), QStringList{domain});
    QCOMPARE(chosen, QStringList{computer});
}

// A name from the network that holds a separator of the host box (an Avahi host name unescapes
// to one as easily) would be several recipients there, or another computer: it is not chosen.
void PickerWindowTest::namesTheHostBoxWouldSplitAreNotChosen()
{
    network = std::make_shared<FakeNetwork>(
        QList<QStringList>{{"WG"}},
        QMap<QString, QList<QStringList>>{{"WG", {{"pc1", "evil;pc2", "a,b.local", "pc3"}}}});
    const QString before = hostText();
    pick([&](TFmComputers &picker) {
        clickPath(picker, {"WG", "evil;pc2"});
        QTest::mouseClick(child<QPushButton>(picker, "BitBtn1"), Qt::LeftButton);
        QVERIFY(picker.SelectedComputers.isEmpty());
    });
    QCOMPARE(hostText(), before);
    pick([&](TFmComputers &picker) {
        clickPath(picker, {"WG"});
        QTest::mouseClick(child<QPushButton>(picker, "BitBtn1"), Qt::LeftButton);
    });
    QCOMPARE(hostText(), "pc1; pc3");
}

void PickerWindowTest::runningCopiesAreOneClickAwayAndAllChosenWithOk()
{
    copies = std::make_shared<CopiesNetwork>(NetworkComputers{
        {"qb-a.local", true}, {"me.local", true, {}, true}, {"far.office.test", true}});
    pick([&](TFmComputers &picker) {
        QTreeWidget &view = tree(picker);
        QCOMPARE(view.topLevelItemCount(), 2);
        QTreeWidgetItem *top = view.topLevelItem(0);
        QCOMPARE(top->text(0), "Computers running Quillbeacon");
        QCOMPARE(view.topLevelItem(1)->text(0), "整個網路");
        QCOMPARE(copies->calls, 0); // asked for when selected, as a domain's computers are

        clickNode(picker, top);
        QCOMPARE(childTexts(top),
                 (QStringList{"qb-a.local", "me.local (this computer)", "far.office.test"}));
        const QImage beacon = imageOf(top);
        for (int i = 0; i < top->childCount(); ++i)
            QCOMPARE(imageOf(top->child(i)), beacon);
        QVERIFY(beacon != imageOf(view.topLevelItem(1)));
        QVERIFY(okEnabled(picker));
        // A copy is a computer, not a domain: selecting it asks nothing.
        clickNode(picker, top->child(1));
        clickNode(picker, top);
        QCOMPARE(copies->calls, 1);
        QVERIFY(network->asked().isEmpty());
        QTest::mouseClick(child<QPushButton>(picker, "BitBtn1"), Qt::LeftButton);
    });
    // The own copy by its name: the mark is only shown.
    QCOMPARE(hostText(), "qb-a.local; me.local; far.office.test");
}

void PickerWindowTest::noRunningCopiesChooseNobody()
{
    copies = std::make_shared<CopiesNetwork>(NetworkComputers{});
    const QString before = hostText();
    pick([&](TFmComputers &picker) {
        QTreeWidgetItem *top = tree(picker).topLevelItem(0);
        clickNode(picker, top);
        clickNode(picker, tree(picker).topLevelItem(1));
        clickNode(picker, top);
        QCOMPARE(copies->calls, 2); // none found: asked again, as an empty domain is
        QTest::mouseClick(child<QPushButton>(picker, "BitBtn1"), Qt::LeftButton);
    });
    QCOMPARE(hostText(), before);
}

QTEST_MAIN(PickerWindowTest)
#include "PickerWindowTest.moc"
