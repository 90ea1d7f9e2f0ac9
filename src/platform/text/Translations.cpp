// SPDX-License-Identifier: GPL-3.0-or-later
#include "Translations.h"

#include "UiLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

//: Not a text to show: "LTR" for a language written from left to right, "RTL" for one written
//: from right to left. Qt lays the windows out in that direction.
[[maybe_unused]] const char *const LayoutDirection =
    QT_TRANSLATE_NOOP("QGuiApplication", "QT_LAYOUT_DIRECTION");

//: Not shown: the word of each catalog on itself, where its translators read it. Say in it that
//: the translation was made without a native speaker and that corrections are welcome.
[[maybe_unused]] const char *const CatalogNote = QT_TRANSLATE_NOOP(
    "AboutThisCatalog", "This catalog was written by the program's developers. A native "
                        "speaker's review is welcome: corrections of any size improve it.");

void install(const QString &file, const QString &directory)
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(file, directory))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

void installTranslations(const QString &catalog)
{
    if (!catalog.isEmpty())
        install(QStringLiteral("quillbeacon_") + catalog, QStringLiteral(":/i18n"));
    if (const QString qt = qtCatalogFor(catalog); !qt.isEmpty())
        install(QStringLiteral("qtbase_") + qt, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

QString installTranslations()
{
    const QString catalog = chosenCatalog(
        requestedLanguages([](const char *name) { return qEnvironmentVariable(name); }),
        catalogLanguages());
    installTranslations(catalog);
    return catalog;
}
