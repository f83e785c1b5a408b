// velmora's command line: one surface file to open, --help and --version, and the options every
// Qt program takes (-platform offscreen, -style, ...), which Qt reads itself. "--" ends the
// options: what follows is a file's name, whatever it begins with.
#pragma once

#include <string>
#include <vector>

struct WindowArguments {
    enum Action { openWindow, help, version, usageError };
    Action action = openWindow;
    std::string surfaceFile;  // empty: the default surface
    std::string platform;     // -platform's value, empty when not given
    std::string problem;      // for usageError: what is wrong
};

WindowArguments readWindowArguments(const std::vector<std::string>& arguments);

// Whether the window can reach a display: false only when it plainly cannot (the platform
// wants X or Wayland, and the environment names neither). platform is -platform's value.
bool displayNamed(const std::string& platform);
