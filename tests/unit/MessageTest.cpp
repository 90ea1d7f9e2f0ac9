#include <QtTest>
class MessageTest : public QObject { Q_OBJECT };
QTEST_GUILESS_MAIN(MessageTest)
#include "MessageTest.moc"
