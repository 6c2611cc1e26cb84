/*
 * Builds and paints group trees on a QTreeWidget. PrepareGroupTree runs once per tree: it sets the
 * columns, hides all but the caption, installs TRichTextDelegate and stores the images in a tree
 * property. FillGroupTree then makes the first group of the list the top node and every later
 * group a child of it, in list order. Each caption is kept both as plain text and as HTML under
 * GroupCaptionHtmlRole, which the delegate paints. SelectedGroup maps the selection back to the
 * list by position and then by ID, and ShowGroupCounts rewrites the child captions by the same
 * position rule.
 */
#include "ui/framework/group_tree.h"

#include "ui/widgets/program_icons.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>
#include <QTreeWidget>
#include <QVariantList>

namespace {
// The property under which PrepareGroupTree stores each tree's images, so every tree carries its
// own set.
const char* const ImagesProperty = "GroupImages";

// The captions' colours: the root group's dark blue, the others' blue.
const QString DarkBlue = QStringLiteral("#000080");
const QString Blue = QStringLiteral("#0000ff");

// A run of a caption: the text escaped, its look in one style.
QString Run(const QString& text, const QString& style) {
    // The text is escaped, so a name holding "<" or "&" shows literally and not as markup.
    return QStringLiteral("<span style=\"") + style + QStringLiteral("\">") + text.toHtmlEscaped() +
           QStringLiteral("</span>");
}

// The caption's runs in the captions' font, kept on one line.
QString Caption(qreal points, const QString& runs) {
    // %1 is the point size; white-space:pre keeps the caption from wrapping.
    return QStringLiteral("<span style=\"white-space:pre; font-family:'Verdana'; font-size:%1pt;\">")
               .arg(points) +
           runs + QStringLiteral("</span>");
}

// ---- Group nodes ---------------------------------------------------------------------

QList<QIcon> DefaultGroupImages() {
    return {ProgramIcon(QStringLiteral("folder")), ProgramIcon(QStringLiteral("folder-open"))};
}

// Looks up the index in the tree's stored images, then in the defaults, and otherwise returns a
// null icon. For example, if a tree stored one image, index 1 falls back to the default
// "folder-open".
QIcon GroupImage(const QTreeWidget* tree, int index) {
    const QVariantList images = tree->property(ImagesProperty).toList();
    if (index >= 0 && index < images.size())
        return images[index].value<QIcon>();
    const QList<QIcon> defaults = DefaultGroupImages();
    return index >= 0 && index < defaults.size() ? defaults[index] : QIcon();
}

// The plain words of a caption, for accessibility and keyboard search.
QString PlainCaption(const TGroup& group, bool withCounts) {
    // A negative Count means no count is shown; otherwise a group "VIP" with Count 3 reads
    // "VIP(3)".
    if (group.IsRoot == 1 || !withCounts || group.Count < 0)
        return group.Name;
    return group.Name + QStringLiteral("(%1)").arg(group.Count);
}

void SetCaption(QTreeWidgetItem* item, const TGroup& group, bool withCounts) {
    // Both forms are set: the delegate paints the HTML, while the plain text serves search and
    // accessibility.
    item->setText(GroupCaptionColumn, PlainCaption(group, withCounts));
    item->setData(GroupCaptionColumn, GroupCaptionHtmlRole, GroupCaption(group, withCounts));
}

void SetNode(QTreeWidgetItem* item, const QTreeWidget* tree, const TGroup& group, bool withCounts) {
    SetCaption(item, group, withCounts);
    // The hidden columns carry the group's fields; SelectedGroup reads the ID back from
    // GroupIDColumn.
    item->setText(GroupIDColumn, QString::number(group.ID));
    item->setText(GroupNameColumn, group.Name);
    item->setText(GroupIsSystemColumn, QString::number(group.IsSystem));
    item->setText(GroupDescriptionColumn, group.Description);
    // The selected image shows while the node is selected. Both are drawn
    // for the usual scale factors, so that a scaled tree shows sharp pictures.
    QIcon icon;
    const QIcon normal = GroupImage(tree, group.DefaultImage);
    const QIcon selected = GroupImage(tree, group.SelectedImage);
    // Two sizes times three ratios add six pixmaps per image that is not null.
    for (const QSize& size : {QSize(16, 16), QSize(32, 32)})
        for (const qreal ratio : {1.0, 1.5, 2.0}) {
            if (!normal.isNull())
                icon.addPixmap(normal.pixmap(size, ratio), QIcon::Normal);
            if (!selected.isNull())
                icon.addPixmap(selected.pixmap(size, ratio), QIcon::Selected);
        }
    item->setIcon(GroupCaptionColumn, icon);
    // These flags leave the node neither editable, checkable nor draggable.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
}

void PrepareCaption(QTextDocument& document, const QStyleOptionViewItem& option, const QModelIndex& index) {
    // Shared by paint and sizeHint, so a caption is measured exactly as it is drawn.
    document.setDocumentMargin(1);
    document.setDefaultFont(option.font);
    document.setHtml(index.data(GroupCaptionHtmlRole).toString());
}
} // namespace

QString GroupCaption(const TGroup& group, bool withCounts) {
    // Only IsRoot equal to 1 counts as the root. It is drawn bold and dark blue at 7 points, and
    // its count is never shown.
    if (group.IsRoot == 1)
        return Caption(7, Run(group.Name, QStringLiteral("font-weight:bold; color:") + DarkBlue));
    if (!withCounts)
        return Caption(7, Run(group.Name, QStringLiteral("font-weight:bold; color:") + Blue));
    // A group of the user's own stands out by its bold name.
    QString runs = Run(group.Name, group.IsSystem == 0 ? QStringLiteral("font-weight:bold") : QString());
    // The count run is added only when Count is 0 or more, and these captions are drawn at 8
    // points.
    if (group.Count >= 0)
        runs += Run(QStringLiteral("(%1)").arg(group.Count), QStringLiteral("color:") + Blue);
    return Caption(8, runs);
}

