// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"
#include "model/MessageText.h"
#include "platform/text/UiLanguage.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTranslator>
#include <QtTest>
#include <algorithm>
#include <cwchar>
#include <map>
#include <string_view>

// Checks the way from environment variables to a catalog, and the texts that the embedded catalogs
// then give. Requested languages are worked out through a lookup callback, so the tests feed in
// made-up variables and leave the real environment alone; the choice is then made from a list of
// catalogs. The catalog tests install one translator at a time and remove it again, since it is
// shared by the whole application. The last test expects the source texts and so relies on no
// translator being left installed.
class LanguageTest : public QObject {
    Q_OBJECT
private slots:
    void chosenCatalog_data();
    void chosenCatalog();
    void anyEnvironmentChoosesACatalogOrTheTextsAsWritten();
    void everyCatalogIsEmbedded();
    void everyCatalogReadsItsOwnCaptions();
    void helpFitsATerminalInEveryLanguage();
    void peerTextFillsNoPlaceholder();
};

// The variables of a row are separated by ';' because LANGUAGE uses ':' within its own value.
void LanguageTest::chosenCatalog_data()
{
    QTest::addColumn<QString>("variables"); // NAME=VALUE;...
    QTest::addColumn<QString>("catalog");   // "-" for the texts as written
    QTest::newRow("German") << "LANG=de_DE.UTF-8"
                            << "de";
    QTest::newRow("Arabic from LC_MESSAGES") << "LC_MESSAGES=ar_EG.UTF-8;LANG=de_DE.UTF-8"
                                             << "ar";
    QTest::newRow("LC_ALL over the rest") << "LC_ALL=ja_JP.UTF-8;LC_MESSAGES=ar_EG;LANG=de_DE"
                                          << "ja";
    // An empty choice, written "-", differs from "en": it loads no catalog, and English is a
    // catalog of its own.
    QTest::newRow("Taiwan: as written") << "LANG=zh_TW.UTF-8"
                                        << "-";
    QTest::newRow("Big5 too") << "LANG=zh_TW.BIG5"
                              << "-";
    QTest::newRow("Hong Kong") << "LANG=zh_HK.UTF-8"
                               << "-";
    QTest::newRow("traditional script") << "LANGUAGE=zh_Hant;LANG=de_DE.UTF-8"
                                        << "-";
    QTest::newRow("mainland") << "LANG=zh_CN.GB18030"
                              << "zh_CN";
    QTest::newRow("Singapore") << "LANG=zh_SG.UTF-8"
                               << "zh_CN";
    QTest::newRow("Brazil") << "LANG=pt_BR.UTF-8"
                            << "pt_BR";
    // Portugal does not fall back to pt_BR; the country matters here, while de_AT below is content
    // with "de".
    QTest::newRow("Portugal: no catalog") << "LANG=pt_PT.UTF-8"
                                          << "en";
    QTest::newRow("Dutch: no catalog") << "LANG=nl_NL.UTF-8"
                                       << "en";
    QTest::newRow("English") << "LANG=en_GB.UTF-8"
                             << "en";
    QTest::newRow("C") << "LANG=C.UTF-8"
                       << "en";
    QTest::newRow("POSIX") << "LC_ALL=POSIX"
                           << "en";
    // An empty string splits into no pairs, so every lookup finds its variable unset.
    QTest::newRow("nothing set") << ""
                                 << "en";
    QTest::newRow("LANGUAGE first") << "LANGUAGE=ja:de;LANG=de_DE.UTF-8"
                                    << "ja";
    // The list is walked in order: nl and sv have no catalog, de_AT matches "de", and LANG is not
    // reached.
    QTest::newRow("LANGUAGE's next one") << "LANGUAGE=nl:sv:de_AT;LANG=fr_FR.UTF-8"
                                         << "de";
    QTest::newRow("LANGUAGE, then the locale") << "LANGUAGE=nl;LANG=ja_JP.UTF-8"
                                               << "ja";
    // The traditional Chinese entry settles the choice at once, so the "en" behind it is not used.
    QTest::newRow("LANGUAGE Taiwan") << "LANGUAGE=zh_TW:en;LANG=en_US.UTF-8"
                                     << "-";
    // With the C locale in force, LANGUAGE is ignored, so its "de" doesn't count.
    QTest::newRow("LANGUAGE not read in C") << "LANGUAGE=de;LANG=C"
                                            << "en";
    // "::" holds nothing but empty entries, which are skipped, and the locale decides.
    QTest::newRow("empty entries") << "LANGUAGE=::;LANG=de_DE.UTF-8"
                                   << "de";
    QTest::newRow("modifier") << "LANG=de_DE.UTF-8@euro"
                              << "de";
}

