#include "Dialogs.h"

#include "WindowSystem.h"
#include "platform/Logging.h"

#include <QApplication>
#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

namespace {

// Room left for the window manager's title bar and borders, which are not known before a
// window is shown.
constexpr int FrameAllowance = 64;

// A notice taller than the screen would put its title and its OK out of reach: its text scrolls
// inside it instead, and the notice keeps to the screen's available area.
void fitIntoScreen(QMessageBox *box)
{
    const QScreen *screen = box->screen() ? box->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const int maxHeight = available.height() - FrameAllowance;
    box->ensurePolished();
    auto *grid = qobject_cast<QGridLayout *>(box->layout());
    auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    if (!grid || !label)
        return;
    // The box wraps a long text itself when it is shown, at about this width.
    const int width = std::min(label->fontMetrics().averageCharWidth() * 70,
                               available.width() - FrameAllowance * 2);
    const bool wrapped = label->wordWrap();
    label->setWordWrap(true);
    if (label->heightForWidth(width) <= maxHeight / 2) {
        label->setWordWrap(wrapped);
        return;
    }
    int row = 0, column = 0, rowSpan = 1, columnSpan = 1;
    grid->getItemPosition(grid->indexOf(label), &row, &column, &rowSpan, &columnSpan);
    grid->removeWidget(label);
    auto *scroller = new QScrollArea(box);
    scroller->setObjectName(QStringLiteral("NoticeText"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setWidgetResizable(true);
    scroller->setFocusPolicy(Qt::NoFocus); // OK keeps the focus: Return and Escape close it
    scroller->setWidget(label);
    scroller->setFixedWidth(width + scroller->verticalScrollBar()->sizeHint().width());
    scroller->setFixedHeight(std::min(label->heightForWidth(width), maxHeight));
    grid->addWidget(scroller, row, column, rowSpan, columnSpan);
    grid->activate();
    // What the rest of the notice takes comes off the text's share.
    const int over = grid->totalSizeHint().height() - maxHeight;
    if (over > 0)
        scroller->setFixedHeight(
            std::max(label->fontMetrics().height(), scroller->height() - over));
}

} // namespace

QString applicationTitle(const QString &programFileName)
{
    const QString stem = programFileName.section(u'.', 0, 0);
    return stem.left(1) + stem.mid(1).toLower();
}

QString errorBoxText(const QString &message)
{
    if (!message.isEmpty() && message.back() > QChar(u'.'))
        return message + u'.';
    return message;
}

Notices::Notices(QObject *parent) : QObject(parent) {}

Notices::~Notices()
{
    delete shown_;
}

void Notices::postNotice(const QString &text, std::function<void()> afterClose)
{
    enqueue({text, QMessageBox::NoIcon, std::move(afterClose), false});
}

bool Notices::postPeerNotice(const QString &text)
{
    if (waitingFromPeers_ >= MaxWaitingFromPeers)
        return false;
    enqueue({text, QMessageBox::NoIcon, {}, true});
    return true;
}

void Notices::postError(const QString &message, const QString &remedy)
{
    QString text = errorBoxText(message);
    if (!remedy.isEmpty())
        text += QStringLiteral("\r\n\r\n") + remedy;
    qCWarning(lcDesktop).noquote() << text;
    enqueue({text, QMessageBox::Critical, {}, false});
}

void Notices::enqueue(Pending pending)
{
    if (pending.fromPeer)
        ++waitingFromPeers_;
    waiting_.push_back(std::move(pending));
    if (!shown_)
        showNext();
}

void Notices::showNext()
{
    if (waiting_.empty())
        return;
    Pending next = std::move(waiting_.front());
    waiting_.pop_front();
    if (next.fromPeer)
        --waitingFromPeers_;

    auto *box =
        new QMessageBox(next.icon, QApplication::applicationName(), next.text, QMessageBox::Ok);
    box->setTextFormat(Qt::PlainText);     // a peer's text is data, never markup
    box->setEscapeButton(QMessageBox::Ok); // Escape closes it as OK does
    // Every notice has the same title: a screen reader announces it by what it says.
    box->setAccessibleName(next.text);
    if (next.icon == QMessageBox::Critical)
        //: What a screen reader says of the error box, besides its text.
        box->setAccessibleDescription(QCoreApplication::translate("Notices", "Error"));
    box->setWindowModality(Qt::ApplicationModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QMessageBox::finished, this, [this, afterClose = std::move(next.afterClose)] {
        shown_ = nullptr;
        if (afterClose)
            afterClose();
        showNext();
    });
    fitIntoScreen(box);
    shown_ = box;
    box->show();
    emit noticeShown(box);
}

void Notices::takeFocus()
{
    if (!shown_)
        return;
    // A Wayland compositor gives the focus to the window it maps last, and a program may not
    // take it: mapped again after the window it blocks, the notice is the one focused.
    if (isWayland()) {
        shown_->hide();
        shown_->show();
    }
    shown_->raise();
    shown_->activateWindow();
}
