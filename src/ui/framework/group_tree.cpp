#include "ui/framework/group_tree.h"

#include "core/platform/cp1252.h"
#include "ui/framework/section_helpers.h"
#include "ui/widgets/program_icons.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QColor>
#include <QHeaderView>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QTextDocument>
#include <QTreeWidget>
#include <QVariantList>

namespace {
const QString CaptionStart =
    QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Verdana;}}{\\colortbl "
                   ";\\red0\\green0\\blue%1;}\\viewkind4\\uc1");
const QString DarkBlue = QStringLiteral("128");
const QString Blue = QStringLiteral("255");
const char* const ImagesProperty = "GroupImages";

// ---- Rich text to HTML ---------------------------------------------------------

struct TRtfState {
    bool Bold = false;
    int Color = 0;       // index into the colour table; 0 = the default colour
    int HalfPoints = 24; // rich text's default size, 12 points
    int SkipAfterUnicode = 1;
};

class TRtfReader {
public:
    explicit TRtfReader(const QString& rtf) : Text(rtf) {}

    QString Html() {
        Read();
        Flush();
        QString html = QStringLiteral("<span style=\"white-space:pre;");
        if (!FontFamily.isEmpty())
            html += QStringLiteral(" font-family:'%1';").arg(FontFamily.toHtmlEscaped());
        return html + QStringLiteral("\">") + Body + QStringLiteral("</span>");
    }

private:
    void Read() {
        while (Pos < Text.size()) {
            const QChar c = Text[Pos];
            if (c == QLatin1Char('{')) {
                ++Pos;
                if (StartsDestination(QStringLiteral("\\fonttbl")))
                    ReadFontTable();
                else if (StartsDestination(QStringLiteral("\\colortbl")))
                    ReadColorTable();
                else if (StartsDestination(QStringLiteral("\\*")))
                    SkipGroup();
                else
                    Stack.append(State);
            } else if (c == QLatin1Char('}')) {
                ++Pos;
                if (!Stack.isEmpty())
                    ChangeState(Stack.takeLast());
            } else if (c == QLatin1Char('\\')) {
                ++Pos;
                ReadControl();
            } else {
                ++Pos;
                if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
                    Run += c;
            }
        }
    }

    bool StartsDestination(const QString& word) const {
        if (!Text.mid(Pos).startsWith(word))
            return false;
        const qsizetype after = Pos + word.size();
        return word == QStringLiteral("\\*") || after >= Text.size() || !Text[after].isLetter();
    }

    // Reads a control word with its number (and the one blank that ends it), or a control symbol.
    void ReadControl() {
        if (Pos >= Text.size())
            return;
        const QChar c = Text[Pos];
        if (c == QLatin1Char('\'')) {
            bool ok = false;
            const int code = Text.mid(Pos + 1, 2).toInt(&ok, 16);
            Pos += 3;
            if (ok)
                Run += DecodeCp1252(QByteArray(1, char(code)));
            return;
        }
        if (!c.isLetter()) {
            ++Pos;
            if (c == QLatin1Char('~'))
                Run += QChar(0x00A0);
            else if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
                Run += c;
            return;
        }
        QString word;
        while (Pos < Text.size() && Text[Pos].isLetter())
            word += Text[Pos++];
        QString digits;
        if (Pos < Text.size() && Text[Pos] == QLatin1Char('-'))
            digits += Text[Pos++];
        while (Pos < Text.size() && Text[Pos].isDigit())
            digits += Text[Pos++];
        if (Pos < Text.size() && Text[Pos] == QLatin1Char(' '))
            ++Pos;
        bool hasNumber = false;
        const int number = digits.toInt(&hasNumber);
        Apply(word, hasNumber, number);
    }

