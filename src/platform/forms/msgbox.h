// The message box of the old run time: MsgBox(prompt, style, title) with its style and answer codes.
// Every message the program shows goes through msgBox(), so tests can answer them by script.
#pragma once

#include <QString>
#include <functional>

namespace forms {

// Style = buttons + icon + default button, as the run time numbers them.
namespace mb {
inline constexpr int OKOnly = 0;
inline constexpr int OKCancel = 1;
inline constexpr int AbortRetryIgnore = 2;
inline constexpr int YesNoCancel = 3;
inline constexpr int YesNo = 4;
inline constexpr int RetryCancel = 5;
inline constexpr int Critical = 16;
inline constexpr int Question = 32;
inline constexpr int Exclamation = 48;
inline constexpr int Information = 64;
inline constexpr int DefaultButton2 = 256;
inline constexpr int DefaultButton3 = 512;
} // namespace mb

// Answers.
namespace answer {
inline constexpr int OK = 1;
inline constexpr int Cancel = 2;
inline constexpr int Abort = 3;
inline constexpr int Retry = 4;
inline constexpr int Ignore = 5;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
} // namespace answer

struct MessageRequest
{
    QString text;
    int style = 0;
    QString title;
};

// Shows the message and returns the answer. A window-less caller gets the application's active
// window as owner. An empty title shows the program's name, as the run time did.
int msgBox(const QString& text, int style = mb::OKOnly, const QString& title = QString());

// Replaces the window with a handler (tests); an empty function restores the window.
// Returns the handler that was installed before.
using MessageHandler = std::function<int(const MessageRequest&)>;
MessageHandler setMessageHandler(MessageHandler handler);

} // namespace forms
