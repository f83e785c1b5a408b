// The encoders whose libraries are large (cairo for PDF, FFmpeg for video: more than a hundred
// shared libraries between them) live in a library of their own, libvelmora_encoders.so, loaded
// the first time one of them is needed, so that a program that writes none starts as fast as
// without them. It is found from the place of the program (or the Python module) that loads
// it: lib/velmora beside the installed ones, the build's pictures/ folder beside the build's.
#pragma once

#include "VectorDrawing.h"
#include "VideoFile.h"

#include <memory>
#include <string>

struct EncoderLibrary {
    std::string (*encodePdf)(const VectorDrawing& drawing, const std::string& title);  // PdfFile.h
    std::unique_ptr<VideoEncoder> (*startVideo)(VideoCodec codec, int width, int height, int delayMilliseconds);
};

// The library, loaded once; none when it cannot be, with the loader's reason in whyNot. Throws
// std::bad_alloc when it could not be loaded for want of memory.
const EncoderLibrary* encoderLibrary(std::string& whyNot);