void LanguageTest::chosenCatalog()
{
    QFETCH(QString, variables);
    QFETCH(QString, catalog);
    std::map<QString, QString> environment;
    // Only the first '=' separates the name from the value; later ones would stay in the value.
    for (const QString &pair : variables.split(u';', Qt::SkipEmptyParts))
        environment[pair.section(u'=', 0, 0)] = pair.section(u'=', 1);
    const QStringList requested = requestedLanguages([&](const char *name) {
        const auto found = environment.find(QString::fromLatin1(name));
        return found == environment.end() ? QString() : found->second;
    });
    const QStringList catalogs{QStringLiteral("en"),    QStringLiteral("de"),
                               QStringLiteral("ja"),    QStringLiteral("ar"),
                               QStringLiteral("zh_CN"), QStringLiteral("pt_BR")};
    // The leading :: picks the function under test, since this slot has the same name and would
    // hide it.
    QCOMPARE(::chosenCatalog(requested, catalogs), catalog == u"-" ? QString() : catalog);
}

// Whatever the variables hold, the choice is one of the catalogs, or the texts as written for a
// traditional Chinese request and for nothing else.
void LanguageTest::anyEnvironmentChoosesACatalogOrTheTextsAsWritten()
{
    const QStringList catalogs{QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("zh_CN")};
    // A small alphabet of the letters in zh, TW, HK, MO, Hant, de, C and POSIX, plus the
    // separators, so that random strings often come close to real locale names.
    const QString alphabet = QStringLiteral("zhTWHKMOantdeCPOSIX_.-@:8 \u00e9");
    // The fixed seed makes every run try the same 20,000 environments, so a failure can be
    // repeated.
    QRandomGenerator random(31);
    for (int round = 0; round < 20000; ++round) {
        QString values[4];
        // Lengths run from 0 to 11, so empty variables turn up as well.
        for (QString &value : values)
            for (int i = int(random.bounded(12)); i > 0; --i)
                value += alphabet[int(random.bounded(alphabet.size()))];
        const QStringList requested = requestedLanguages([&](const char *name) {
            const std::string_view variable(name);
            return variable == "LANGUAGE"      ? values[0]
                   : variable == "LC_ALL"      ? values[1]
                   : variable == "LC_MESSAGES" ? values[2]
                                               : values[3];
        });
        const QString chosen = ::chosenCatalog(requested, catalogs);
        if (chosen.isEmpty()) {
            static const QRegularExpression traditional(QStringLiteral("^zh[_-](TW|HK|MO|Hant)"),
                                                        QRegularExpression::CaseInsensitiveOption);
            // Tested in one direction only: an empty choice needs a traditional request, but such
            // a request may still lose to an earlier one that has a catalog, as in "de:zh_TW".
            QVERIFY2(
                std::ranges::any_of(
                    requested, [](const QString &r) { return traditional.match(r).hasMatch(); }),
                qPrintable(requested.join(u'|')));
        } else {
            QVERIFY2(catalogs.contains(chosen), qPrintable(chosen));
        }
    }
}

// What the build embeds is what the program can choose from.
void LanguageTest::everyCatalogIsEmbedded()
{
    const QStringList embedded = catalogLanguages();
    for (const QString &language : QStringLiteral(QUILLBEACON_LANGUAGES).split(u','))
        QVERIFY2(embedded.contains(language), qPrintable(language));
    // Together with the loop above, equal sizes mean that nothing is embedded beyond the languages
    // the build names.
    QCOMPARE(embedded.size(), QStringLiteral(QUILLBEACON_LANGUAGES).split(u',').size());
}

