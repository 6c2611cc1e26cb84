/*
 * Arranges a data source's records as a Qt item model: a tree of group rows and data rows, with
 * each cell formatted as the grid shows it. Rebuild drives everything in a fixed order. It clears
 * the old tree, takes the record order either from the source (text sorts only) or from
 * SortedRecords, and asks the source to read every value only when sorting, grouping or the footer
 * needs them. AddGroups then builds the nodes, NumberDataRows gives the data rows their positions,
 * and ComputeFooter fills the footer lists. All nodes live in one vector, and a QModelIndex
 * carries the node id plus one in internalId. index, parent and rowCount walk that tree through
 * ChildrenOf, while data maps each role onto the cell helpers, which translate grid columns to
 * source columns.
 */
#include "ui/widgets/grid_model.h"

#include "core/platform/number_format.h"
#include "core/platform/text_folding.h"

#include <QFont>
#include <algorithm>
#include <optional>
#include <string>

namespace {
// Integer, Money and Float count as numbers: they are right aligned, may hold a word instead of a
// number, and are sorted with the plain comparison rather than the folded text path.
bool IsNumericKind(TValueKind kind) {
    return kind == TValueKind::Integer || kind == TValueKind::Money || kind == TValueKind::Float;
}

// The horizontal placement used only when neither the cell's style nor the column sets one:
// numbers right, flags centred, everything else left.
Qt::Alignment AlignmentByKind(TValueKind kind) {
    if (IsNumericKind(kind))
        return Qt::AlignRight;
    if (kind == TValueKind::Flag)
        return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

// Adds vertical centring unless a vertical placement was asked for.
Qt::Alignment WithVertical(Qt::Alignment alignment) {
    if (!(alignment & Qt::AlignVertical_Mask))
        alignment |= Qt::AlignVCenter;
    return alignment;
}

// Uses only operator<, so it also works on bools: Compare3(false, true) is -1, which is how a
// missing value ends up before a present one.
template <class T> int Compare3(const T& left, const T& right) {
    return left < right ? -1 : (right < left ? 1 : 0);
}

// Node ids travel in QModelIndex::internalId(); 0 is kept for "none".
quintptr IdOf(int node) {
    // Node 0 travels as 1; NodeOf subtracts the one again, so an index with internalId 0 never
    // names a node.
    return quintptr(node) + 1;
}
} // namespace

QString FormatGridValue(const QVariant& value, TValueKind kind, const QString& displayFormat) {
    // Flags are handled before the null check, so a null flag shows "No": toInt of an invalid
    // QVariant is 0.
    if (kind == TValueKind::Flag)
        return value.toInt() != 0 ? QStringLiteral("Yes") : QStringLiteral("No");
    if (!value.isValid() || value.isNull())
        return QString();
    // A number column may hold a word where it has no number to show ("no plan").
    if (value.typeId() == QMetaType::QString && IsNumericKind(kind))
        return value.toString();
    switch (kind) {
    case TValueKind::Integer:
        // Without a format an integer is printed whole from its 64-bit value; with one it goes
        // through FormatNumber as a double.
        return displayFormat.isEmpty() ? QString::number(value.toLongLong())
                                       : FormatNumber(displayFormat, value.toDouble());
    case TValueKind::Money:
    case TValueKind::Float: return FormatNumber(displayFormat, value.toDouble());
    default: return value.toString();
    }
}

int CompareGridValues(const QVariant& left, const QVariant& right, TValueKind kind) {
    // Example: a null against 5 gives Compare3(false, true) = -1, so nulls come first in ascending
    // order, and two nulls compare equal.
    const bool leftValid = left.isValid() && !left.isNull();
    const bool rightValid = right.isValid() && !right.isNull();
    if (!leftValid || !rightValid)
        return Compare3(leftValid, rightValid);
    switch (kind) {
    case TValueKind::Integer:
    // Flags compare as integers, so unchecked (0) sorts before checked (1).
    case TValueKind::Flag: return Compare3(left.toLongLong(), right.toLongLong());
    case TValueKind::Money:
    case TValueKind::Float: return Compare3(left.toDouble(), right.toDouble());
    default:
        // Dates are canonical "yyyy-mm-dd hh:nn:ss" texts, so text order is date order.
        return QString::compare(left.toString(), right.toString(), Qt::CaseInsensitive);
    }
}

TGridModel::TGridModel(QObject* parent) : QAbstractItemModel(parent) {}

void TGridModel::SetSource(TDataSource* source) {
    // Nothing is rebuilt here; the tree, positions and footer stay as they were until Rebuild. The
    // pointer is a QPointer, so a destroyed source reads as null and RecordCount then gives 0.
    SourceModel = source;
}

int TGridModel::RecordCount() const {
    return SourceModel ? SourceModel->RecordCount() : 0;
}

void TGridModel::SetSort(int column, Qt::SortOrder order) {
    // A column outside the declared ones switches sorting off instead of being kept: SetSort(7, …)
    // with five columns leaves the grid unsorted.
    SortBy = column >= 0 && column < ColumnList.size() ? column : -1;
    SortDirection = order;
}

QVariant TGridModel::CellValue(int record, int column) const {
    // Every step of the grid-column to source-column mapping is bounds-checked. Any miss yields an
    // invalid QVariant, which formats as empty text and sorts first.
    if (!SourceModel || column < 0 || column >= ColumnList.size() || record < 0 || record >= RecordCount())
        return QVariant();
    const int sourceColumn = ColumnList[column].SourceColumn;
    if (sourceColumn < 0 || sourceColumn >= SourceModel->Columns().size())
        return QVariant();
    return SourceModel->Value(record, sourceColumn);
}

TValueKind TGridModel::ColumnKind(int column) const {
    // Unknown or unmapped columns count as Text, so they align left and sort as text.
    if (!SourceModel || column < 0 || column >= ColumnList.size())
        return TValueKind::Text;
    const int sourceColumn = ColumnList[column].SourceColumn;
    if (sourceColumn < 0 || sourceColumn >= SourceModel->Columns().size())
        return TValueKind::Text;
    return SourceModel->Columns()[sourceColumn].Kind;
}

QString TGridModel::CellText(int record, int column) const {
    // Only the display text of a flag is blanked; ExportText and ShownTextRole still give Yes /
    // No.
    if (ColumnKind(column) == TValueKind::Flag)
        return QString(); // drawn as a check box
    return ExportText(record, column);
}

QString TGridModel::ExportText(int record, int column) const {
    if (column < 0 || column >= ColumnList.size() || record < 0 || record >= RecordCount())
        return QString();
    return FormatGridValue(CellValue(record, column), ColumnKind(column), ColumnList[column].DisplayFormat);
}

TCellStyle TGridModel::CellStyle(int record, int column) const {
    // The styler fills a default TCellStyle in place and is called only for an existing record.
    // Without a styler, every cell gets the default style.
    TCellStyle style;
    if (Styler && record >= 0 && record < RecordCount())
        Styler(record, column, style);
    return style;
}

Qt::Alignment TGridModel::CellAlignment(int record, int column) const {
    // Precedence is cell style first, then the column's own alignment, then the kind's default;
    // each choice gets vertical centring unless it already carries a vertical flag.
    const TCellStyle style = CellStyle(record, column);
    if (style.Alignment)
        return WithVertical(style.Alignment);
    if (column >= 0 && column < ColumnList.size() && ColumnList[column].Alignment)
        return WithVertical(ColumnList[column].Alignment);
    return WithVertical(AlignmentByKind(ColumnKind(column)));
}

QString TGridModel::FooterText(int column) const {
    return column >= 0 && column < FooterTexts.size() ? FooterTexts[column] : QString();
}

namespace {

// A text as the database's text collation compares it: each code point
// case-folded, compared code point by code point. The grid sorts texts the
// same way, so a list ordered where it is stored reads as the grid's own
// sort would.
std::u32string FoldedCodePoints(const QString& text) {
    std::u32string folded;
    // The UTF-16 length is an upper bound on the code point count, since a surrogate pair yields
    // one code point.
    folded.reserve(size_t(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text[i].unicode();
        // A high surrogate followed by a low one becomes one code point and both units are
        // consumed; a lone surrogate is kept as its own unit value.
        if (QChar::isHighSurrogate(code) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text[i].unicode(), text[i + 1].unicode());
            ++i;
        }
        // Fast path for ASCII: only A–Z are lowered, by adding 32 ('A' 65 becomes 'a' 97). Other
        // code points are case-folded by Qt, so "É" folds to "é", which still sorts after every
        // ASCII letter by code point.
        folded.push_back(code < 0x80 ? (code >= 'A' && code <= 'Z' ? code + 32 : code)
                                     : QChar::toCaseFolded(code));
    }
    return folded;
}

} // namespace

// A long list read a page at a time may have its order from where it is
// stored (an index), so that its records need not all be read to be sorted
// here; only for texts, which the source orders as SortedRecords would.
std::optional<std::vector<int>> TGridModel::OrderFromSource() const {
    // Only a text sort is asked of the source; numbers, money and flags are always sorted here.
    if (!SourceModel || SortBy < 0 || ColumnKind(SortBy) != TValueKind::Text)
        return std::nullopt;
    std::optional<std::vector<int>> ordered =
        SourceModel->RecordsOrderedBy(ColumnList[SortBy].SourceColumn, SortDirection == Qt::DescendingOrder);
    // A source order that does not cover exactly RecordCount records is discarded, and Rebuild
    // falls back to sorting here.
    if (!ordered || ordered->size() != size_t(RecordCount()))
        return std::nullopt;
    return ordered;
}

std::vector<int> TGridModel::SortedRecords() const {
    // Starts as 0, 1, …, n-1, which is also the result when no sort column is set.
    std::vector<int> records(static_cast<size_t>(RecordCount()));
    for (size_t i = 0; i < records.size(); ++i)
        records[i] = int(i);
    if (SortBy < 0)
        return records;
    const TValueKind kind = ColumnKind(SortBy);
    const bool descending = SortDirection == Qt::DescendingOrder;
    // Read each key once; the sort then only compares.
    std::vector<QVariant> keys(records.size());
    // Keys are indexed by record number, since records is still the identity at this point; the
    // comparators look keys up by the record values they receive.
    for (size_t i = 0; i < records.size(); ++i)
        keys[i] = CellValue(int(i), SortBy);
    if (IsNumericKind(kind) || kind == TValueKind::Flag) {
        // The stable sort keeps the source order among equal keys. Descending only flips the
        // strict comparison, so ties stay in source order in both directions.
        std::stable_sort(records.begin(), records.end(), [&](int left, int right) {
            const int order = CompareGridValues(keys[size_t(left)], keys[size_t(right)], kind);
            return descending ? order > 0 : order < 0;
        });
        return records;
    }
    // Texts (dates too) are folded once each, not on every comparison:
    // sorting 100,000 names costs a fifth of it.
    std::vector<std::u32string> folded(keys.size());
    std::vector<char> valid(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        // Missing values get no folded text; the valid flags decide their place in the comparator
        // instead.
        valid[i] = keys[i].isValid() && !keys[i].isNull();
        if (valid[i])
            folded[i] = FoldedCodePoints(keys[i].toString());
    }
    std::stable_sort(records.begin(), records.end(), [&](int left, int right) {
        const size_t l = size_t(left);
        const size_t r = size_t(right);
        // Two present texts compare by folded code points; otherwise Compare3 on the valid flags
        // puts missing values before present ones, and two missing values tie.
        const int order = valid[l] && valid[r] ? folded[l].compare(folded[r]) : Compare3(valid[l], valid[r]);
        return descending ? order > 0 : order < 0;
    });
    return records;
}

int TGridModel::AddNode(TNode node, int parent) {
    // The id is the node's index in Nodes, and Row is its place among its siblings.
    const int id = int(Nodes.size());
    std::vector<int>& siblings = parent < 0 ? TopNodes : Nodes[size_t(parent)].Children;
    node.Parent = parent;
    node.Row = int(siblings.size());
    // The sibling list may be a parent's Children inside Nodes. It must be appended to before
    // Nodes.push_back, which can reallocate and leave that reference dangling.
    siblings.push_back(id);
    Nodes.push_back(std::move(node));
    return id;
}

double TGridModel::SummaryValue(const TGridSummary& summary, const std::vector<int>& records) const {
    // Count ignores the column and counts the records. Every other kind adds the column up as
    // doubles, with null cells adding 0.
    if (summary.Kind == TSummaryKind::Count)
        return double(records.size());
    double sum = 0;
    for (int record : records)
        sum += CellValue(record, summary.Column).toDouble();
    return sum;
}

QString TGridModel::SummaryText(const TGridSummary& summary, const std::vector<int>& records) const {
    return FormatNumber(summary.Format, SummaryValue(summary, records));
}

QString TGridModel::GroupCaption(int column, int firstRecord, const std::vector<int>& records) const {
    // The column index is not checked here; it comes from GroupBy, which Rebuild has already cut
    // down to declared columns.
    const TGridColumn& groupColumn = ColumnList[column];
    // Line breaks in a caption become spaces. With one summary, the result reads as "Customer
    // name: Smith (…)", where the part in brackets is that summary's text; several summaries are
    // joined with ", ".
    QString caption = QString(groupColumn.Caption).replace(QLatin1Char('\n'), QLatin1Char(' ')) +
                      QStringLiteral(": ") + ExportText(firstRecord, column);
    QStringList summaries;
    for (const TGridSummary& summary : GroupSummaryList)
        summaries << SummaryText(summary, records);
    if (!summaries.isEmpty())
        caption += QStringLiteral(" (") + summaries.join(QStringLiteral(", ")) + QLatin1Char(')');
    return caption;
}

// Splits the (already sorted) records by the value of the level's group
// column. Groups follow the column's value order, descending only when the
// grid is sorted by that column downwards; the records keep their order inside.
void TGridModel::AddGroups(const std::vector<int>& records, int level, int parent) {
    // Past the last group level, the records become data-row leaves in the order they came in.
    if (level >= GroupBy.size()) {
        for (int record : records) {
            TNode node;
            node.Record = record;
            AddNode(std::move(node), parent);
        }
        return;
    }
    const int column = GroupBy[level];
    const TValueKind kind = ColumnKind(column);
    // Groups run downwards only when the grid is sorted by this very column; a group column that
    // is not the sort column always runs upwards.
    const bool descending = SortBy == column && SortDirection == Qt::DescendingOrder;
    std::vector<std::pair<int, QVariant>> keyed;
    keyed.reserve(records.size());
    for (int record : records)
        keyed.emplace_back(record, CellValue(record, column));
    // Stable, so the records inside each group keep the order SortedRecords or the source gave
    // them.
    std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& left, const auto& right) {
        const int order = CompareGridValues(left.second, right.second, kind);
        return descending ? order > 0 : order < 0;
    });
    size_t first = 0;
    while (first < keyed.size()) {
        size_t last = first + 1;
        // A group is a run of values equal to the run's first. Texts compare ignoring case, so
        // "smith" and "Smith" fall into one group.
        while (last < keyed.size() && CompareGridValues(keyed[first].second, keyed[last].second, kind) == 0)
            ++last;
        std::vector<int> members;
        members.reserve(last - first);
        for (size_t i = first; i < last; ++i)
            members.push_back(keyed[i].first);
        TNode group;
        group.Level = level;
        // The value is shown as the group's earliest record has it (values may differ in letter case).
        group.Text = GroupCaption(column, *std::min_element(members.begin(), members.end()), members);
        const int id = AddNode(std::move(group), parent);
        AddGroups(members, level + 1, id);
        first = last;
    }
}

