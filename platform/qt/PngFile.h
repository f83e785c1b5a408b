// PNG pictures, encoded by QtGui.
#pragma once

#include <string>

class DrawingSurface;

// The bytes of a PNG file of the width by height picture at the top-left of picture.
std::string encodePng(const DrawingSurface& picture, int width, int height);
