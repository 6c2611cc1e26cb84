#pragma once
// Our ribbon: a row of tabs across the top of a window; each tab shows groups
// of large buttons (32 x 32 icon above a caption of up to two lines) with the
// group's caption underneath.
//
// Every button is bound to a QAction, so the caption, icon, enabled and
// pressed states and the keyboard shortcuts live in one place. The ribbon
// also carries each action itself, so a shortcut works whichever tab is
// showing (a button on a hidden tab page cannot take one).
//
// Two-state buttons are checkable actions; put them in an exclusive
// QActionGroup when at most one may appear pressed.

#include <QFrame>
#include <QList>
#include <QString>
#include <QToolButton>
#include <QWidget>

class QAction;
class QHBoxLayout;
class QLabel;
class QStackedWidget;
class QTabBar;

// Screen tip of an action: a bold header and an optional second line. Kept
// as properties of the action and shown as its tool tip.
void SetScreenTip(QAction* action, const QString& header, const QString& text = QString());
QString ScreenTipHeader(const QAction* action);
QString ScreenTipText(const QAction* action);

// A large button: the icon above the caption, the caption broken into two
// balanced lines when it has several words.
class TRibbonButton : public QToolButton {
    Q_OBJECT
public:
    explicit TRibbonButton(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The lines the caption is drawn in.
    QStringList CaptionLines() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool Hot = false;
};

// One group: a row of buttons above the group's caption.
class TRibbonGroup : public QFrame {
    Q_OBJECT
public:
    TRibbonGroup(const QString& name, const QString& caption, QWidget* parent = nullptr);

    // Adds a large button bound to the action; the action must outlive the group.
    TRibbonButton* AddButton(QAction* action);
    QList<TRibbonButton*> Buttons() const { return ButtonList; }

    QString Caption() const;
    void SetCaption(const QString& caption);

signals:
    void ButtonAdded(QAction* action);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QHBoxLayout* ButtonRow = nullptr;
    QLabel* CaptionLabel = nullptr;
    QList<TRibbonButton*> ButtonList;
};

// The page of one tab: its groups from left to right.
class TRibbonTab : public QWidget {
    Q_OBJECT
public:
    explicit TRibbonTab(const QString& name, QWidget* parent = nullptr);

    TRibbonGroup* AddGroup(const QString& name, const QString& caption);
    QList<TRibbonGroup*> Groups() const { return GroupList; }

signals:
    void ButtonAdded(QAction* action);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QHBoxLayout* GroupRow = nullptr;
    QList<TRibbonGroup*> GroupList;
};

class TRibbon : public QWidget {
    Q_OBJECT
public:
    explicit TRibbon(QWidget* parent = nullptr);

    // Tabs are shown in the order they are added; the first is current.
    TRibbonTab* AddTab(const QString& name, const QString& caption);
    int TabCount() const { return TabList.size(); }
    TRibbonTab* Tab(int index) const { return TabList.value(index); }
    QString TabCaption(int index) const;
    void SetTabCaption(TRibbonTab* tab, const QString& caption);

    TRibbonTab* CurrentTab() const;
    void SetCurrentTab(TRibbonTab* tab);

    // The button showing the action, on whichever tab; null when none does.
    TRibbonButton* ButtonFor(const QAction* action) const;
    // The tab holding the action's button; null when none does.
    TRibbonTab* TabFor(const QAction* action) const;

    QTabBar* TabBar() const { return Tabs; }

signals:
    void CurrentTabChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTabBar* Tabs = nullptr;
    QStackedWidget* Pages = nullptr;
    QList<TRibbonTab*> TabList;
};
