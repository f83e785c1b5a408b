// The application: one main window, Exit without a question.
#pragma once

#include <QApplication>
#include <string>

class TDoNothingWindow;

class TsimpleApp : public QApplication {
public:
    TsimpleApp(int& argc, char** argv);
    ~TsimpleApp() override;

    // Creates and shows the main window, on the surface of surfaceFile when it is not empty,
    // then runs the event loop; returns its status. The window closes at once, whatever was
    // edited.
    int Run(const std::string& surfaceFile);

    // Delivers every event; memory running out anywhere in handling one ends in the
    // "  Memory Full  " stop, never in an abort.
    bool notify(QObject* receiver, QEvent* event) override;

private:
    void InitMainWindow();

    TDoNothingWindow* mainWindow = nullptr;
};
