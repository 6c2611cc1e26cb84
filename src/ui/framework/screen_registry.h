#pragma once
// How screens reach the main window without knowing it: each area of
// screens (admin, master data, ...) has one function that registers its
// ribbon items here, and the shell calls those functions. A ribbon item
// whose screen is not registered stays disabled.

#include <QString>
#include <functional>

class QDialog;
class QWidget;
class TSectionBaseForm;

class IScreenRegistry {
public:
    using TSectionFactory = std::function<TSectionBaseForm*()>;
    using TCommand = std::function<void()>;
    using TPreviewFactory = std::function<QDialog*(QWidget* owner)>;

    virtual ~IScreenRegistry() = default;
    // The section behind a ribbon item such as "GuestAction"; the factory
    // creates it unparented, once.
    virtual void RegisterSection(const QString& actionName, TSectionFactory factory) = 0;
    // The command or modal dialog behind a ribbon item that is not a section.
    virtual void RegisterCommand(const QString& actionName, TCommand command) = 0;
    // The window the dialogs of commands belong to.
    virtual QWidget* CommandOwner() = 0;
    // A dialog drawn on its own for a picture (hotel --screenshot NAME FILE):
    // the factory makes it as a child of the owner, set up on the data at
    // hand (a demo hotel), owning whatever record it shows; null when the
    // data has nothing to show.
    virtual void RegisterPreview(const QString& name, TPreviewFactory factory) = 0;
    // Ends the program at once, without the exit question: the database is
    // closed first, then the windows (after a restore nothing may be written
    // to the database it replaced).
    virtual void EndProgram() = 0;
};
