/*
 * Draws one series from a TChartData as bars, a line or a pie inside a QChartView. SetChart keeps
 * the figures in Shown and folds bars beyond MostBars into one. It records what will be drawn,
 * removes the previous series and axes, and then hands over to DrawBars, DrawLine or DrawPie.
 * DrawLine reads Shown directly and pairs its days with its values. A right-click opens a menu
 * holding the export action. SavePicture renders the view as it stands into PNG bytes and writes
 * them with WriteWholeFile, turning any failure into false and a reason.
 */
#include "ui/widgets/chart_panel.h"

#include "core/platform/errors.h"
#include "core/platform/file_writing.h"
#include "core/platform/number_format.h"

#include <QAction>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QMenu>
#include <QPieSeries>
#include <QPieSlice>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

namespace {

// The grid's blue for the series, so chart and grid read as one screen.
const QColor SeriesColor(84, 104, 196);

// With no format the value is printed plainly, so 1234.5 shows as "1234.5".
QString ValueText(const TChartData& data, double value) {
    return data.ValueFormat.isEmpty() ? QString::number(value) : FormatNumber(data.ValueFormat, value);
}

// A value axis from 0 (or below, for negative figures) to a little above the
// largest value, with whole-number labels.
QValueAxis* ValueAxis(const TChartData& data, const QList<double>& values) {
    auto* axis = new QValueAxis;
    // Both ends start at 0, so the axis always includes zero. Values {3, 8} give 0..8 and values
    // {-2, 5} give -2..5.
    double low = 0, high = 0;
    for (double v : values) {
        low = std::min(low, v);
        high = std::max(high, v);
    }
    // All-zero or empty values would give the range 0..0, so the top is widened to 0..1 to keep a
    // range the axis can draw.
    if (high <= low)
        high = low + 1;
    axis->setRange(low, high);
    // Rounding to nice tick steps may widen the range beyond the largest value.
    axis->applyNiceNumbers();
    axis->setLabelFormat(QStringLiteral("%.0f"));
    axis->setTitleText(data.ValueTitle);
    return axis;
}

} // namespace

TChartPanel::TChartPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ChartPanel"));
    // The view takes ownership of the new chart, and SetChart reuses that same chart for every
    // redraw.
    ChartView = new QChartView(new QChart, this);
    ChartView->setObjectName(QStringLiteral("ChartView"));
    ChartView->setRenderHint(QPainter::Antialiasing);
    ChartView->setContextMenuPolicy(Qt::CustomContextMenu);
    // Bar and line charts show no legend; only DrawPie turns it on.
    ChartView->chart()->legend()->hide();
    ChartView->setMinimumHeight(160);

    ActionExport = new QAction(tr("Export &Picture..."), this);
    ActionExport->setObjectName(QStringLiteral("ExportPictureAction"));
    Popup = new QMenu(this);
    Popup->setObjectName(QStringLiteral("ChartPopupMenu"));
    Popup->addAction(ActionExport);
    // The menu opens at the click point, mapped from view coordinates to screen coordinates.
    connect(ChartView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { Popup->popup(ChartView->mapToGlobal(at)); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ChartView);
}

void TChartPanel::SetEmptyText(const QString& text) {
    EmptyText = text;
}

void TChartPanel::SetChart(const TChartData& data) {
    Shown = data;
    QStringList names = data.Categories;
    QList<double> values = data.Values;
    // Beyond the most bars, the rest is summed into one, so the largest stand out.
    if (data.Kind != TChartData::TKind::Line && data.MostBars > 0 && values.size() > data.MostBars) {
        double rest = 0;
        for (qsizetype i = data.MostBars - 1; i < values.size(); ++i)
            rest += values[i];
        names = names.mid(0, data.MostBars - 1) << data.OtherCaption;
        values = values.mid(0, data.MostBars - 1) << rest;
    }
    // A line chart has no category names, because its points are placed by Days.
    DrawnNames = data.Kind == TChartData::TKind::Line ? QStringList() : names;
    DrawnFigures = values;

    QChart* chart = ChartView->chart();
    // removeAxis only detaches an axis from the chart, so each one is deleted here, or the old
    // axes would pile up with every redraw.
    chart->removeAllSeries();
    // The legend is hidden again because a pie drawn earlier may have shown it.
    chart->legend()->hide(); // one series: its axis says what it is
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    // The empty text is appended only when the data is empty and a text was set, giving for
    // example "Revenue - No data".
    chart->setTitle(data.IsEmpty() && !EmptyText.isEmpty() ? data.Title + QStringLiteral(" - ") + EmptyText
                                                           : data.Title);
    // Empty figures leave only the title, with no series or axes.
    if (data.IsEmpty())
        return;
    switch (data.Kind) {
    case TChartData::TKind::Bars: DrawBars(names, values); break;
    case TChartData::TKind::Line: DrawLine(); break;
    case TChartData::TKind::Pie: DrawPie(names, values); break;
    }
}

