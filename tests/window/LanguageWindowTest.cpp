// SPDX-License-Identifier: GPL-3.0-or-later
// The windows in every language of the program, and in a pseudo-language whose texts are 40 %
// longer than the English ones: no text is cut off, and Arabic mirrors the windows.

#include "LoopbackSettings.h"
#include "platform/text/UiLanguage.h"
#include "windows/GetComputers.h"
#include "windows/UDPDemo.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>
#include <cmath>
#include <memory>

namespace {

// English with every word lengthened by 40 % and its letters accented, as translations into
// longer languages come out; placeholders, mnemonics and Qt's direction stay as they are.
class LongerEnglish : public QTranslator {
public:
    // A constructor cannot return a failure, so the result is kept for isLoaded, which install
    // checks before it uses the translator.
    LongerEnglish() { loaded_ = english_.load(QStringLiteral(":/i18n/quillbeacon_en.qm")); }
    bool isLoaded() const { return loaded_; }

    QString translate(const char *context, const char *source, const char *disambiguation,
                      int n) const override
    {
        // Qt asks for the layout direction under this context. A null string means that this
        // translator has no entry.
        if (qstrcmp(context, "QGuiApplication") == 0)
            return {};
        // The English catalog comes first because it can choose a plural form by n; a text it
        // lacks falls back to the source.
        QString text = english_.translate(context, source, disambiguation, n);
        if (text.isEmpty())
            text = QString::fromUtf8(source);
        return lengthened(text);
    }

    static QString lengthened(const QString &text)
    {
        // The two strings run in parallel: the letter at one index becomes the accented one at the
        // same index, so they must keep equal lengths.
        static const QString plain = QStringLiteral("aceinouyAEIOU");
        static const QString accented = QStringLiteral("åçéîñöüÿÅÉÎÖÜ");
        QString out;
        qsizetype word = 0;
        // Pads the word just ended and starts a new count. Rounding up makes even a one-letter
        // word longer: "Send" has 4 letters, 4 * 0.4 = 1.6, so two are added and it becomes
        // "Séñdẋẋ".
        const auto endWord = [&] {
            out += QString(qsizetype(std::ceil(word * 0.4)), u'ẋ');
            word = 0;
        };
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            // Saves the letter of a placeholder such as %n. The digit of %1 is no letter and is
            // copied anyway.
            const bool placeholder = i > 0 && text[i - 1] == u'%';
            if (c.isLetter() && !placeholder) {
                const qsizetype at = plain.indexOf(c);
                // A letter outside the table stays as it is but still counts towards the length of
                // its word.
                out += at < 0 ? c : accented[at];
                ++word;
                continue;
            }
            // The padding goes in before the character that ends the word. A mnemonic sign ends
            // one too: "E&xit" becomes "Éẋ&xîtẋẋ".
            if (word)
                endWord();
            out += c;
        }
        // A word at the very end has no character after it to close it.
        if (word)
            endWord();
        return out;
    }

private:
    QTranslator english_;
    bool loaded_ = false;
};

template <typename T> T *child(QWidget &parent, const char *name)
{
    T *found = parent.findChild<T *>(QLatin1String(name));
    // Stops the whole program with the missing name, so callers can use the result without a
    // check.
    if (!found)
        qFatal("no %s", name);
    return found;
}

