/*
 * Runs a section's initialisation hook at most once and its activation hook on every call, on a
 * form with standard font and widget flags.
 */
#include "setup/section_base_form.h"

#include "app/message_boxes.h"

TSectionBaseForm::TSectionBaseForm(QWidget* parent) : QWidget(parent) {
    // Plain widget flags keep the section embedded in its host panel instead of opening as a
    // window of its own.
    setWindowFlags(Qt::Widget);
    QFont standard = font();
    ApplyStandardFont(standard);
    setFont(standard);
}

void TSectionBaseForm::Initialize() {
    if (Initialized)
        return;
    // Set before the hook runs, so a call made from inside the hook returns at once.
    Initialized = true;
    InitializeSection();
}

void TSectionBaseForm::Activate() { ActivateSection(); }
