/*
 * Free helpers shared by the section forms: catalogue captions, the role-based enabled states of
 * Add, Edit and Delete, buttons, Enter keys and double clicks bound to actions, grid columns and
 * loading, the clickable export picture, error reporting around actions, and tab order. Without a
 * frame manager, captions fall back to their default text and no user counts as administrator.
 * Every helper that triggers an action checks isEnabled first, so a disabled action never runs
 * from a button, key or click.
 */
#include "ui/framework/section_helpers.h"

#include "core/config/resource_manager.h"
#include "core/platform/errors.h"
#include "core/platform/log_categories.h"
#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"
#include "core/store/rule_error.h"
#include "ui/framework/message_boxes.h"
#include "ui/framework/rule_messages.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <stdexcept>

void LimitTextLengths(QWidget* panel) {
    // Only direct child line edits get MaxTextLength; edits inside nested containers are left as
    // they are.
    if (!panel)
        return;
    for (QLineEdit* edit : panel->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly))
        edit->setMaxLength(MaxTextLength);
}

void AddGridColumns(TDataGrid& grid, const QString& catalogueSection,
                    std::initializer_list<TGridColumnSpec> columns) {
    const TDataSource* source = grid.DataSource();
    // The source must be set first because each column's money format is read from the source's
    // column kind.
    if (!source)
        throw std::logic_error("grid columns need the grid's data source first");
    for (const TGridColumnSpec& column : columns) {
        const QString name = QString::fromLatin1(column.Name);
        // A Money column of the source gets MoneyFormat; any other kind gets an empty format
        // string.
        const bool money = source->Columns().value(column.SourceColumn).Kind == TValueKind::Money;
        grid.AddColumn(name, CatalogueText(catalogueSection, name, QString::fromLatin1(column.Caption)),
                       column.SourceColumn, money ? MoneyFormat() : QString());
    }
}

QString CatalogueText(const QString& section, const QString& key, const QString& defaultText) {
    // Without a frame manager, for example a section shown on its own, the default text is
    // returned unchanged.
    return HasFrameManager() ? FrameManager().GetText(section, key, defaultText) : defaultText;
}

bool IsAdministrator() {
    return HasFrameManager() && FrameManager().CurrentUser().RoleID == AdministratorRoleID;
}

QString MoneyFormat() {
    // With no resource manager, a temporary default TResourceManager supplies the format.
    return ResourceManager() ? ResourceManager()->GetMoneyFormat() : TResourceManager().GetMoneyFormat();
}

QString TotalMoneyFormat() {
    return ResourceManager() ? ResourceManager()->GetTotalMoneyFormat()
                             : TResourceManager().GetTotalMoneyFormat();
}

void EnableRecordActions(const TDataGrid& grid, TRoleRule rule, QAction* add, QAction* edit,
                         QAction* remove) {
    // States follow the grid's focused record index; a null action is skipped, so a caller may
    // pass nullptr for an action it lacks.
    const TRecordActionStates states = RecordActionStates(grid.FocusedRecordIndex(), rule, IsAdministrator());
    if (add)
        add->setEnabled(states.Add);
    if (edit)
        edit->setEnabled(states.Edit);
    if (remove)
        remove->setEnabled(states.Delete);
}

void BindButtonToAction(QAbstractButton* button, QAction* action) {
    if (!button || !action)
        return;
    // Copies the action's text, enabled state and visibility onto the button, once now and again
    // on every change of the action.
    const auto follow = [button, action] {
        button->setText(action->text());
        button->setEnabled(action->isEnabled());
        button->setVisible(action->isVisible());
    };
    follow();
    QObject::connect(action, &QAction::changed, button, follow);
    QObject::connect(button, &QAbstractButton::clicked, action, [action] {
        if (action->isEnabled())
            action->trigger();
    });
}

void RunActionOnEnter(QLineEdit* edit, QAction* action) {
    if (!edit || !action)
        return;
    QObject::connect(edit, &QLineEdit::returnPressed, action, [action] {
        if (action->isEnabled())
            action->trigger();
    });
}

namespace {

// Enter and Return pressed on the watched drop-down trigger the action.
class TEnterRunsAction : public QObject {
public:
    // The filter is parented to the box, so it is destroyed with it; Action is a QPointer, so the
    // filter does nothing once the action is gone.
    TEnterRunsAction(QComboBox* box, QAction* action) : QObject(box), Action(action) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && Action) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && Action->isEnabled()) {
                Action->trigger();
                // Returning true consumes the key so the drop-down does not handle it as well;
                // other keys, and Enter on a disabled action, pass through.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QAction> Action;
};

} // namespace

void RunActionOnEnter(QComboBox* box, QAction* action) {
    if (!box || !action)
        return;
    box->installEventFilter(new TEnterRunsAction(box, action));
}

void RunActionOnDoubleClick(TDataGrid& grid, QAction* action) {
    if (!action)
        return;
    QObject::connect(&grid, &TDataGrid::RecordDoubleClicked, action, [action] {
        if (action->isEnabled())
            action->trigger();
    });
}

void SetColumnWidths(TDataGrid& grid, std::initializer_list<std::pair<const char*, int>> widths) {
    for (const auto& [name, width] : widths)
        grid.SetColumnWidth(grid.ColumnIndex(QString::fromLatin1(name)), width);
}