// Whether a control's text has the room that its style gives text in it; the text, and that
// room, otherwise.
QString clippedText(QWidget *control)
{
    // An empty result means that the text fits, or that the control is of a kind not measured
    // here.
    QRect room;
    QString text;
    if (auto *label = qobject_cast<QLabel *>(control)) {
        room = label->contentsRect().adjusted(label->margin(), 0, -label->margin(), 0);
        text = label->text();
    } else if (auto *push = qobject_cast<QPushButton *>(control)) {
        // The style computes the room from an option that describes the button: initFrom copies
        // its rectangle, state and font, and the text is added by hand.
        QStyleOptionButton option;
        option.initFrom(push);
        option.text = push->text();
        room = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push);
        text = push->text();
    } else if (auto *radio = qobject_cast<QRadioButton *>(control)) {
        QStyleOptionButton option;
        option.initFrom(radio);
        option.text = radio->text();
        // The room beside the round indicator, not the whole width of the button.
        room = radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
        text = radio->text();
    } else if (auto *tool = qobject_cast<QToolButton *>(control)) {
        room = tool->rect();
        text = tool->text();
    } else if (auto *group = qobject_cast<QGroupBox *>(control)) {
        // A group box is not measured by its text: its minimum width takes in both the title and
        // what it contains.
        if (group->width() < group->minimumSizeHint().width())
            return group->title() + QStringLiteral(" narrower than its contents");
        return {};
    } else {
        return {};
    }
    // With this flag the mnemonic sign adds no width: "&Host" is measured as "Host".
    const int needed = control->fontMetrics().size(Qt::TextShowMnemonic, text).width();
    if (needed <= room.width())
        return {};
    return QStringLiteral("%1 \"%2\": %3 pixels of text in %4")
        .arg(control->objectName(), text)
        .arg(needed)
        .arg(room.width());
}

// Every label, button and group box of `panel` shows its whole text, inside the panel, and
// none covers another.
void verifyFits(QWidget *panel)
{
    // Only direct children are collected, because geometry() is relative to the parent and can be
    // compared only among siblings. Deeper controls have just their text checked.
    QList<QWidget *> controls;
    for (QWidget *control : panel->findChildren<QWidget *>()) {
        // Asks whether the control would show if the panel did, so one hidden on purpose is left
        // out.
        if (!control->isVisibleTo(panel))
            continue;
        const QString clipped = clippedText(control);
        // A failure returns from this function only: the test is marked as failed, but its caller
        // goes on with the next line.
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped));
        if (control->parentWidget() == panel)
            controls << control;
    }
    for (QWidget *control : controls) {
        QVERIFY2(panel->rect().contains(control->geometry()), qPrintable(control->objectName()));
        for (QWidget *other : controls)
            QVERIFY2(other == control || !control->geometry().intersects(other->geometry()),
                     qPrintable(control->objectName() + QStringLiteral(" covers ") +
                                other->objectName()));
    }
}

// Each Alt key of a window takes to one control: no two captions share their mnemonic.
void verifyMnemonics(QWidget &window)
{
    // From the lower-case letter to the caption that has it, so that a clash can name both
    // captions.
    QMap<QString, QString> taken;
    for (QWidget *control : window.findChildren<QWidget *>()) {
        QString text;
        if (auto *label = qobject_cast<QLabel *>(control))
            text = label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(control))
            text = button->text();
        // A doubled sign stands for a literal ampersand and is dropped first. The replacement
        // changes the text itself, so the position found fits the string used below.
        const qsizetype at = text.replace(QStringLiteral("&&"), QString()).indexOf(u'&');
        if (at < 0 || at + 1 >= text.size())
            continue;
        const QString key = text.mid(at + 1, 1).toLower();
        QVERIFY2(!taken.contains(key), qPrintable(text + QStringLiteral(" and ") + taken[key]));
        taken.insert(key, text);
    }
}

} // namespace

// The installed translator and the layout direction belong to the whole application, so cleanup
// has to undo both before the next row.
class LanguageWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void textsFit_data();
    void textsFit();
    void pseudoLanguageIsLonger();
    void arabicMirrorsTheWindow();

private:
    void install(const QString &language);

    QTemporaryDir directory;
    // Owns the translator, since installing it does not hand over ownership; it must live as long
    // as it is installed.
    std::unique_ptr<QTranslator> translator;
};

void LanguageWindowTest::init()
{
    QVERIFY(directory.isValid());
}

void LanguageWindowTest::cleanup()
{
    // Null in rows that install nothing. Otherwise it is taken out of the application while it
    // still exists.
    if (translator)
        QCoreApplication::removeTranslator(translator.get());
    translator.reset();
    // Makes the direction follow the installed translator again, which arabicMirrorsTheWindow
    // relies on.
    QGuiApplication::setLayoutDirection(Qt::LayoutDirectionAuto);
}