void PrepareGroupTree(QTreeWidget* tree, const QList<QIcon>& images) {
    if (!tree)
        return;
    tree->setColumnCount(GroupTreeColumnCount);
    tree->setHeaderHidden(true);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    // Hides every column from GroupIDColumn up to the last one, leaving only the columns before it
    // visible.
    for (int column = GroupIDColumn; column < GroupTreeColumnCount; ++column)
        tree->setColumnHidden(column, true);
    tree->header()->setStretchLastSection(false);
    tree->header()->setSectionResizeMode(GroupCaptionColumn, QHeaderView::Stretch);
    // The tree becomes the delegate's parent and owner.
    tree->setItemDelegateForColumn(GroupCaptionColumn, new TRichTextDelegate(tree));
    QVariantList stored;
    // An empty list stores the two default folder images instead.
    for (const QIcon& image : images.isEmpty() ? DefaultGroupImages() : images)
        stored << QVariant::fromValue(image);
    tree->setProperty(ImagesProperty, stored);
}

void FillGroupTree(QTreeWidget* tree, const TGroupList& groups, bool withCounts) {
    if (!tree)
        return;
    // The earlier updates state is restored at the end, not forced on, so a caller that had
    // updates off keeps them off.
    const bool updates = tree->updatesEnabled();
    tree->setUpdatesEnabled(false);
    tree->clear();
    QTreeWidgetItem* top = nullptr;
    for (const auto& group : groups) {
        // Only the first group is top-level; every later one becomes its child, so group i is
        // child i-1.
        QTreeWidgetItem* item = top ? new QTreeWidgetItem(top) : new QTreeWidgetItem(tree);
        SetNode(item, tree, *group, withCounts);
        if (!top)
            top = item;
    }
    // The top node is expanded so its children show straight away.
    if (top)
        top->setExpanded(true);
    tree->setUpdatesEnabled(updates);
}

void ShowGroupCounts(QTreeWidget* tree, const TGroupList& groups) {
    if (!tree || tree->topLevelItemCount() == 0)
        return;
    QTreeWidgetItem* top = tree->topLevelItem(0);
    // Group i is written to child i-1, and the loop stops at whichever runs out first: with 4
    // groups and 2 children, groups 1 and 2 update children 0 and 1. The top node's caption is
    // left untouched.
    for (int i = 1; i < groups.Count() && i - 1 < top->childCount(); ++i)
        SetCaption(top->child(i - 1), *groups.Item(i), true);
}

const TGroup* SelectedGroup(const QTreeWidget* tree, const TGroupList& groups) {
    if (!tree)
        return nullptr;
    const QList<QTreeWidgetItem*> selected = tree->selectedItems();
    if (selected.isEmpty())
        return nullptr;
    QTreeWidgetItem* node = selected.first();
    const QTreeWidgetItem* top = node->parent();
    // The top node maps to position 0 and child k to position k+1, mirroring FillGroupTree.
    const int position = top ? top->indexOfChild(node) + 1 : 0;
    const int id = node->text(GroupIDColumn).toInt();
    // The group at the node's place, as FillGroupTree put it there; a list
    // loaded anew since may hold it elsewhere, or not at all.
    if (const TGroup* group = groups.Item(position); group && group->ID == id)
        return group;
    return groups.FindByID(id);
}

bool SelectTopGroupIfNone(QTreeWidget* tree) {
    // Returns false when there is no tree, no node, or a selection already exists. It returns true
    // only when it selected the top node itself.
    if (!tree || tree->topLevelItemCount() == 0 || !tree->selectedItems().isEmpty())
        return false;
    // The top node is made current as well as selected, so keyboard focus and selection agree.
    tree->setCurrentItem(tree->topLevelItem(0));
    tree->topLevelItem(0)->setSelected(true);
    return true;
}

void TRichTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    QStyleOptionViewItem item(option);
    // The option is completed from the index, giving the icon, the state and the text rectangle
    // the style needs.
    initStyleOption(&item, index);
    item.text.clear(); // the style draws background, selection and icon; the caption comes after
    const QWidget* widget = option.widget;
    // Falls back to the application style when the option names no widget.
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

    QTextDocument document;
    PrepareCaption(document, option, index);
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
    painter->save();
    // Centres the caption vertically: a 20-pixel rectangle with a 14-pixel document starts 3
    // pixels down. A taller document starts at the top and is cut off by the clip.
    const int top = textRect.top() + qMax(0, (textRect.height() - int(document.size().height())) / 2);
    painter->translate(textRect.left(), top);
    // The clip is set after the translation, so its origin is the text rectangle's corner and the
    // caption cannot spill into neighbouring cells.
    painter->setClipRect(QRect(0, 0, textRect.width(), textRect.height()));
    QAbstractTextDocumentLayout::PaintContext context;
    // The option's palette supplies the colour for runs whose HTML sets none.
    context.palette = option.palette;
    document.documentLayout()->draw(painter, context);
    painter->restore();
}

QSize TRichTextDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    QTextDocument document;
    PrepareCaption(document, option, index);
    const QSize text(int(document.idealWidth()), int(document.size().height()));
    const QSize icon = item.decorationSize;
    // Adds 8 pixels of gaps beside the icon and 2 pixels of height: a 60×14 caption with a 16×16
    // icon asks for 84×18.
    return QSize(text.width() + icon.width() + 8, qMax(text.height(), icon.height()) + 2);
}