    void Apply(const QString& word, bool hasNumber, int number) {
        TRtfState next = State;
        if (word == QStringLiteral("b")) {
            next.Bold = !hasNumber || number != 0;
        } else if (word == QStringLiteral("cf")) {
            next.Color = hasNumber ? number : 0;
        } else if (word == QStringLiteral("fs")) {
            next.HalfPoints = hasNumber && number > 0 ? number : 24;
        } else if (word == QStringLiteral("plain")) {
            next = TRtfState();
        } else if (word == QStringLiteral("uc")) {
            State.SkipAfterUnicode = hasNumber ? qMax(number, 0) : 1;
            return;
        } else if (word == QStringLiteral("u") && hasNumber) {
            Run += QChar(char16_t(number < 0 ? number + 65536 : number));
            SkipFallback();
            return;
        } else if (word == QStringLiteral("par") || word == QStringLiteral("line")) {
            Run += QChar(QChar::LineSeparator);
            return;
        } else if (word == QStringLiteral("tab")) {
            Run += QLatin1Char('\t');
            return;
        } else {
            return; // \rtf1, \ansi, \deff0, \viewkind4, \f0 ... change nothing shown
        }
        ChangeState(next);
    }

    // After \uN the reader skips the announced number of fallback characters.
    void SkipFallback() {
        for (int skipped = 0; skipped < State.SkipAfterUnicode && Pos < Text.size(); ++skipped) {
            if (Text[Pos] == QLatin1Char('\\') && Pos + 1 < Text.size() && Text[Pos + 1] == QLatin1Char('\''))
                Pos += 4;
            else if (Text[Pos] == QLatin1Char('{') || Text[Pos] == QLatin1Char('}'))
                break;
            else
                ++Pos;
        }
    }

    void ChangeState(const TRtfState& next) {
        if (next.Bold != State.Bold || next.Color != State.Color || next.HalfPoints != State.HalfPoints)
            Flush();
        State = next;
    }

    void Flush() {
        if (Run.isEmpty())
            return;
        QString style = QStringLiteral("font-size:%1pt;").arg(State.HalfPoints / 2.0);
        if (State.Bold)
            style += QStringLiteral(" font-weight:bold;");
        if (State.Color > 0 && State.Color < Colors.size() && Colors[State.Color].isValid())
            style += QStringLiteral(" color:%1;").arg(Colors[State.Color].name());
        Body += QStringLiteral("<span style=\"") + style + QStringLiteral("\">") + Run.toHtmlEscaped() +
                QStringLiteral("</span>");
        Run.clear();
    }

    // The group's text up to its closing brace, nested groups included.
    QString GroupText() {
        const qsizetype start = Pos;
        int depth = 1;
        while (Pos < Text.size() && depth > 0) {
            const QChar c = Text[Pos++];
            if (c == QLatin1Char('\\'))
                ++Pos;
            else if (c == QLatin1Char('{'))
                ++depth;
            else if (c == QLatin1Char('}'))
                --depth;
        }
        return Text.mid(start, Pos - start - (depth == 0 ? 1 : 0));
    }

    void SkipGroup() { GroupText(); }

    // {\fonttbl{\f0\fnil\fcharset0 Verdana;}}: the first font named is the text's font.
    void ReadFontTable() {
        const QString table = GroupText();
        static const QRegularExpression font(QStringLiteral("\\\\f\\d+[^ ;{}]*\\s+([^;{}]+);"));
        const QRegularExpressionMatch match = font.match(table);
        if (match.hasMatch() && FontFamily.isEmpty())
            FontFamily = match.captured(1).trimmed();
    }

