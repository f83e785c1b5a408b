// Surface files from arbitrary bytes: a file that loads is saved and loaded again, and the
// second load must give the same definition.
#include "DSurfaceParam.h"
#include "Messages.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = [] {
        installMessageHandler([](const MessageRequest&) { return MessageAnswer::ok; });
        return true;
    }();
    (void)quiet;
    DSurfaceParam first(2, 2);
    if (!first.loadFileBytes(std::string_view(reinterpret_cast<const char*>(data), size)))
        return 0;
    const std::string saved = first.fileBytes();
    DSurfaceParam second(2, 2);
    if (!second.loadFileBytes(saved))
        std::abort();
    if (second.fileBytes() != saved)
        std::abort();
    return 0;
}
