// SPDX-License-Identifier: GPL-3.0-or-later
#include "UiLanguage.h"

#include <QDir>

namespace {

// language[_territory][.charset][@modifier], or the same with a script ("zh-Hant-TW"), reduced
// to its language and its territory or script.
struct LanguageTag {
    QString language;
    QString region; // a territory ("TW") or a script ("Hant")
};

LanguageTag parsed(const QString &name)
{
    QString core = name.section(u'@', 0, 0).section(u'.', 0, 0);
    core.replace(u'-', u'_');
    const QStringList parts = core.split(u'_', Qt::SkipEmptyParts);
    LanguageTag tag;
    if (!parts.isEmpty())
        tag.language = parts.front().toLower();
    if (parts.size() > 1)
        tag.region = parts[1];
    // A script before the territory ("sr_Latn_RS"): Chinese's tells the written form, which is
    // what matters there; elsewhere the territory does.
    if (parts.size() > 2 && parts[1].size() == 4 && tag.language != QLatin1String("zh"))
        tag.region = parts[2];
    return tag;
}

bool isCLocale(const QString &name)
{
    const QString core = name.section(u'.', 0, 0).section(u'@', 0, 0);
    return core.isEmpty() || core == QLatin1String("C") || core == QLatin1String("POSIX");
}

} // namespace

QStringList requestedLanguages(const std::function<QString(const char *)> &variable)
{
    QString messages;
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        messages = variable(name);
        if (!messages.isEmpty())
            break;
    }
    if (isCLocale(messages))
        return {QStringLiteral("C")};
    QStringList requested = variable("LANGUAGE").split(u':', Qt::SkipEmptyParts);
    requested << messages;
    return requested;
}

QStringList catalogLanguages()
{
    QStringList catalogs;
    for (const QString &file : QDir(QStringLiteral(":/i18n")).entryList({QStringLiteral("*.qm")}))
        catalogs << file.section(u'.', 0, 0).section(u'_', 1);
    return catalogs;
}

QString chosenCatalog(const QStringList &requested, const QStringList &catalogs)
{
    const QString english = QStringLiteral("en");
    for (const QString &name : requested) {
        if (isCLocale(name))
            return english;
        const LanguageTag tag = parsed(name);
        if (tag.language == QLatin1String("zh")) {
            // Chinese is written in one of two forms; the program's own texts are in the
            // traditional one.
            static const QStringList traditional{QStringLiteral("TW"), QStringLiteral("HK"),
                                                 QStringLiteral("MO"), QStringLiteral("Hant")};
            if (traditional.contains(tag.region, Qt::CaseInsensitive))
                return {};
            if (catalogs.contains(QLatin1String("zh_CN")))
                return QStringLiteral("zh_CN");
            continue;
        }
        const QString withRegion = tag.language + u'_' + tag.region.toUpper();
        if (!tag.region.isEmpty() && catalogs.contains(withRegion))
            return withRegion;
        if (catalogs.contains(tag.language))
            return tag.language;
    }
    return english;
}

QString qtCatalogFor(const QString &chosen)
{
    if (chosen.isEmpty())
        return QStringLiteral("zh_TW");
    if (chosen == QLatin1String("en"))
        return {};
    return chosen;
}
