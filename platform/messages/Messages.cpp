#include "Messages.h"

#include "Windows1252.h"

#include <cstdio>
#include <cstdlib>

namespace {

MessageAnswer toStandardError(const MessageRequest& request)
{
    std::fprintf(stderr, "%s: %s\n", windows1252ToUtf8(request.caption).c_str(),
                 windows1252ToUtf8(request.text).c_str());
    return request.buttons == MessageButtons::yesNo ? MessageAnswer::no : MessageAnswer::ok;
}

MessageHandler& installed()
{
    static MessageHandler handler = toStandardError;
    return handler;
}

}  // namespace

MessageHandler installMessageHandler(MessageHandler handler)
{
    MessageHandler previous = std::move(installed());
    installed() = handler ? std::move(handler) : MessageHandler(toStandardError);
    return previous;
}

MessageAnswer showMessage(const MessageRequest& request)
{
    return installed()(request);
}

void stopProcess(int status)
{
    std::fflush(nullptr);
    std::exit(status);
}

std::string fileProblem(const std::string& firstWords, const std::string& path, const std::string& reason)
{
    return firstWords + "\n" + utf8ToWindows1252(path) + (reason.empty() ? "" : ": " + reason);
}

void memoryFullStop(const char* caption)
{
    showMessage({"  Memory Full  ", caption, MessageIcon::information, MessageButtons::ok});
    stopProcess(-1);
}
