/*
 * Creates the one main window, loads a surface if Run was given a file, and runs the event loop;
 * events pass through notify, which sends a failed allocation to memoryFullStop.
 */
#include "TsimpleApp.h"

#include "ApplicationIcon.h"
#include "Messages.h"
#include "Parallel.h"
#include "QtMessageBoxes.h"
#include "TDoNothingWindow.h"

#include <QFile>
#include <new>

TsimpleApp::TsimpleApp(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName("Velmora Ver 1.05");
}

TsimpleApp::~TsimpleApp()
{
    // The window goes first, as widgets must not outlive the application object.
    delete mainWindow;
}

void TsimpleApp::InitMainWindow()
{
    mainWindow = new TDoNothingWindow();
    mainWindow->setWindowIcon(applicationIcon());
    installQtMessageBoxes(mainWindow);
}

bool TsimpleApp::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
        memoryFullStop("ERREUR");
    }
}

int TsimpleApp::Run(const std::string& surfaceFile)
{
    InitMainWindow();
    mainWindow->show();
    setThreadCount(defaultThreadCount());
    // velmora FILE.vlm opens that surface, as Load Surface would.
    if (!surfaceFile.empty())
        mainWindow->loadSurfaceFrom(QFile::decodeName(surfaceFile.c_str()));
    return exec();
}