void LanguageWindowTest::install(const QString &language)
{
    // "longer" names the pseudo-language, not a catalog. An empty name installs nothing, and any
    // other completes a resource name: "ar" gives ":/i18n/quillbeacon_ar", to which load can add
    // ".qm".
    if (language == u"longer") {
        auto longer = std::make_unique<LongerEnglish>();
        QVERIFY(longer->isLoaded());
        translator = std::move(longer);
    } else if (!language.isEmpty()) {
        translator = std::make_unique<QTranslator>();
        QVERIFY(translator->load(QStringLiteral(":/i18n/quillbeacon_") + language));
    }
    if (translator)
        QCoreApplication::installTranslator(translator.get());
}

void LanguageWindowTest::textsFit_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("as written") << QString();
    // The rows come from the program's own list, so a language added to it is tested without a
    // change here.
    for (const QString &language : catalogLanguages())
        QTest::newRow(qPrintable(language)) << language;
    QTest::newRow("40 % longer") << QStringLiteral("longer");
}

void LanguageWindowTest::textsFit()
{
    QFETCH(QString, language);
    // Comes before the windows are built, so that they get their texts in this language from the
    // start.
    install(language);
    TForm1 form(loopbackSettings(directory.filePath(QStringLiteral("iphist.dat"))));
    form.show();
    // Sizes and positions are final only once the window is laid out and on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    verifyFits(child<QWidget>(form, "Panel1"));
    verifyMnemonics(form);
    // A message keeps its own direction, whatever the window's: English reads from the left,
    // Arabic from the right.
    auto *viewer = child<QPlainTextEdit>(form, "Memo2");
    for (const auto &[text, direction] : {std::pair{QStringLiteral("Hello"), Qt::LeftToRight},
                                          std::pair{QString::fromUtf8("مرحبا"), Qt::RightToLeft}}) {
        viewer->setPlainText(text);
        // The direction is worked out from the letters of the block, so the same viewer has to
        // change with each text.
        QCOMPARE(viewer->document()->firstBlock().textDirection(), direction);
    }
    const QString log = clippedText(child<QGroupBox>(form, "GroupBox1"));
    QVERIFY2(log.isEmpty(), qPrintable(log));

    TFmComputers picker({});
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    verifyFits(child<QWidget>(picker, "Panel1"));
}

// Checks the pseudo-language itself; if it did not lengthen anything, its row in textsFit would
// prove nothing.
void LanguageWindowTest::pseudoLanguageIsLonger()
{
    for (const char *english : {"&Immediately", "Send", "Received Message Log", "Cancel"}) {
        const QString longer = LongerEnglish::lengthened(QString::fromLatin1(english));
        // The limit counts every character, while only letters are padded. "&Immediately" has 12
        // characters and 11 letters: 5 are added, and 17 is just above 16.8.
        QVERIFY2(longer.size() >= std::strlen(english) * 1.4, qPrintable(longer));
    }
    QCOMPARE(LongerEnglish::lengthened(QStringLiteral("Send To %1 Fail !")).count(u"%1"), 1);
    QCOMPARE(LongerEnglish::lengthened(QStringLiteral("&Host")).count(u'&'), 1);
}

void LanguageWindowTest::arabicMirrorsTheWindow()
{
    install(QStringLiteral("ar"));
    // Nothing here sets the direction by hand: it comes from the Arabic catalog just installed.
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
    TForm1 form(loopbackSettings(directory.filePath(QStringLiteral("iphist.dat"))));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The label stands right of its field, the picker's button left of the host box.
    QVERIFY(child<QLabel>(form, "Label1")->x() > child<QWidget>(form, "ComboBox1")->x());
    QVERIFY(child<QWidget>(form, "SpeedButton1")->x() < child<QWidget>(form, "ComboBox1")->x());
    // The mirrored layout must also keep every text whole and every control apart.
    verifyFits(child<QWidget>(form, "Panel1"));
}

// Creates the application object that the widgets need, then runs the private slots as tests.
QTEST_MAIN(LanguageWindowTest)
#include "LanguageWindowTest.moc"
