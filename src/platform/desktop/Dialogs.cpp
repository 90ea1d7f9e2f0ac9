// SPDX-License-Identifier: GPL-3.0-or-later
#include "Dialogs.h"

#include "WindowSystem.h"
#include "platform/Logging.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Room left for the window manager's title bar and borders, which are not known before a
// window is shown.
constexpr int FrameAllowance = 64;
// The width at which a long text wraps, in average characters: lines as long as a reader follows.
constexpr int WrapCharacters = 70;

// The widest a message box lets itself be on that screen; it cuts whatever is wider.
int messageBoxWidthLimit(const QRect &available)
{
    if (available.width() <= 1024)
        return available.width();
    return std::min(available.width() - 480, 1000);
}

bool isCommand(const QString &line)
{
    return line.startsWith(QLatin1String("sudo "));
}

// The notice's text in a read-only text field rather than the box's label: it can be selected
// and copied with the mouse and the keyboard, and a screen reader reads it as text. The field
// takes the size its text needs, within the screen, wrapping long lines and scrolling what is
// still too tall; a command of the program's own stays on one line, so that it reads and copies
// as it is typed, and scrolls sideways on a screen too narrow for it.
void layOutText(QMessageBox *box, bool commandsUnbroken)
{
    const QScreen *screen = box->screen() ? box->screen() : QGuiApplication::primaryScreen();
    box->ensurePolished();
    auto *grid = qobject_cast<QGridLayout *>(box->layout());
    auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    if (!screen || !grid || !label)
        return;
    int row = 0, column = 0, rowSpan = 1, columnSpan = 1;
    grid->getItemPosition(grid->indexOf(label), &row, &column, &rowSpan, &columnSpan);
    grid->removeWidget(label);
    label->hide(); // kept: it holds the box's text()

    auto *view = new QTextEdit(box);
    view->setObjectName(QStringLiteral("NoticeText"));
    //: What a screen reader calls the field that holds a notice's text
    view->setAccessibleName(QCoreApplication::translate("Notices", "Notice text"));
    view->setReadOnly(true);
    view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    view->setFrameShape(QFrame::NoFrame);
    view->setFont(label->font());
    // It looks as the label did: on the box's own background.
    QPalette palette = view->palette();
    palette.setColor(QPalette::Base, box->palette().color(QPalette::Window));
    view->setPalette(palette);
    view->setLineWrapMode(QTextEdit::WidgetWidth);
    view->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    view->setTabChangesFocus(true);
    QString text = box->text();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    view->setPlainText(text);
    QTextDocument *document = view->document();
    if (commandsUnbroken) {
        QTextCursor cursor(document);
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
            if (isCommand(block.text())) {
                cursor.setPosition(block.position());
                QTextBlockFormat format = block.blockFormat();
                format.setNonBreakableLines(true);
                cursor.setBlockFormat(format);
            }
    }
    grid->addWidget(view, row, column, rowSpan, columnSpan);

    // What the rest of the box takes beside and below the text.
    view->setFixedSize(1, 1);
    grid->activate();
    const QSize rest = grid->totalMinimumSize() - QSize(1, 1);
    const QRect available = screen->availableGeometry();
    const int widest =
        std::min(available.width() - FrameAllowance * 2, messageBoxWidthLimit(available)) -
        rest.width();
    const int tallest = available.height() - FrameAllowance - rest.height();

    // Measured on a copy: the field lays its own document out at its own width.
    const std::unique_ptr<QTextDocument> measured(document->clone());
    measured->setDefaultFont(view->font());
    measured->setDefaultTextOption(document->defaultTextOption());
    measured->setDocumentMargin(document->documentMargin());
    measured->setTextWidth(-1);
    const qreal natural = measured->size().width();
    const qreal wrapped = label->fontMetrics().averageCharWidth() * WrapCharacters;
    measured->setTextWidth(std::min(natural, wrapped));
    // A command wider than the wrapping width makes the text as wide as it.
    const int barWidth = view->verticalScrollBar()->sizeHint().width();
    const int barHeight = view->horizontalScrollBar()->sizeHint().height();
    int width = std::max(1, std::min(int(std::ceil(measured->size().width())), widest));
    measured->setTextWidth(width);
    const auto wider = [&] {
        return measured->size().width() > width + 0.5;
    };
    bool sideways = wider();
    const bool down = measured->size().height() + (sideways ? barHeight : 0) > tallest;
    if (down) {
        // The bar comes off the text's share, within what the box may take.
        width = std::max(1, std::min(width, widest - barWidth));
        measured->setTextWidth(width);
        sideways = wider();
    }
    const int height = down
                           ? std::max(label->fontMetrics().height(), tallest)
                           : int(std::ceil(measured->size().height())) + (sideways ? barHeight : 0);
    if (down)
        width += barWidth;
    // Each bar as the sizes above need it: left to itself, a bar shown for the field's first
    // size narrows the text, whose longer lines then keep both bars.
    view->setHorizontalScrollBarPolicy(sideways ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(down ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    view->setFixedSize(width, height);
}

} // namespace

QString applicationTitle(const QString &programFileName)
{
    const QString stem = programFileName.section(u'.', 0, 0);
    return stem.left(1) + stem.mid(1).toLower();
}

QString errorBoxText(const QString &message)
{
    // A translation into Chinese or Japanese ends its sentences with their own full stops.
    static const QString wideStops = QStringLiteral("\u3002\uFF0E\uFF01\uFF1F");
    if (!message.isEmpty() && message.back() > QChar(u'.') && !wideStops.contains(message.back()))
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
    layOutText(box, !next.fromPeer);
    // OK has the keyboard, so that Return and Escape close the notice; Tab reaches the text.
    box->setDefaultButton(QMessageBox::Ok);
    box->button(QMessageBox::Ok)->setFocus();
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
