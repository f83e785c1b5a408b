// Records the message boxes the code under test would show, and answers them.
#pragma once

#include "Messages.h"

#include <deque>
#include <vector>

class MessageRecorder {
public:
    MessageRecorder()
        : previous(installMessageHandler([this](const MessageRequest& request) {
              shown.push_back(request);
              if (answers.empty())
                  return request.buttons == MessageButtons::yesNo ? MessageAnswer::no : MessageAnswer::ok;
              const MessageAnswer answer = answers.front();
              answers.pop_front();
              return answer;
          }))
    {
    }
    ~MessageRecorder() { installMessageHandler(previous); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    std::vector<MessageRequest> shown;
    std::deque<MessageAnswer> answers;  // given in order; then ok, or no to a question

private:
    MessageHandler previous;
};
