// The 36 frames of an animation drawn one after the other into one looping GIF or a numbered
// series of pictures (FrameSeries): what velmora-render and File > Export Animation write.
#pragma once

#include "FileIO.h"
#include "ShadePalette.h"
#include "SurfaceRenderer.h"

#include <functional>
#include <string>

class DSurface;

struct AnimationExport {
    std::function<void(int frame)> setFrame;  // makes the surface show frame i
    int width = 0, height = 0;                // the pictures' size
    int antialias = 1;                        // drawn this many times larger, then averaged
    HiddenSurfaces hidden = HiddenSurfaces::painter;
    std::string output;     // a .gif, or a series of .png or .bmp files (FrameSeries)
    int delayMilliseconds = 50;  // each GIF frame's, rounded to the nearest hundredth of a second
    // Called after each frame with the number done; false stops the export and nothing is
    // written. Runs on the thread that exports.
    std::function<bool(int done)> progress = [](int) { return true; };
};

struct AnimationOutcome {
    FileOutcome file;   // ok, or why path could not be written
    std::string path;   // the file that failed
    bool cancelled = false;
    bool mathErrors = false;  // some point of some frame failed to evaluate
};

// Throws std::bad_alloc when the frames do not fit in memory.
AnimationOutcome exportAnimation(DSurface& surface, const AnimationExport& request);
