#pragma once
// The group list in the left panel of the guests, rooms, room types and
// services sections (`lstMain`): a tree without header whose top node is the
// root group and whose children are the other groups. Each node carries the
// group's ID, name, IsSystem, description and filter in hidden columns, and a
// rich-text caption (bold name, the member count in blue) kept as the
// original rich text and drawn from an HTML rendering of it.

#include "core/store/group_records.h"

#include <QIcon>
#include <QList>
#include <QStyledItemDelegate>

class QTreeWidget;
class QTreeWidgetItem;

// Columns of the group list, by position.
enum TGroupTreeColumn {
    GroupCaptionColumn = 0,
    GroupIDColumn = 1,
    GroupNameColumn = 2,
    GroupIsSystemColumn = 3,
    GroupDescriptionColumn = 4,
    GroupFilterColumn = 5,
    GroupTreeColumnCount = 6
};

// Data roles of the caption column: the rich text, and the HTML it is drawn from.
inline constexpr int GroupCaptionRtfRole = Qt::UserRole + 1;
inline constexpr int GroupCaptionHtmlRole = Qt::UserRole + 2;

// The caption of a group: the root group bold dark blue at 7 points; without
// counts bold blue at 7 points; with counts at 8 points, the name bold for a
// group of the user's own (IsSystem 0), followed by the count in blue
// (nothing for a count below 0).
QString GroupCaption(const TGroup& group, bool withCounts);

// HTML for the rich text the captions use: bold on and off, text colour from
// the colour table, font size, the font of the font table, \'hh and \uN
// characters. Unknown control words are skipped.
QString RtfToHtml(const QString& rtf);

// No header, no editing, the six columns with all but the caption hidden, the
// caption drawn as rich text; node images by index from `images` (default: a
// closed and an open folder).
void PrepareGroupTree(QTreeWidget* tree, const QList<QIcon>& images = QList<QIcon>());

// Rebuilds the tree: the first group as the top node, every further group as
// its child in list order, the top node expanded. No node is selected afterwards.
void FillGroupTree(QTreeWidget* tree, const TGroupList& groups, bool withCounts);

// Rewrites the captions of the children (second group -> first child, and so
// on) with the count form; the other columns stay as they are.
void ShowGroupCounts(QTreeWidget* tree, const TGroupList& groups);

// The filter (column 5) of the selected node; empty when none is selected.
QString SelectedGroupFilter(const QTreeWidget* tree);

// When the tree has nodes and none is selected, selects the top node (which
// makes the section load its list) and returns true; false otherwise.
bool SelectTopGroupIfNone(QTreeWidget* tree);

// Draws the caption column from its HTML rendering.
class TRichTextDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
