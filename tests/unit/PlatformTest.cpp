#include <QtTest>
class PlatformTest : public QObject { Q_OBJECT };
QTEST_GUILESS_MAIN(PlatformTest)
#include "PlatformTest.moc"
