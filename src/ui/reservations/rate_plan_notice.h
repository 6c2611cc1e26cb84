#pragma once
// The line the room and rate dialogs show while nights of the stay lie in a
// year without a rate plan: the plan prices nothing there, so the dialog
// says which year it is and offers to open the rate plan of that year
// (where a first plan is made in one step). Hidden while every night of
// the stay has a plan.

#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;

class TRatePlanNotice : public QWidget {
    Q_OBJECT
public:
    // `section` is the catalogue section of the dialog it stands in.
    TRatePlanNotice(const QString& section, QWidget* parent = nullptr);

    // The years without a plan, in order; none hides the line.
    void ShowYears(const QList<int>& years);
    const QList<int>& Years() const { return ShownYears; }

    // Opens the rate plan of the first year shown; RatePlanClosed follows.
    void OpenRatePlan();

    QLabel* TextLabel() const { return lblNoPlan; }
    QPushButton* OpenButton() const { return btnRatePlan; }

signals:
    // The rate plan dialog was closed: the plan may have changed, so the
    // dialog prices the stay again.
    void RatePlanClosed();

private:
    QString Section;
    QList<int> ShownYears;
    QLabel* lblNoPlan = nullptr;
    QPushButton* btnRatePlan = nullptr;
};
