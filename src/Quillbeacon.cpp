#include "UDPDemo.h"
#include "platform/Dialogs.h"
#include "platform/TerminationSignals.h"

#include <QApplication>
#include <QFileInfo>

int main(int argc, char *argv[])
{
    const int terminationDescriptor = TerminationSignals::block(); // before any thread starts
    QApplication application(argc, argv);
    QApplication::setApplicationName(
        applicationTitle(QFileInfo(QApplication::applicationFilePath()).fileName()));

    TForm1 Form1;
    TerminationSignals termination(terminationDescriptor);
    QObject::connect(&termination, &TerminationSignals::received, &Form1, &QWidget::close);
    Form1.show();
    return QApplication::exec();
}
