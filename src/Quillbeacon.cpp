#include "CommandLine.h"
#include "platform/CaretBlink.h"
#include "platform/Dialogs.h"
#include "platform/SessionBusProbe.h"
#include "platform/TerminationSignals.h"
#include "windows/UDPDemo.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QFileInfo>

namespace {
// Qt gives a plain QWidget window the role of a filler; a screen reader looks for a window.
QAccessibleInterface *mainWindowAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String(TForm1::staticMetaObject.className()) && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}
} // namespace

int main(int argc, char *argv[])
{
    // Before anything else: --help answers where there is no display, and a refused argument
    // opens no window and binds no port.
    if (const std::optional<int> status = answerCommandLine(argc, argv))
        return *status;
    const int terminationDescriptor = TerminationSignals::block(); // before any thread starts
    QApplication application(argc, argv);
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
    Form1.show();
    return QApplication::exec();
}
