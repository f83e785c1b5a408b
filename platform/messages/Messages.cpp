/*
 * Turns a message request into a shown box or a line of text, and ends the process when asked.
 * Showing goes through one process-wide handler slot, which starts as the standard error writer
 * and can be swapped at run time. That writer and the line builder share one flattening routine
 * that hands out characters one at a time, so each decides where they go: straight to the stream
 * as UTF-8, or into a string still in Windows-1252.
 */
#include "Messages.h"

#include "Windows1252.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Puts the characters of text with every break and run of blanks made one blank, none at
// either end; returns the last character put (0 when none). Makes no string: it serves the
// memory-full stop too.
template <class Put>
char putFlattened(const std::string& text, Put put)
{
    bool blank = false;
    char last = 0;
    for (const char c : text) {
        if (c == ' ' || c == '\n') {
            // A blank is only noted here and put before the next visible character, so trailing
            // ones are never put; while last is 0 nothing is noted, which drops leading ones. "
            // Memory Full  " becomes "Memory Full".
            blank = last != 0;
            continue;
        }
        if (blank)
            put(' ');
        put(c);
        blank = false;
        last = c;
    }
    return last;
}

template <class Put>
void putLine(const MessageRequest& request, Put put)
{
    // The last character put, not the caption's own last one, decides on the colon: "Name: " still
    // counts as ending in ':'.
    const char last = putFlattened(request.caption, put);
    if (last != ':')
        put(':');
    put(' ');
    putFlattened(request.text, put);
}

MessageAnswer toStandardError(const MessageRequest& request)
{
    putLine(request, [](char c) {
        // Encoded here byte by byte, since windows1252ToUtf8 would build a string. Three bytes are
        // enough, as no code point exceeds U+FFFD: 0xE9 goes out as C3 A9, 0x80 (U+20AC) as E2 82
        // AC.
        const char32_t u = windows1252ToUnicode(static_cast<unsigned char>(c));
        if (u < 0x80) {
            std::fputc(static_cast<int>(u), stderr);
        } else if (u < 0x800) {
            std::fputc(static_cast<int>(0xC0 | u >> 6), stderr);
            std::fputc(static_cast<int>(0x80 | (u & 0x3F)), stderr);
        } else {
            std::fputc(static_cast<int>(0xE0 | u >> 12), stderr);
            std::fputc(static_cast<int>(0x80 | (u >> 6 & 0x3F)), stderr);
            std::fputc(static_cast<int>(0x80 | (u & 0x3F)), stderr);
        }
    });
    std::fputc('\n', stderr);
    return request.buttons == MessageButtons::yesNo ? MessageAnswer::no : MessageAnswer::ok;
}

MessageHandler& installed()
{
    // Made on first use, so a message shown during static initialization already finds a handler.
    static MessageHandler handler = toStandardError;
    return handler;
}

}  // namespace

std::string messageLine(const MessageRequest& request)
{
    std::string line;
    putLine(request, [&line](char c) { line += c; });
    return line;
}

MessageHandler installMessageHandler(MessageHandler handler)
{
    MessageHandler previous = std::move(installed());
    // The slot must be refilled after the move above, and never with an empty function, which
    // would throw when showMessage calls it.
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
    // Only path is converted; firstWords and reason are joined as they come.
    return firstWords + "\n" + utf8ToWindows1252(path) + (reason.empty() ? "" : ": " + reason);
}

void memoryFullStop(const char* caption)
{
    showMessage({"  Memory Full  ", caption, MessageIcon::information, MessageButtons::ok});
    stopProcess(-1);
}
