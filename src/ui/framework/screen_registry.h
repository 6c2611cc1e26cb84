#pragma once
// How screens reach the main window without knowing it: each area of
// screens (admin, master data, ...) has one function that registers its
// ribbon items here, and the shell calls those functions. A ribbon item
// whose screen is not registered stays disabled.

#include <QString>
#include <functional>

class QWidget;
class TSectionBaseForm;

class IScreenRegistry {
public:
    using TSectionFactory = std::function<TSectionBaseForm*()>;
    using TCommand = std::function<void()>;

    virtual ~IScreenRegistry() = default;
    // The section behind a ribbon item such as "GuestAction"; the factory
    // creates it unparented, once.
    virtual void RegisterSection(const QString& actionName, TSectionFactory factory) = 0;
    // The command or modal dialog behind a ribbon item that is not a section.
    virtual void RegisterCommand(const QString& actionName, TCommand command) = 0;
    // The window the dialogs of commands belong to.
    virtual QWidget* CommandOwner() = 0;
};