    // {\colortbl ;\red0\green0\blue255;}: entry 0 is the default colour.
    void ReadColorTable() {
        const QString table = GroupText().mid(QStringLiteral("\\colortbl").size());
        Colors.clear();
        static const QRegularExpression part(QStringLiteral("\\\\(red|green|blue)(\\d+)"));
        for (const QString& entry : table.split(QLatin1Char(';'))) {
            if (Colors.size() == table.count(QLatin1Char(';')))
                break; // the text after the last ';' is no entry
            int rgb[3] = {0, 0, 0};
            bool any = false;
            auto parts = part.globalMatch(entry);
            while (parts.hasNext()) {
                const auto match = parts.next();
                const QString name = match.captured(1);
                const int value = qBound(0, match.captured(2).toInt(), 255);
                rgb[name == QStringLiteral("red") ? 0 : name == QStringLiteral("green") ? 1 : 2] = value;
                any = true;
            }
            Colors << (any ? QColor(rgb[0], rgb[1], rgb[2]) : QColor());
        }
    }

    const QString Text;
    qsizetype Pos = 0;
    TRtfState State;
    QList<TRtfState> Stack;
    QList<QColor> Colors;
    QString FontFamily;
    QString Run;
    QString Body;
};

// ---- Group nodes ---------------------------------------------------------------------

QList<QIcon> DefaultGroupImages() {
    return {ProgramIcon(QStringLiteral("folder")), ProgramIcon(QStringLiteral("folder-open"))};
}

QIcon GroupImage(const QTreeWidget* tree, int index) {
    const QVariantList images = tree->property(ImagesProperty).toList();
    if (index >= 0 && index < images.size())
        return images[index].value<QIcon>();
    const QList<QIcon> defaults = DefaultGroupImages();
    return index >= 0 && index < defaults.size() ? defaults[index] : QIcon();
}

// The plain words of a caption, for accessibility and keyboard search.
QString PlainCaption(const TGroup& group, bool withCounts) {
    if (group.IsRoot == 1 || !withCounts || group.Count < 0)
        return group.Name;
    return group.Name + QStringLiteral("(%1)").arg(group.Count);
}

void SetCaption(QTreeWidgetItem* item, const TGroup& group, bool withCounts) {
    const QString rtf = GroupCaption(group, withCounts);
    item->setText(GroupCaptionColumn, PlainCaption(group, withCounts));
    item->setData(GroupCaptionColumn, GroupCaptionRtfRole, rtf);
    item->setData(GroupCaptionColumn, GroupCaptionHtmlRole, RtfToHtml(rtf));
}

void SetNode(QTreeWidgetItem* item, const QTreeWidget* tree, const TGroup& group, bool withCounts) {
    SetCaption(item, group, withCounts);
    item->setText(GroupIDColumn, QString::number(group.ID));
    item->setText(GroupNameColumn, group.Name);
    item->setText(GroupIsSystemColumn, QString::number(group.IsSystem));
    item->setText(GroupDescriptionColumn, group.Description);
    item->setText(GroupFilterColumn, group.Filter);
    // The selected image shows while the node is selected. Both are drawn
    // for the usual scale factors, so that a scaled tree shows sharp pictures.
    QIcon icon;
    const QIcon normal = GroupImage(tree, group.DefaultImage);
    const QIcon selected = GroupImage(tree, group.SelectedImage);
    for (const QSize& size : {QSize(16, 16), QSize(32, 32)})
        for (const qreal ratio : {1.0, 1.5, 2.0}) {
            if (!normal.isNull())
                icon.addPixmap(normal.pixmap(size, ratio), QIcon::Normal);
            if (!selected.isNull())
                icon.addPixmap(selected.pixmap(size, ratio), QIcon::Selected);
        }
    item->setIcon(GroupCaptionColumn, icon);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
}

void PrepareCaption(QTextDocument& document, const QStyleOptionViewItem& option, const QModelIndex& index) {
    document.setDocumentMargin(1);
    document.setDefaultFont(option.font);
    document.setHtml(index.data(GroupCaptionHtmlRole).toString());
}
} // namespace

