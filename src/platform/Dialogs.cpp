/*
 * Shows notices and errors in message boxes, one after another. Posting puts an entry at the back
 * of a queue and shows it at once if no box is up; closing a box runs that entry's follow-up and
 * moves on to the next. The caller is not held up, since a box is shown rather than executed. The
 * two free functions shape the text of titles and errors.
 */
#include "Dialogs.h"

#include <QApplication>
#include <QDebug>

QString applicationTitle(const QString &programFileName)
{
    // Keeps what stands before the first dot, its first letter unchanged and the rest in lower
    // case: "NOTES.EXE" gives "Notes".
    const QString stem = programFileName.section(u'.', 0, 0);
    return stem.left(1) + stem.mid(1).toLower();
}

QString errorBoxText(const QString &message)
{
    // Compares character codes: a letter or digit comes after '.', so "Disk full" gains a full
    // stop, while text ending in '.', '!' or ')' stays as it is.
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
    qWarning().noquote() << text;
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
    // The limit covers waiting notices only, so a peer's notice gives up its place when it is
    // shown, not when it is closed.
    if (next.fromPeer)
        --waitingFromPeers_;

    auto *box =
        new QMessageBox(next.icon, QApplication::applicationName(), next.text, QMessageBox::Ok);
    box->setTextFormat(Qt::PlainText);     // a peer's text is data, never markup
    box->setEscapeButton(QMessageBox::Ok); // Escape closes it as OK does
    // Every notice has the same title: a screen reader announces it by what it says.
    box->setAccessibleName(next.text);
    if (next.icon == QMessageBox::Critical)
        box->setAccessibleDescription(QStringLiteral("Error"));
    box->setWindowModality(Qt::ApplicationModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QMessageBox::finished, this, [this, afterClose = std::move(next.afterClose)] {
        shown_ = nullptr;
        if (afterClose)
            afterClose();
        showNext();
    });
    shown_ = box;
    box->show();
    emit noticeShown(box);
}
