/*
 * Builds the period filter of a search section inside the given group box: a Book Time preset box,
 * From and To date fields, Guest and Room text fields and a Search button, stacked top to bottom,
 * each field under its label. The labels take their captions from the section's catalogue and are
 * buddies of their fields, so a label's ampersand letter moves focus to its field. Once every
 * widget exists, the preset box is wired to the two dates and started at the given preset, and
 * Enter in each field is tied to the section's search action. The returned struct hands the
 * widgets and the layout back to the caller.
 */
#include "ui/framework/period_filter.h"

#include "ui/framework/period_chooser.h"
#include "ui/framework/section_base_form.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TPeriodFilterFields AddPeriodFilter(TSectionBaseForm& section, QGroupBox* group, TPeriodPreset start) {
    TPeriodFilterFields fields;
    // Each label's caption is looked up under the label's own object name, with the English
    // caption as the fallback.
    auto label = [&section, group](const char* name, const char* caption, QWidget* buddy) {
        auto* lbl = new QLabel(section.Text(QString::fromLatin1(name), QString::fromLatin1(caption)), group);
        lbl->setObjectName(QString::fromLatin1(name));
        lbl->setBuddy(buddy);
        return lbl;
    };
    fields.BookTime = new QComboBox(group);
    fields.BookTime->setObjectName(QStringLiteral("cbbBookTime"));
    fields.From = new TDateField(group);
    fields.From->setObjectName(QStringLiteral("edtFrom"));
    fields.To = new TDateField(group);
    fields.To->setObjectName(QStringLiteral("edtTo"));
    fields.Guest = new QLineEdit(group);
    fields.Guest->setObjectName(QStringLiteral("edtGuest"));
    fields.Guest->setMaxLength(MaxTextLength);
    fields.Room = new QLineEdit(group);
    fields.Room->setObjectName(QStringLiteral("edtRoom"));
    fields.Room->setMaxLength(MaxTextLength);
    auto* btnSearch = new QPushButton(group);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    BindButtonToAction(btnSearch, section.SearchAction());

    fields.Layout = new QVBoxLayout(group);
    fields.Layout->addWidget(label("lblBookTime", "&Book Time", fields.BookTime));
    fields.Layout->addWidget(fields.BookTime);
    fields.Layout->addWidget(label("lblFrom", "&From", fields.From));
    fields.Layout->addWidget(fields.From);
    fields.Layout->addWidget(label("lblTo", "&To", fields.To));
    fields.Layout->addWidget(fields.To);
    fields.Layout->addWidget(label("lblGuest", "&Guest", fields.Guest));
    fields.Layout->addWidget(fields.Guest);
    fields.Layout->addWidget(label("lblRoom", "&Room", fields.Room));
    fields.Layout->addWidget(fields.Room);
    fields.Layout->addWidget(btnSearch);

    // Needs both date fields to exist, because selecting the start preset here writes both dates,
    // so the filter opens with a filled period.
    SetupPeriodChooser(fields.BookTime, fields.From, fields.To, start);
    // Enter in any filter field searches (a date field rewrites its text first).
    for (QLineEdit* field : {static_cast<QLineEdit*>(fields.From), static_cast<QLineEdit*>(fields.To),
                             fields.Guest, fields.Room})
        RunActionOnEnter(field, section.SearchAction());
    // The preset box is not a line edit, so it is tied to the search action on its own, outside
    // the loop.
    RunActionOnEnter(fields.BookTime, section.SearchAction());
    return fields;
}
