// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"
#include "platform/Logging.h"
#include "platform/bus/SessionBusProbe.h"
#include "platform/desktop/CaretBlink.h"
#include "platform/desktop/Dialogs.h"
#include "platform/desktop/SingleInstance.h"
#include "platform/desktop/TerminationSignals.h"
#include "platform/desktop/WaylandActivation.h"
#include "platform/text/Translations.h"
#include "windows/UDPDemo.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QFileInfo>
#include <QWindow>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {
// Qt gives a plain QWidget window the role of a filler; a screen reader looks for a window.
QAccessibleInterface *mainWindowAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String(TForm1::staticMetaObject.className()) && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

// A launch while a copy runs (the menu entry clicked again, autostart and a click) shows that
// copy's window instead of starting a second one, which could not take the port. A copy that does
// not answer within the bound is left alone, and this one starts as if it were the first.
std::unique_ptr<SingleInstance> claimSession(const QByteArray &activationToken)
{
    const SingleInstance::PrivateDirectory directory = SingleInstance::privateDirectory();
    if (directory.error) {
        qCWarning(lcDesktop).noquote()
            << QStringLiteral("No private directory for the running copy's socket (%1).")
                   .arg(directory.error.text());
        return nullptr;
    }
    // The desktop's token for the window this launch would open, which the running copy's
    // window takes instead, so that the compositor lets it come forward.
    auto instance = std::make_unique<SingleInstance>(
        directory.path, std::chrono::milliseconds(1000), activationToken);
    if (instance->failure())
        qCWarning(lcDesktop).noquote()
            << QStringLiteral("Quillbeacon: %1.").arg(instance->failure().text());
    return instance;
}

// Started from a terminal, the program tells where it went: a window hidden at once leaves a
// newcomer looking at the terminal.
void tellWhereItRuns(bool inTray)
{
    std::fprintf(stdout, "%s\n", whereItRunsText(inTray).toLocal8Bit().constData());
    std::fflush(stdout);
}
} // namespace

int main(int argc, char *argv[])
{
    // Out of the environment before any thread runs: nothing writes it later (see
    // WaylandActivation.h).
    const QByteArray activationToken = takeStartActivationToken();
    qInstallMessageHandler(writeLogMessage);
    // Before anything else: --help answers where there is no display, and a refused argument
    // opens no window and binds no port.
    if (const std::optional<int> status = answerCommandLine(argc, argv))
        return *status;
    const std::unique_ptr<SingleInstance> instance = claimSession(activationToken);
    if (instance && instance->role() == SingleInstance::Role::Handed)
        return 0;
    const int terminationDescriptor = TerminationSignals::block(); // before any thread starts
    QApplication application(argc, argv);
    installTranslations(); // before the first text; an Arabic catalog lays the windows out RTL
    QApplication::setApplicationName(
        applicationTitle(QFileInfo(QApplication::applicationFilePath()).fileName()));
    // Lets the desktop match the windows to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(QUILLBEACON_APP_ID));
    QAccessible::installFactory(mainWindowAccessible);

    TForm1Settings settings;
    // A bus that answers does so within a millisecond; one that does not within this bound is
    // taken for hung, and the window comes up without it (no tray over D-Bus, no screen reader).
    settings.beforeSessionBus = [] {
        avoidHungSessionBus(std::chrono::milliseconds(100));
    };
    TForm1 Form1(std::move(settings));
    TerminationSignals termination(terminationDescriptor);
    const CaretBlink caretBlink(std::chrono::seconds(10));
    QObject::connect(&termination, &TerminationSignals::received, &Form1, &QWidget::close);
    if (isatty(STDOUT_FILENO))
        QObject::connect(&Form1, &TForm1::placedAtStart, &tellWhereItRuns);
    Form1.show();
    if (QWindow *window = Form1.windowHandle())
        activateWithToken(*window, activationToken); // the launcher's, for this window
    if (instance)
        instance->serve([&Form1](const QByteArray &token) { Form1.showForward(token); });
    return QApplication::exec();
}