void TGridModel::NumberDataRows(const std::vector<int>& nodes) {
    // Walks the tree depth first in display order, so positions run 0, 1, 2, … straight across the
    // groups. Records not reached keep the -1 set in Rebuild.
    for (int id : nodes) {
        TNode& node = Nodes[size_t(id)];
        if (node.Level >= 0) {
            NumberDataRows(node.Children);
            continue;
        }
        node.Position = int(DataNodes.size());
        DataNodes.push_back(id);
        RecordPositions[size_t(node.Record)] = node.Position;
    }
}

// A long list read a page at a time may have its footer's sums added up
// where it is stored, so that its records need not all be read for them.
std::unordered_map<int, double> TGridModel::SumsFromSource() const {
    std::unordered_map<int, double> sums;
    std::vector<int> columns;
    std::vector<int> sourceColumns;
    // Only Sum summaries on declared columns are offered to the source; Count needs no reading and
    // the other kinds are worked out here.
    for (const TGridSummary& summary : Footer) {
        if (summary.Kind != TSummaryKind::Sum || summary.Column < 0 || summary.Column >= ColumnList.size())
            continue;
        columns.push_back(summary.Column);
        sourceColumns.push_back(ColumnList[summary.Column].SourceColumn);
    }
    if (!SourceModel || columns.empty())
        return sums;
    // Every asked index of the answer is read, so the source has to return one sum per asked
    // column, in the same order. With no answer the map stays empty and ComputeFooter adds
    // everything up itself.
    const std::optional<std::vector<double>> fromSource = SourceModel->SumsFromSource(sourceColumns);
    if (fromSource)
        for (size_t i = 0; i < columns.size(); ++i)
            sums.emplace(columns[i], (*fromSource)[i]);
    return sums;
}

