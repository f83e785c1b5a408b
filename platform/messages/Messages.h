// Message boxes and the process stop, for the layers that may not know the window framework.
// The program installs how a box is shown: real message boxes in the window program, standard
// error in velmora-render and by default, a recorder in tests.
#pragma once

#include <functional>
#include <string>

enum class MessageIcon { none, information, warning, question };
enum class MessageButtons { ok, yesNo };
enum class MessageAnswer { ok, yes, no };

struct MessageRequest {
    std::string text;     // Windows-1252, '\n' breaks lines
    std::string caption;  // Windows-1252
    MessageIcon icon = MessageIcon::none;
    MessageButtons buttons = MessageButtons::ok;
};

using MessageHandler = std::function<MessageAnswer(const MessageRequest&)>;

// Installs handler (an empty one restores the default) and returns the previous one.
MessageHandler installMessageHandler(MessageHandler handler);

// The box as one line, for a terminal: "caption: text", every break and run of blanks a single
// blank (a caption ending in ':' is followed by a blank alone). Windows-1252, as the box.
std::string messageLine(const MessageRequest& request);

// Shows the box through the installed handler and returns the button pressed. The default
// handler writes its line (messageLine, in UTF-8) to standard error and answers ok, or no to a
// question.
MessageAnswer showMessage(const MessageRequest& request);

// Ends the process with status (-1 ends it with 255), after standard streams are flushed.
[[noreturn]] void stopProcess(int status);

// The allocation-failure stop: "  Memory Full  " with caption, then the process ends with -1.
[[noreturn]] void memoryFullStop(const char* caption);

// The text of a file's problem: the first words as the system always said them ("Unable to open
// file"), then on a line of its own the file's name and, when given, the system's reason:
// "/home/ada/torus.vlm: Permission denied". The name is UTF-8, as file names are here.
std::string fileProblem(const std::string& firstWords, const std::string& path, const std::string& reason);
