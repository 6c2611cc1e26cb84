/*
 * Base for the modal record editors. A subclass builds its widgets, then uses ApplyCaptions and
 * SetRecordCaption for catalogue texts, CreateButtonRow for OK and Cancel, and AddFieldRow and
 * WithButton for the form grid. It implements ConfirmOK. Clicking OK runs PressOK, which first
 * checks every editable TMoneyEdit and only then calls ConfirmOK. Every catalogue lookup goes
 * through Text, keyed by the dialog's objectName.
 */
#include "ui/framework/edit_dialog.h"

#include "core/platform/text_format.h"
#include "ui/framework/message_boxes.h"
#include "ui/framework/section_helpers.h"
#include "ui/widgets/money_edit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

TEditDialog::TEditDialog(const QString& name, QWidget* parent) : QDialog(parent) {
    setObjectName(name);
    // The adjusted copy is set on the dialog itself, so widgets created in it later inherit the
    // standard font.
    QFont standard = font();
    ApplyStandardFont(standard);
    setFont(standard);
}

QString TEditDialog::Text(const QString& key, const QString& defaultText) const {
    return CatalogueText(objectName(), key, defaultText);
}

bool TEditDialog::Run() {
    return RunModal(*this);
}

bool TEditDialog::PressOK() {
    // Short-circuit: ConfirmOK never runs while an amount box holds unreadable text.
    return CheckTypedAmounts() && ConfirmOK();
}

bool TEditDialog::CheckTypedAmounts() {
    // findChildren searches the whole widget tree. The first offending box stops the loop, so one
    // press shows at most one message. Read-only or disabled boxes are skipped because the user
    // could not correct them.
    for (TMoneyEdit* amount : findChildren<TMoneyEdit*>()) {
        if (amount->isReadOnly() || !amount->isEnabled() || !amount->HasUnreadableText())
            continue;
        // The trimmed typing replaces %s in the catalogue text, so "12,5x " shows up as "12,5x".
        ShowInfo(this, Format(Text(QStringLiteral("UnreadableAmount"),
                                   QStringLiteral("\"%s\" is not an amount. Type a number such as 12.50.")),
                              {amount->text().trimmed()}));
        amount->setFocus(Qt::OtherFocusReason);
        amount->selectAll();
        return false;
    }
    return true;
}

void TEditDialog::ApplyCaptions(std::initializer_list<TCaption> captions) {
    for (const TCaption& caption : captions) {
        // The widget's objectName is the key, and the default is read as UTF-8.
        const QString text = Text(caption.Widget->objectName(), QString::fromUtf8(caption.Default));
        // Check boxes and push buttons are both QAbstractButton; a widget of any other type gets
        // no text.
        if (auto* label = qobject_cast<QLabel*>(caption.Widget))
            label->setText(text);
        else if (auto* group = qobject_cast<QGroupBox*>(caption.Widget))
            group->setTitle(text);
        else if (auto* button = qobject_cast<QAbstractButton*>(caption.Widget))
            button->setText(text);
    }
}

void TEditDialog::SetRecordCaption(bool existing, const char* addDefault, const char* editDefault) {
    setWindowTitle(existing ? Text(QStringLiteral("EditCaption"), QString::fromUtf8(editDefault))
                            : Text(QStringLiteral("AddCaption"), QString::fromUtf8(addDefault)));
}

QHBoxLayout* TEditDialog::CreateButtonRow(const char* okDefault, const char* cancelDefault) {
    btnOK = new QPushButton(this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // The object names must be set first, because ApplyCaptions uses them as the catalogue keys
    // "btnOK" and "btnCancel".
    ApplyCaptions({{btnOK, okDefault}, {btnCancel, cancelDefault}});
    // A failed save is reported and the editor stays open with what was typed.
    connect(btnOK, &QPushButton::clicked, this, ShowingErrors(this, [this] { PressOK(); }));
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(btnOK);
    row->addWidget(btnCancel);
    return row;
}

QLabel* TEditDialog::AddFieldRow(QGridLayout* grid, int row, const char* labelName, QWidget* field,
                                 int column, int fieldColumnSpan) {
    auto* label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(labelName));
    // The buddy passes the label's mnemonic to the field.
    label->setBuddy(field);
    // Beside a multi-line field the label stands at its first line.
    const bool multiLine = qobject_cast<QPlainTextEdit*>(field) != nullptr;
    // An empty alignment lets the label fill its cell as usual.
    grid->addWidget(label, row, column, multiLine ? Qt::AlignTop : Qt::Alignment());
    if (multiLine)
        label->setContentsMargins(0, 4, 0, 0);
    // The field starts right after the label and spans fieldColumnSpan columns: column 2 with a
    // span of 3 fills columns 3 to 5.
    grid->addWidget(field, row, column + 1, 1, fieldColumnSpan);
    return label;
}

QToolButton* TEditDialog::CreateEllipsisButton(const char* name) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QStringLiteral("..."));
    return button;
}

QWidget* TEditDialog::WithButton(QWidget* field, QWidget* button) {
    auto* panel = new QWidget(this);
    // The panel is named after the field with "Panel" appended.
    panel->setObjectName(field->objectName() + QStringLiteral("Panel"));
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    // Stretch factor 1 lets the field take all spare width, while the button keeps its own size.
    layout->addWidget(field, 1);
    layout->addWidget(button);
    // The label's mnemonic still reaches the field itself.
    panel->setFocusProxy(field);
    return panel;
}

void TEditDialog::FixSize() {
    // The dialog must already have a layout when this is called, since layout() is dereferenced.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}