void TGridModel::ComputeFooter(const std::unordered_map<int, double>& fromSource) {
    // One empty entry per grid column is set up, so the footer lists can be indexed by column
    // directly.
    FooterTexts = QStringList();
    FooterValues.clear();
    FooterFormats = QStringList();
    for (int i = 0; i < ColumnList.size(); ++i) {
        FooterTexts << QString();
        FooterValues << QVariant();
        FooterFormats << QString();
    }
    std::vector<int> all(static_cast<size_t>(RecordCount()));
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = int(i);
    for (const TGridSummary& summary : Footer) {
        if (summary.Column < 0 || summary.Column >= ColumnList.size())
            continue;
        QString& text = FooterTexts[summary.Column];
        const auto summed =
            summary.Kind == TSummaryKind::Sum ? fromSource.find(summary.Column) : fromSource.end();
        const double number = summed != fromSource.end() ? summed->second : SummaryValue(summary, all);
        const QString value = FormatNumber(summary.Format, number);
        // A second summary in the column makes its footer a text only.
        const bool first = text.isEmpty();
        // Example: a Count and then a Sum in one column give the text "count sum", joined with a
        // space, and a null footer value and format.
        FooterValues[summary.Column] = first ? QVariant(number) : QVariant();
        FooterFormats[summary.Column] = first ? summary.Format : QString();
        text = first ? value : text + QLatin1Char(' ') + value;
    }
}

