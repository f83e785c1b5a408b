// A program that a test runs as another user, copied where that user can reach it: the build
// may lie in a folder only its owner can enter (a clone in root's home, under mktemp -d). The
// copy keeps the build's layout around it (app/, pictures/), so that the program finds the
// encoder library beside it as it does in the build.
#pragma once

#include "TempDir.h"

#include <filesystem>
#include <string>
#include <sys/stat.h>

class ReachableProgram {
public:
    // program: the built file, in a folder of the build (app/velmora-render).
    explicit ReachableProgram(const std::string& program)
    {
        namespace fs = std::filesystem;
        const fs::path built(program), build = built.parent_path().parent_path();
        std::error_code error;
        ::chmod(folder.path("").c_str(), 0755);
        const fs::path programFolder = fs::path(folder.path("")) / built.parent_path().filename();
        fs::create_directories(programFolder, error);
        copied = (programFolder / built.filename()).string();
        fs::copy_file(built, copied, error);
        const fs::path encoders = build / "pictures" / "libvelmora_encoders.so";
        if (!error && fs::exists(encoders)) {
            fs::create_directories(fs::path(folder.path("")) / "pictures", error);
            fs::copy_file(encoders, fs::path(folder.path("")) / "pictures" / encoders.filename(), error);
        }
        for (const fs::path& made : {programFolder, fs::path(folder.path("")) / "pictures"})
            ::chmod(made.c_str(), 0755);
        ok = !error;
    }

    const std::string& path() const { return copied; }
    // Whether the copy was made; the test skips with the reason otherwise.
    bool made() const { return ok; }

private:
    TempDir folder;
    std::string copied;
    bool ok = false;
};