// The host box takes a selected entry's sender from its caption, in whatever language it is
// written; and each catalog gives Qt the direction in which its language is written.
void LanguageTest::everyCatalogReadsItsOwnCaptions()
{
    for (const QString &language : catalogLanguages()) {
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/i18n/quillbeacon_") + language));
        QCoreApplication::installTranslator(&translator);
        // The dates bring their own commas, colons, digits and words such as "on" and "am", which
        // must not be taken for the end or the start of the sender.
        for (const char *date :
             {"04.01.27 10:00:00", "on Monday, am 4., le 4", "2027年1月4日", "04/01/2027, 10:00"})
            QCOMPARE(
                hostFromCaption(logCaption(QStringLiteral("10.0.0.7"), QString::fromUtf8(date))),
                QStringLiteral("10.0.0.7"));
        // Without a translation, translate() gives back the key itself, which is neither RTL nor
        // LTR, so a catalog that lacks the entry fails here.
        QCOMPARE(QCoreApplication::translate("QGuiApplication", "QT_LAYOUT_DIRECTION"),
                 language == u"ar" ? QStringLiteral("RTL") : QStringLiteral("LTR"));
        QCoreApplication::removeTranslator(&translator);
    }
}

// --help wraps at 79 columns, as the terminal counts them (Chinese and Japanese characters take
// two), also where the language writes no spaces between its words.
void LanguageTest::helpFitsATerminalInEveryLanguage()
{
    for (const QString &language : catalogLanguages()) {
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/i18n/quillbeacon_") + language));
        QCoreApplication::installTranslator(&translator);
        const QStringList lines = helpText().split(u'\n');
        // The lines are already translated, so the translator can go before the checks, which
        // leave the function when they fail.
        QCoreApplication::removeTranslator(&translator);
        // An empty or nearly empty help would pass the width check below without proving anything.
        QVERIFY(lines.size() > 20);
        for (const QString &line : lines) {
            int columns = 0;
            // Going by code points counts a character outside the 16-bit range once, not as two
            // halves. wcwidth() gives -1 for what it can't print, and max() keeps that from
            // shortening the line.
            for (const char32_t c : line.toUcs4())
                columns += std::max(0, ::wcwidth(wchar_t(c)));
            QVERIFY2(columns <= 79, qPrintable(language + QStringLiteral(": ") + line));
        }
    }
}

// A peer's text and a typed host go into translated texts as arguments, filled in one pass:
// whatever placeholders they hold stay as they are.
void LanguageTest::peerTextFillsNoPlaceholder()
{
    const QString body = QStringLiteral("%1 %2 %3 %4 %n %L1");
    QVERIFY(immediateNoticeText(QStringLiteral("10.0.0.7"), 4000, QStringLiteral("%2"), body)
                .endsWith(QStringLiteral("\r\n ") + body));
    // The interface name "%2" looks like a marker itself. Filling in one argument after another
    // could put the body in its place, whereas one pass leaves it standing.
    QCOMPARE(immediateNoticeText(QStringLiteral("10.0.0.7"), 4000, QStringLiteral("%2"), body),
             QStringLiteral("From 10.0.0.7 port 4000 on %2 , message : \r\n ") + body);
    QCOMPARE(sendFailedText(QStringLiteral("%1%2"), SendFailure::None, {}, 7),
             QStringLiteral("Send To %1%2 Fail !"));
    // Only the first host is named and the others are counted: two hosts give "1 more".
    QCOMPARE(waitingText({QStringLiteral("%2"), QStringLiteral("b")}),
             QStringLiteral("Waiting for %2 and 1 more..."));
}

// Installing a translator needs an application object, so this main creates a QCoreApplication,
// though no GUI.
QTEST_GUILESS_MAIN(LanguageTest)
#include "LanguageTest.moc"
