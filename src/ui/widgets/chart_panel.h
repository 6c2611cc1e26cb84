#pragma once
// A chart of one series: bars over named categories, a line over days, or a
// pie of shares. The screen hands it the figures (TChartData) after each
// load; the chart redraws from them. A right-click opens its pop-up menu with
// ExportPictureAction, which the screen connects to asking for a file and
// SavePicture (the widget knows no file dialog or message wording).

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QAction;
class QChartView;
class QMenu;

struct TChartData {
    enum class TKind { Bars, Line, Pie };
    TKind Kind = TKind::Bars;
    QString Title;
    QString ValueTitle;     // the value axis (bars and line)
    QString ValueFormat;    // number format of the value labels ("$,0.00", ",0", "0.0%")
    QStringList Categories; // bars and pie: one name per value
    QList<QDate> Days;      // line: one day per value
    QList<double> Values;
    // Bars beyond this many are summed into one named OtherCaption, so a long
    // list stays readable; 0 keeps them all.
    int MostBars = 0;
    QString OtherCaption = QStringLiteral("Other");

    bool IsEmpty() const { return Values.isEmpty(); }
};

class TChartPanel : public QWidget {
    Q_OBJECT
public:
    explicit TChartPanel(QWidget* parent = nullptr);

    // Draws the figures, replacing what was drawn; empty figures draw an
    // empty chart with the title and the text set by SetEmptyText.
    void SetChart(const TChartData& data);
    const TChartData& Data() const { return Shown; }
    // The values drawn, after MostBars has summed the rest (what the user sees).
    QStringList DrawnCategories() const { return DrawnNames; }
    QList<double> DrawnValues() const { return DrawnFigures; }

    void SetEmptyText(const QString& text);

    QChartView* View() const { return ChartView; }
    QMenu* PopupMenu() const { return Popup; }
    // The pop-up's one item; its caption is the screen's to set.
    QAction* ExportPictureAction() const { return ActionExport; }

    // Saves the chart as drawn now into the PNG file; false (with the cause
    // in `why`) when it could not be written.
    bool SavePicture(const QString& fileName, QString* why = nullptr) const;

private:
    void DrawBars(const QStringList& names, const QList<double>& values);
    void DrawLine();
    void DrawPie(const QStringList& names, const QList<double>& values);

    QChartView* ChartView = nullptr;
    QMenu* Popup = nullptr;
    QAction* ActionExport = nullptr;
    TChartData Shown;
    QStringList DrawnNames;
    QList<double> DrawnFigures;
    QString EmptyText;
};
