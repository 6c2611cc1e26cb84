#pragma once
// The main window. Creating it creates the shared ResourceManager and
// ConfigManager; destroying it frees FrameManager first, then those two.

#include <QMainWindow>

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildStatusPanel();
};