QVariant TGridModel::FooterValue(int column) const {
    return column >= 0 && column < FooterValues.size() ? FooterValues[column] : QVariant();
}

QString TGridModel::FooterFormat(int column) const {
    return column >= 0 && column < FooterFormats.size() ? FooterFormats[column] : QString();
}

void TGridModel::Rebuild() {
    // The whole rebuild sits inside one model reset, so views drop their old indexes, whose ids
    // would point into the cleared Nodes.
    beginResetModel();
    Nodes.clear();
    TopNodes.clear();
    DataNodes.clear();
    // Sized before NumberDataRows writes into it by record index.
    RecordPositions.assign(size_t(RecordCount()), -1);
    // Group columns that are no longer declared are ignored.
    GroupBy.erase(std::remove_if(GroupBy.begin(), GroupBy.end(),
                                 [this](int column) { return column < 0 || column >= ColumnList.size(); }),
                  GroupBy.end());
    std::optional<std::vector<int>> fromSource = OrderFromSource();
    const std::unordered_map<int, double> sumsFromSource = SumsFromSource();
    // All values are needed for a local sort, for any grouping, or for a footer summary that is
    // not a count and was not summed by the source; a count needs only RecordCount.
    const bool readsEveryValue =
        (SortBy >= 0 && !fromSource) || !GroupBy.isEmpty() ||
        std::any_of(Footer.begin(), Footer.end(), [&sumsFromSource](const TGridSummary& s) {
            return s.Kind != TSummaryKind::Count && !sumsFromSource.count(s.Column);
        });
    if (SourceModel && readsEveryValue)
        SourceModel->ReadAllValues();
    const std::vector<int> records = fromSource ? std::move(*fromSource) : SortedRecords();
    // The extra room covers a few group nodes; more groups simply make the vector grow.
    Nodes.reserve(records.size() + 16);
    AddGroups(records, 0, -1);
    NumberDataRows(TopNodes);
    ComputeFooter(sumsFromSource);
    endResetModel();
}

