// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

// Paints the log's entries as the style paints list items: the style draws each entry's panel,
// selection and focus frame, and the caption comes from a text laid out once and kept, since
// every arrival paints the entries around the selection again.
class LogListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

private:
    const QStaticText &laidOut(const QString &caption, const QFont &font) const;
    // Where the style puts an entry's text and its focus frame.
    void place(const QStyleOptionViewItem &option, const QString &caption) const;
    void paintFocusFrame(QPainter *painter, const QStyleOptionViewItem &option) const;

    // Captions of the entries painted lately, laid out in `font_`.
    mutable QHash<QString, QStaticText> laidOut_;
    mutable QFont font_;
    // Where the style puts an item's text and its focus frame, relative to the item, for items
    // of `itemSize_` in `itemFont_`.
    mutable QSize itemSize_;
    mutable QFont itemFont_;
    mutable QMargins textMargins_;
    mutable QMargins focusMargins_;
};
