// A shown main window with scripted dialogs and recorded message boxes.
#pragma once

#include "DrawingView.h"
#include "MessageRecorder.h"
#include "ScriptedDialogs.h"
#include "TDoNothingWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <gtest/gtest.h>

// Lets Qt deliver what is pending: paints, posted message boxes.
inline void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

struct WindowFixture : ::testing::Test {
    MessageRecorder messages;
    ScriptedDialogs* dialogs = nullptr;
    std::unique_ptr<TDoNothingWindow> window;

    void SetUp() override { open(nullptr); }

    // A new window on surface (the default one when null), shown and drawn.
    void open(std::unique_ptr<DSurface> surface)
    {
        window.reset();
        auto scripted = std::make_unique<ScriptedDialogs>();
        dialogs = scripted.get();
        window = std::make_unique<TDoNothingWindow>(std::move(scripted), std::move(surface));
        window->setDrawingWait(std::nullopt);  // every picture in the paint that asks for it
        window->show();
        settle();
    }

    DrawingView* client() const { return window->client(); }
    // The surface, once no drawing is under way on it.
    DSurface& surface() const
    {
        window->stopDrawing();
        return window->currentSurface();
    }

    void trigger(int id)
    {
        QAction* action = window->command(id);
        ASSERT_NE(action, nullptr) << id;
        action->trigger();
        settle();
    }
};
