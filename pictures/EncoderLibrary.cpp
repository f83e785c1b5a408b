#include "EncoderLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace {

const char* const libraryName = "libvelmora_encoders.so";
const char* const entryName = "velmoraEncoderLibrary";

}  // namespace

const EncoderLibrary* encoderLibrary(std::string& whyNot)
{
    static std::once_flag once;
    static const EncoderLibrary* library = nullptr;
    static std::string failure;
    std::call_once(once, [] {
        // Kept for the life of the program: its encoders may be in use until the end.
        void* const handle = ::dlopen(libraryName, RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* const error = ::dlerror();
            failure = error != nullptr ? error : "cannot load " + std::string(libraryName);
            return;
        }
        using Entry = const EncoderLibrary* (*)();
        const auto entry = reinterpret_cast<Entry>(::dlsym(handle, entryName));
        if (entry == nullptr) {
            failure = std::string(libraryName) + " has no " + entryName;
            return;
        }
        library = entry();
    });
    if (library == nullptr)
        whyNot = failure;
    return library;
}
