/*
 * Records the geometry of a panel's right-anchored direct children once, then recomputes their
 * places from that record whenever the panel is resized. An event filter does this; it is a child
 * of the panel and goes with it. Since the recorded rectangles are never updated, repeated resizes
 * cannot make positions drift.
 */
#include "Anchors.h"

#include <QEvent>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace {

class RightEdgeAnchors : public QObject {
public:
    struct Anchored {
        QWidget *child;
        QRect drawn;
        bool stretches;
    };

    RightEdgeAnchors(QWidget *panel, int drawnWidth, std::vector<Anchored> anchored)
        : QObject(panel), drawnWidth_(drawnWidth), anchored_(std::move(anchored))
    {
        panel->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            follow(static_cast<QWidget *>(watched)->width());
        return false;
    }

private:
    void follow(int width) const
    {
        // With drawnWidth_ 400 and width 460, grown is 60: a child at x 300, 80 wide, moves to x
        // 360, or, stretching, stays and becomes 140 wide.
        const int grown = std::max(0, width - drawnWidth_);
        for (const Anchored &a : anchored_)
            a.child->setGeometry(a.stretches ? a.drawn.adjusted(0, 0, grown, 0)
                                             : a.drawn.translated(grown, 0));
    }

    const int drawnWidth_;
    const std::vector<Anchored> anchored_;
};

} // namespace

void anchorToRightEdge(QWidget *panel, int drawnWidth)
{
    std::vector<RightEdgeAnchors::Anchored> anchored;
    for (QWidget *child : panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const QStringList anchors =
            child->property("anchors").toString().split(u' ', Qt::SkipEmptyParts);
        if (anchors.contains(QLatin1String("right")))
            anchored.push_back({child, child->geometry(), anchors.contains(QLatin1String("left"))});
    }
    if (!anchored.empty())
        new RightEdgeAnchors(panel, drawnWidth, std::move(anchored));
}