void LoadGrid(TDataGrid& grid, const std::function<void()>& load) {
    TBusyCursor busy;
    {
        // The update scope closes before the first row is focused, while the busy cursor lasts for
        // the whole call.
        TGridUpdate update(grid);
        load();
    }
    grid.FocusFirstRow();
}

TClickableImage::TClickableImage(QWidget* parent) : QLabel(parent) {
    setCursor(Qt::PointingHandCursor);
}

void TClickableImage::mousePressEvent(QMouseEvent* event) {
    // Remembers whether the press was a left press; any other button clears it.
    Pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void TClickableImage::mouseReleaseEvent(QMouseEvent* event) {
    // A click needs a left press and a left release inside the picture, so dragging off before
    // releasing cancels it.
    const bool click =
        Pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    Pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        emit Clicked();
}

namespace {
// A sheet with a table on it and an arrow leaving it: "export this list".
QPixmap ExportPicture() {
    // 32 by 32 pixels on a transparent background, matching the fixed size CreateExportImage gives
    // the label.
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(90, 90, 120));
    painter.setBrush(Qt::white);
    painter.drawRect(3, 3, 20, 25);
    painter.setPen(QColor(223, 223, 255).darker(130));
    // Horizontal rule lines at y = 9, 14, 19 and 24 inside the 20 by 25 sheet.
    for (int y = 9; y <= 24; y += 5)
        painter.drawLine(5, y, 21, y);
    painter.drawLine(11, 5, 11, 26);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(30, 140, 60));
    const QPolygon arrow({QPoint(16, 15), QPoint(23, 15), QPoint(23, 10), QPoint(31, 18), QPoint(23, 26),
                          QPoint(23, 21), QPoint(16, 21)});
    painter.drawPolygon(arrow);
    return picture;
}
} // namespace

TClickableImage* CreateExportImage(QWidget* parent, const QString& name) {
    auto* image = new TClickableImage(parent);
    image->setObjectName(name);
    image->setFixedSize(32, 32);
    image->setPixmap(ExportPicture());
    image->setToolTip(
        CatalogueText(QStringLiteral("Global"), QStringLiteral("ExportHint"), QStringLiteral("Export")));
    return image;
}

QString ShortErrorText(const THotelError& error) {
    // The statement went to the log above; the user reads the engine's words.
    const auto* sql = dynamic_cast<const TSqlError*>(&error);
    // For an SQL error the engine's message is shown; any other error shows its own text.
    const QString text = sql ? sql->EngineMessage : error.Text();
    constexpr int Longest = 400;
    // A 1000-character message becomes its first 400 characters followed by "...", 403 in all.
    return text.size() > Longest ? text.left(Longest) + QStringLiteral("...") : text;
}

// Wraps the work so a store rule refusal is shown as information and any other THotelError as an
// error; the section stays as it was. Exceptions of other types are not caught here.
std::function<void()> ShowingErrors(QWidget* owner, std::function<void()> work) {
    return [owner, work = std::move(work)] {
        try {
            work();
        } catch (const TRuleError& refusal) {
            // Not a failure: the store kept one of its rules, as a dialog's own check would.
            qCInfo(lcUi).noquote() << "refused by the store:" << refusal.Text();
            // The owner's objectName is passed to RuleErrorText; with no owner an empty name is
            // passed.
            ShowInfo(owner, RuleErrorText(refusal, owner ? owner->objectName() : QString()));
        } catch (const THotelError& error) {
            qCWarning(lcUi).noquote() << "action failed:" << error.Text();
            ShowError(owner, ShortErrorText(error));
        }
    };
}

void SetTabOrder(QWidget& window, std::initializer_list<const char*> names) {
    QList<QWidget*> widgets;
    for (const char* name : names) {
        auto* widget = window.findChild<QWidget*>(QString::fromLatin1(name));
        // A name with no matching widget is logged and skipped, and the widgets found are still
        // chained in order.
        if (widget)
            widgets << widget;
        else
            qCWarning(lcUi) << "tab order of" << window.objectName() << "names no widget" << name;
    }
    SetTabOrder(widgets);
}

void SetTabOrder(const QList<QWidget*>& widgets) {
    QWidget* previous = nullptr;
    for (QWidget* next : widgets) {
        if (!next)
            continue;
        // Tab stops at what takes a grid's focus for it (setTabOrder ignores a widget that takes none).
        while (next->focusProxy())
            next = next->focusProxy();
        // The first widget only becomes the anchor; each later widget is placed right after the
        // one before it.
        if (previous)
            QWidget::setTabOrder(previous, next);
        previous = next;
    }
}

void PutTabBarsBeforePages(QWidget& window) {
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
        QTabBar* bar = tabs->tabBar();
        QList<QWidget*> pages;
        // Walks the focus chain from the bar until it comes back round to the bar, collecting the
        // tab widget's descendants that take Tab focus and have no focus proxy.
        for (QWidget* widget = bar->nextInFocusChain(); widget && widget != bar;
             widget = widget->nextInFocusChain())
            if (tabs->isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy())
                pages << widget;
        // The pages' widgets stood before the bar: they move, in their order, to just after it.
        QWidget* previous = bar;
        for (QWidget* page : pages) {
            // Each collected widget is chained after the previous one, starting from the bar, so
            // the pages follow the bar in their former order.
            QWidget::setTabOrder(previous, page);
            previous = page;
        }
    }
}