void TChartPanel::DrawBars(const QStringList& names, const QList<double>& values) {
    QChart* chart = ChartView->chart();
    auto* set = new QBarSet(Shown.ValueTitle);
    set->setColor(SeriesColor);
    for (double v : values)
        set->append(v);
    auto* series = new QBarSeries;
    series->append(set);
    chart->addSeries(series);
    auto* categories = new QBarCategoryAxis;
    categories->append(names);
    chart->addAxis(categories, Qt::AlignBottom);
    series->attachAxis(categories);
    QValueAxis* axis = ValueAxis(Shown, values);
    chart->addAxis(axis, Qt::AlignLeft);
    series->attachAxis(axis);
}

void TChartPanel::DrawLine() {
    QChart* chart = ChartView->chart();
    auto* series = new QLineSeries;
    series->setName(Shown.ValueTitle);
    series->setColor(SeriesColor);
    // Days and values are paired only up to the shorter of the two lists.
    const qsizetype count = std::min(Shown.Days.size(), Shown.Values.size());
    QList<QPointF> points;
    points.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        points << QPointF(double(QDateTime(Shown.Days[i], QTime(12, 0)).toMSecsSinceEpoch()),
                          Shown.Values[i]);
    series->replace(points);
    chart->addSeries(series);
    auto* days = new QDateTimeAxis;
    days->setFormat(QStringLiteral("yyyy-MM-dd"));
    // At most 7 ticks are used. A single day still gets 2 ticks, one at each end of that day.
    days->setTickCount(count > 1 ? int(std::min<qsizetype>(count, 7)) : 2);
    if (count > 0)
        days->setRange(QDateTime(Shown.Days.first(), QTime(0, 0)),
                       QDateTime(Shown.Days[count - 1], QTime(23, 59)));
    chart->addAxis(days, Qt::AlignBottom);
    series->attachAxis(days);
    // The value axis spans the unfolded values, which for a line are all the values drawn.
    QValueAxis* axis = ValueAxis(Shown, Shown.Values);
    chart->addAxis(axis, Qt::AlignLeft);
    series->attachAxis(axis);
}

void TChartPanel::DrawPie(const QStringList& names, const QList<double>& values) {
    auto* series = new QPieSeries;
    for (qsizetype i = 0; i < values.size(); ++i) {
        // A negative value gets a zero-size slice, while its label still shows the real value.
        QPieSlice* slice = series->append(names.value(i), std::max(0.0, values[i]));
        slice->setLabel(names.value(i) + QStringLiteral(" ") + ValueText(Shown, values[i]));
        slice->setLabelVisible(true);
    }
    // Room for the labels on either side, and the legend to name the slices.
    series->setPieSize(0.55);
    ChartView->chart()->addSeries(series);
    ChartView->chart()->legend()->setAlignment(Qt::AlignRight);
    ChartView->chart()->legend()->show();
}

bool TChartPanel::SavePicture(const QString& fileName, QString* why) const {
    // The grab captures the chart exactly as it is drawn now, including its size.
    const QPixmap picture = ChartView->grab();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The picture is encoded into memory first, so no file is touched when drawing or encoding
    // fails.
    if (picture.isNull() || !buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG")) {
        if (why)
            *why = QStringLiteral("The chart could not be drawn into a picture.");
        return false;
    }
    // The one file writer: whole or not at all, and never through a link.
    try {
        WriteWholeFile(fileName, bytes);
    } catch (const THotelError& e) {
        if (why)
            *why = e.Text();
        return false;
    }
    return true;
}
