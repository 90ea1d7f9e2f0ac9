// Install-time tool: writes the manual page Quillbeacon(1) to standard output, from the same text
// that `Quillbeacon --help` prints, with the files as they are installed.
// Usage: manual-page BINDIR DATADIR MANDIR DOCDIR   (the installed directories, absolute)

#include "CommandLine.h"

#include <QString>
#include <QStringList>
#include <cstdio>

namespace {

// Text for troff: no request at a line's start, no escapes of its own, minus signs where a
// command or an option is written (so that it can be copied), plain ASCII.
QString escaped(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        // Each character is looked at once, so a backslash added here is never escaped again:
        // "a-b" becomes "a\-b", and a lone "\" becomes "\e".
        if (c == u'\\')
            out += QStringLiteral("\\e");
        else if (c == u'-')
            out += QStringLiteral("\\-");
        else if (c.unicode() > 0x7e || c.unicode() < 0x20)
            out += QStringLiteral("\\[u%1]").arg(c.unicode(), 4, 16, QChar(u'0')).toUpper();
        else
            out += c;
    }
    // troff reads a line that begins with "." or "'" as a request and would drop the text; the
    // zero-width "\&" in front makes ".desktop" print as written. It goes in after the loop, which
    // would otherwise escape its backslash.
    if (out.startsWith(u'.') || out.startsWith(u'\''))
        out.prepend(QStringLiteral("\\&"));
    return out;
}

// The title is written as given, not through escaped(), so callers pass plain words. The quotes
// keep "EXIT STATUS" a single argument of .SH.
void section(QString &page, const QString &title)
{
    page += QStringLiteral(".SH \"") + title + QStringLiteral("\"\n");
}

// For each item, .TP takes the next line as the tag and the one after as its indented text.
// termFont is the name of the macro that sets the tag, so "B" gives a line starting ".B ".
void items(QString &page, const QList<UsageItem> &list, const QString &termFont)
{
    for (const UsageItem &item : list)
        page += QStringLiteral(".TP\n.") + termFont + u' ' + escaped(item.term) + u'\n' +
                escaped(item.text) + u'\n';
}

} // namespace

int main(int argc, char *argv[])
{
    // Four directories plus the program's name; argv[1] to argv[4] are read below on the strength
    // of this check.
    if (argc != 5) {
        std::fprintf(stderr, "usage: manual-page BINDIR DATADIR MANDIR DOCDIR\n");
        return 2;
    }
    const QString bindir = QString::fromLocal8Bit(argv[1]);
    const QString datadir = QString::fromLocal8Bit(argv[2]);
    const QString mandir = QString::fromLocal8Bit(argv[3]);
    const QString docdir = QString::fromLocal8Bit(argv[4]);
    const QString appId = QStringLiteral(QUILLBEACON_APP_ID);
    const Usage &described = usage();
    // Paths stay unescaped here because items() escapes them as it writes them. Nothing looks at
    // the disk: the list is built from the arguments alone.
    const QList<UsageItem> installed{
        {bindir + u'/' + described.name,
         QStringLiteral("the program, with the capability cap_net_bind_service")},
        {datadir + QStringLiteral("/applications/") + appId + QStringLiteral(".desktop"),
         QStringLiteral("its entry in the desktop's menu")},
        {datadir + QStringLiteral("/metainfo/") + appId + QStringLiteral(".metainfo.xml"),
         QStringLiteral("its description for software centres (AppStream)")},
        {datadir + QStringLiteral("/icons/hicolor/*/apps/") + appId + QStringLiteral(".png"),
         QStringLiteral("its icon, in each size of the icon theme")},
        {mandir + QStringLiteral("/man1/") + described.name + QStringLiteral(".1.gz"),
         QStringLiteral("this manual page")},
        {docdir + QStringLiteral("/copyright"),
         QStringLiteral("its licence: the GNU General Public License, version 3 or later")},
        {docdir + QStringLiteral("/changelog.gz"), QStringLiteral("its history")},
    };

    // The empty third field is the date, so the page doesn't change with the day it is made. The
    // version is trimmed first, as .TH needs all its fields on one line.
    QString page = QStringLiteral(".TH \"") + described.name.toUpper() +
                   QStringLiteral("\" 1 \"\" \"") + escaped(versionText().trimmed()) +
                   QStringLiteral("\" \"User Commands\"\n");
    // Paths and commands are long words: left-aligned and unhyphenated, they stay whole.
    page += QStringLiteral(".ad l\n.nh\n");
    section(page, QStringLiteral("NAME"));
    // Indexers such as mandb look for this "name \- summary" form; the separator is already troff,
    // so it bypasses escaped().
    page += escaped(described.name) + QStringLiteral(" \\- ") + escaped(described.summary) + u'\n';
    section(page, QStringLiteral("SYNOPSIS"));
    page += QStringLiteral(".B ") + escaped(described.name) + u'\n' + escaped(described.synopsis) +
            u'\n';
    section(page, QStringLiteral("DESCRIPTION"));
    // .PP goes only between paragraphs, since .SH already starts the first.
    for (qsizetype i = 0; i < described.description.size(); ++i)
        page +=
            (i ? QStringLiteral(".PP\n") : QString()) + escaped(described.description[i]) + u'\n';
    section(page, QStringLiteral("OPTIONS"));
    items(page, described.options, QStringLiteral("B"));
    // .PP ends the indentation left by the last option, bringing this paragraph back to the
    // margin.
    page += QStringLiteral(".PP\n") + escaped(described.qtOptions) + u'\n';
    section(page, QStringLiteral("EXIT STATUS"));
    items(page, described.exitStatus, QStringLiteral("B"));
    section(page, QStringLiteral("ENVIRONMENT"));
    items(page, described.environment, QStringLiteral("B"));
    section(page, QStringLiteral("FILES"));
    items(page, described.files + installed, QStringLiteral("I"));
    section(page, QStringLiteral("SEE ALSO"));
    page += QStringLiteral(".BR setcap (8),\n.BR getcap (8)\n");
    std::fputs(page.toUtf8().constData(), stdout);
    return std::ferror(stdout) ? 1 : 0;
}