int TGridModel::RecordAtPosition(int position) const {
    // Follows position to node id to record.
    if (position < 0 || position >= DataRowCount())
        return -1;
    return Nodes[size_t(DataNodes[size_t(position)])].Record;
}

int TGridModel::PositionOfRecord(int record) const {
    if (record < 0 || record >= int(RecordPositions.size()))
        return -1;
    return RecordPositions[size_t(record)];
}

// The index uses the node's Row under its own parent, so it is a proper tree index even for a row
// inside a group.
QModelIndex TGridModel::IndexOfPosition(int position, int column) const {
    if (position < 0 || position >= DataRowCount() || column < 0 || column >= ColumnList.size())
        return QModelIndex();
    const int id = DataNodes[size_t(position)];
    return createIndex(Nodes[size_t(id)].Row, column, IdOf(id));
}

const TGridModel::TNode* TGridModel::NodeOf(const QModelIndex& index) const {
    // Refuses indexes of other models and ids past the end of Nodes, such as an index kept across
    // a rebuild that made the tree smaller.
    if (!index.isValid() || index.model() != this)
        return nullptr;
    const quintptr id = index.internalId();
    if (id == 0 || id > Nodes.size())
        return nullptr;
    return &Nodes[size_t(id - 1)];
}

int TGridModel::PositionOfIndex(const QModelIndex& index) const {
    const TNode* node = NodeOf(index);
    return node ? node->Position : -1;
}

