#pragma once
// Base of every workspace section: a borderless form that fills the main
// window's host panel. The main window creates each section once, shows one
// at a time and runs its activation hook each time it is shown.

#include <QWidget>

class TSectionBaseForm : public QWidget {
    Q_OBJECT
public:
    explicit TSectionBaseForm(QWidget* parent = nullptr);

    // Runs the initialisation hook; the main window calls it once after creating the section.
    void Initialize();
    // Runs the activation hook; called each time the section becomes the shown one.
    void Activate();

protected:
    // Captions, lists, data sources, column widths and the first load.
    virtual void InitializeSection() {}
    // Reload or refresh the data (re-run the current search or group filter).
    virtual void ActivateSection() {}

private:
    bool Initialized = false;
};
