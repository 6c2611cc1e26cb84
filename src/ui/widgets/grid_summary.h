#pragma once
// The footer row of a data grid: one cell under each visible column with the
// column's footer summaries (",0 Guests", "Total $1,234.50"), following the
// header as columns are resized, moved or scrolled.

#include <QWidget>

class QHeaderView;
class TGridModel;

class TGridFooter : public QWidget {
    Q_OBJECT
public:
    TGridFooter(const TGridModel& model, QHeaderView& header, QWidget* parent = nullptr);

    int FooterHeight() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const TGridModel& Model;
    QHeaderView& Header;
};
