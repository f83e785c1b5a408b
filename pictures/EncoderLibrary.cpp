#include "EncoderLibrary.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

#include <cstring>
#include <mutex>
#include <new>

namespace {

const char* const libraryName = "libvelmora_encoders.so";
const char* const entryName = "velmoraEncoderLibrary";

// The folder of the file this code was loaded from: a program, or the Python module.
std::string ownFolder()
{
    Dl_info info{};
    std::string file;
    if (::dladdr(reinterpret_cast<void*>(&encoderLibrary), &info) != 0 && info.dli_fname != nullptr)
        file = info.dli_fname;
    // A program's is its name as it was started, which need not be a path to it.
    if (file.find('/') == std::string::npos)
        file = "/proc/self/exe";
    char resolved[PATH_MAX];
    if (::realpath(file.c_str(), resolved) == nullptr)
        return {};
    const std::string path = resolved;
    return path.substr(0, path.find_last_of('/'));
}

}  // namespace

const EncoderLibrary* encoderLibrary(std::string& whyNot)
{
    static std::mutex loading;
    static const EncoderLibrary* library = nullptr;
    static std::string failure;
    const std::lock_guard<std::mutex> hold(loading);
    if (library != nullptr || !failure.empty()) {
        whyNot = failure;
        return library;
    }
    // Where it is beside the installed programs (bin/) and module (lib/python3/dist-packages/),
    // then where the build puts it for its programs (app/, python/, bench/) and tests
    // (tests/*/): by this file's own place, never by the current folder.
    const std::string folder = ownFolder();
    void* handle = nullptr;
    bool memoryShort = false;
    for (const char* relative : {"/../lib/velmora/", "/../../velmora/", "/../pictures/", "/../../pictures/"}) {
        if (folder.empty())
            break;
        handle = ::dlopen((folder + relative + libraryName).c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle != nullptr)
            break;
        const char* const why = ::dlerror();
        memoryShort = memoryShort || (why != nullptr && (std::strstr(why, "Cannot allocate memory") != nullptr ||
                                                         std::strstr(why, "failed to map segment") != nullptr));
    }
    // Not loaded for want of memory: tried again next time, when there may be more.
    if (handle == nullptr && memoryShort)
        throw std::bad_alloc();
    // Kept for the life of the program: its encoders may be in use until the end.
    if (handle == nullptr) {
        failure = std::string("cannot load ") + libraryName + " beside " + (folder.empty() ? "the program" : folder);
    } else if (const auto entry = reinterpret_cast<const EncoderLibrary* (*)()>(::dlsym(handle, entryName))) {
        library = entry();
    } else {
        failure = std::string(libraryName) + " has no " + entryName;
    }
    whyNot = failure;
    return library;
}