bool TGridModel::IsGroupIndex(const QModelIndex& index) const {
    const TNode* node = NodeOf(index);
    return node && node->Level >= 0;
}

QList<QModelIndex> TGridModel::GroupIndexes() const {
    QList<QModelIndex> indexes;
    for (size_t id = 0; id < Nodes.size(); ++id)
        if (Nodes[id].Level >= 0)
            indexes << createIndex(Nodes[id].Row, 0, IdOf(int(id)));
    return indexes;
}

QList<TGridModel::TShownRow> TGridModel::ShownRows() const {
    // Whoever walks the rows reads every cell of them.
    if (SourceModel)
        SourceModel->ReadAllValues();
    QList<TShownRow> rows;
    // The std::function lets the lambda call itself. Each group row is added before its children,
    // so rows come out in display order.
    std::function<void(const std::vector<int>&)> walk = [&](const std::vector<int>& nodes) {
        for (int id : nodes) {
            const TNode& node = Nodes[size_t(id)];
            TShownRow row;
            row.IsGroup = node.Level >= 0;
            row.Level = node.Level;
            row.Record = node.Record;
            row.GroupText = node.Text;
            rows << row;
            if (row.IsGroup)
                walk(node.Children);
        }
    };
    walk(TopNodes);
    return rows;
}

const std::vector<int>& TGridModel::ChildrenOf(const QModelIndex& parent) const {
    // The static empty list is returned for a data row or a non-zero column, so those have no
    // children and rowCount gives 0.
    static const std::vector<int> none;
    if (!parent.isValid())
        return TopNodes;
    const TNode* node = NodeOf(parent);
    // A valid parent index whose id is unknown also gets no children.
    return node && parent.column() == 0 ? node->Children : none;
}

