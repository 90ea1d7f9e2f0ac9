#include <QtTest>
class ReceiveWindowTest : public QObject { Q_OBJECT };
QTEST_MAIN(ReceiveWindowTest)
#include "ReceiveWindowTest.moc"