QString GroupCaption(const TGroup& group, bool withCounts) {
    const QString name = RtfEscape(group.Name);
    if (group.IsRoot == 1)
        return CaptionStart.arg(DarkBlue) + QStringLiteral("\\cf1\\b\\f0\\fs14 ") + name + QLatin1Char('}');
    if (!withCounts)
        return CaptionStart.arg(Blue) + QStringLiteral("\\cf1\\b\\f0\\fs14 ") + name + QLatin1Char('}');
    if (group.Count < 0)
        return CaptionStart.arg(Blue) + QStringLiteral("\\f0\\fs16 ") + name + QLatin1Char('}');
    const QString count = QString::number(group.Count);
    if (group.IsSystem == 0)
        return CaptionStart.arg(Blue) + QStringLiteral("\\b\\f0\\fs16 ") + name +
               QStringLiteral("\\b0\\cf1 (") + count + QStringLiteral(")}");
    return CaptionStart.arg(Blue) + QStringLiteral("\\f0\\fs16 ") + name + QStringLiteral("\\cf1 (") + count +
           QStringLiteral(")}");
}

QString RtfToHtml(const QString& rtf) {
    return TRtfReader(rtf).Html();
}

void PrepareGroupTree(QTreeWidget* tree, const QList<QIcon>& images) {
    if (!tree)
        return;
    tree->setColumnCount(GroupTreeColumnCount);
    tree->setHeaderHidden(true);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int column = GroupIDColumn; column < GroupTreeColumnCount; ++column)
        tree->setColumnHidden(column, true);
    tree->header()->setStretchLastSection(false);
    tree->header()->setSectionResizeMode(GroupCaptionColumn, QHeaderView::Stretch);
    tree->setItemDelegateForColumn(GroupCaptionColumn, new TRichTextDelegate(tree));
    QVariantList stored;
    for (const QIcon& image : images.isEmpty() ? DefaultGroupImages() : images)
        stored << QVariant::fromValue(image);
    tree->setProperty(ImagesProperty, stored);
}

void FillGroupTree(QTreeWidget* tree, const TGroupList& groups, bool withCounts) {
    if (!tree)
        return;
    const bool updates = tree->updatesEnabled();
    tree->setUpdatesEnabled(false);
    tree->clear();
    QTreeWidgetItem* top = nullptr;
    for (const auto& group : groups) {
        QTreeWidgetItem* item = top ? new QTreeWidgetItem(top) : new QTreeWidgetItem(tree);
        SetNode(item, tree, *group, withCounts);
        if (!top)
            top = item;
    }
    if (top)
        top->setExpanded(true);
    tree->setUpdatesEnabled(updates);
}

void ShowGroupCounts(QTreeWidget* tree, const TGroupList& groups) {
    if (!tree || tree->topLevelItemCount() == 0)
        return;
    QTreeWidgetItem* top = tree->topLevelItem(0);
    for (int i = 1; i < groups.Count() && i - 1 < top->childCount(); ++i)
        SetCaption(top->child(i - 1), *groups.Item(i), true);
}

QString SelectedGroupFilter(const QTreeWidget* tree) {
    if (!tree)
        return QString();
    const QList<QTreeWidgetItem*> selected = tree->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text(GroupFilterColumn);
}

bool SelectTopGroupIfNone(QTreeWidget* tree) {
    if (!tree || tree->topLevelItemCount() == 0 || !tree->selectedItems().isEmpty())
        return false;
    tree->setCurrentItem(tree->topLevelItem(0));
    tree->topLevelItem(0)->setSelected(true);
    return true;
}

void TRichTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    item.text.clear(); // the style draws background, selection and icon; the caption comes after
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

    QTextDocument document;
    PrepareCaption(document, option, index);
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
    painter->save();
    const int top = textRect.top() + qMax(0, (textRect.height() - int(document.size().height())) / 2);
    painter->translate(textRect.left(), top);
    painter->setClipRect(QRect(0, 0, textRect.width(), textRect.height()));
    QAbstractTextDocumentLayout::PaintContext context;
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
    return QSize(text.width() + icon.width() + 8, qMax(text.height(), icon.height()) + 2);
}
