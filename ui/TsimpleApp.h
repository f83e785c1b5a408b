// The application: one main window, Exit without a question.
#pragma once

#include <QApplication>

class TDoNothingWindow;

class TsimpleApp : public QApplication {
public:
    TsimpleApp(int& argc, char** argv);
    ~TsimpleApp() override;

    // Creates and shows the main window, then runs the event loop; returns its status.
    int Run();
    // Always true: the window closes at once, whatever was edited.
    bool CanClose() const { return true; }
    TDoNothingWindow* MainWindow() const { return mainWindow; }

private:
    void InitMainWindow();

    TDoNothingWindow* mainWindow = nullptr;
};