QModelIndex TGridModel::index(int row, int column, const QModelIndex& parent) const {
    const std::vector<int>& children = ChildrenOf(parent);
    if (row < 0 || row >= int(children.size()) || column < 0 || column >= ColumnList.size())
        return QModelIndex();
    return createIndex(row, column, IdOf(children[size_t(row)]));
}

QModelIndex TGridModel::parent(const QModelIndex& child) const {
    const TNode* node = NodeOf(child);
    if (!node || node->Parent < 0)
        return QModelIndex();
    return createIndex(Nodes[size_t(node->Parent)].Row, 0, IdOf(node->Parent));
}

int TGridModel::rowCount(const QModelIndex& parent) const {
    return int(ChildrenOf(parent).size());
}

int TGridModel::columnCount(const QModelIndex&) const {
    return int(ColumnList.size());
}

Qt::ItemFlags TGridModel::flags(const QModelIndex& index) const {
    // No ItemIsEditable: the grid only shows and selects.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QVariant TGridModel::data(const QModelIndex& index, int role) const {
    const TNode* node = NodeOf(index);
    if (!node)
        return QVariant();
    const int column = index.column();
    if (node->Level >= 0) {
        switch (role) {
        case Qt::DisplayRole:
        // A group's caption is given in column 0 only; its other columns are empty.
        case ShownTextRole: return column == 0 ? node->Text : QString();
        case IsGroupRole:
        // Group rows are always bold and report themselves as groups, whatever the styler would
        // say.
        case BoldRole: return true;
        case RecordRole:
        case PositionRole: return -1;
        case GroupLevelRole: return node->Level;
        case Qt::TextAlignmentRole: return int(Qt::AlignLeft | Qt::AlignVCenter);
        default: return QVariant();
        }
    }
    const int record = node->Record;
    switch (role) {
    // The display text is empty for flags, while ShownTextRole gives Yes / No for export.
    case Qt::DisplayRole: return CellText(record, column);
    case ShownTextRole: return ExportText(record, column);
    case ValueRole: return CellValue(record, column);
    case Qt::CheckStateRole:
        if (ColumnKind(column) != TValueKind::Flag)
            return QVariant();
        // Any non-zero value counts as checked.
        return CellValue(record, column).toInt() != 0 ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole: return int(CellAlignment(record, column));
    case Qt::ForegroundRole: {
        const QColor color = CellStyle(record, column).TextColor;
        // An unset colour gives no value at all, so the view falls back to its own colour, such as
        // the delegate's row colour.
        return color.isValid() ? QVariant(color) : QVariant();
    }
    case Qt::BackgroundRole: {
        // Same as the text colour: only a valid background is passed on.
        const QColor color = CellStyle(record, column).Background;
        return color.isValid() ? QVariant(color) : QVariant();
    }
    case BoldRole: return CellStyle(record, column).Bold;
    case IsGroupRole: return false;
    case RecordRole: return record;
    case PositionRole: return node->Position;
    case KindRole: return int(ColumnKind(column));
    case GroupLevelRole: return -1;
    default: return QVariant();
    }
}

QVariant TGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only the horizontal header has content; vertical sections and unknown columns give nothing.
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnList.size())
        return QVariant();
    const TGridColumn& column = ColumnList[section];
    if (role == Qt::DisplayRole)
        return column.Caption;
    if (role == Qt::TextAlignmentRole) {
        // Numbers and amounts are read from the right: their captions stand over them.
        const Qt::Alignment byKind = IsNumericKind(ColumnKind(section)) ? Qt::AlignRight : Qt::AlignLeft;
        // A header alignment set on the column wins over the kind's choice, and either gets
        // vertical centring added.
        return int(WithVertical(column.HeaderAlignment ? column.HeaderAlignment : byKind));
    }
    if (role == Qt::FontRole && column.HeaderBold) {
        // Only the weight is set: the painter takes the rest from the header's own font.
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    return QVariant();
}
