#pragma once
// The group list in the left panel of the guests, rooms, room types and
// services sections (`lstMain`): a tree without header whose top node is the
// root group and whose children are the other groups, in the order of the
// section's group list. Each node carries the group's ID, name, IsSystem and
// description in hidden columns, and its caption as HTML (bold name, the
// member count in blue) that the caption column draws. What a group holds
// stays with the section's group list: SelectedGroup finds the chosen group
// there.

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
    GroupTreeColumnCount = 5
};

// Data role of the caption column: the HTML it is drawn from.
inline constexpr int GroupCaptionHtmlRole = Qt::UserRole + 2;

// The caption of a group in HTML, in Verdana: the root group bold dark blue
// at 7 points; without counts bold blue at 7 points; with counts at 8
// points, the name bold for a group of the user's own (IsSystem 0),
// followed by the count in blue (nothing for a count below 0). The name is
// shown as written, never read as HTML.
QString GroupCaption(const TGroup& group, bool withCounts);

// No header, no editing, the columns with all but the caption hidden, the
// caption drawn as rich text; node images by index from `images` (default: a
// closed and an open folder).
void PrepareGroupTree(QTreeWidget* tree, const QList<QIcon>& images = QList<QIcon>());

// Rebuilds the tree: the first group as the top node, every further group as
// its child in list order, the top node expanded. No node is selected afterwards.
void FillGroupTree(QTreeWidget* tree, const TGroupList& groups, bool withCounts);

// Rewrites the captions of the children (second group -> first child, and so
// on) with the count form; the other columns stay as they are.
void ShowGroupCounts(QTreeWidget* tree, const TGroupList& groups);

// The group of the selected node in the list the tree was filled from (the
// top node is the first group, its children the others in order); null
// when no node is selected or the list no longer holds that group.
const TGroup* SelectedGroup(const QTreeWidget* tree, const TGroupList& groups);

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
