/*
 * Asks for one line of text on the terminal without showing what is typed. The question is put
 * only when standard input is a terminal, and the echo is off just while the line is read. Prompt
 * and line break go to stderr, leaving stdout untouched.
 */
#include "platform/terminal_input.h"

#include <cstdio>
#include <iostream>
#include <string>
#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <termios.h>
#include <unistd.h>
#endif

namespace {
// Turns the terminal's echo off for the object's lifetime, where the terminal allows it.
class EchoOff {
public:
#ifdef Q_OS_WIN
    EchoOff() : input_(GetStdHandle(STD_INPUT_HANDLE)) {
        hidden_ =
            GetConsoleMode(input_, &before_) && SetConsoleMode(input_, before_ & ~DWORD(ENABLE_ECHO_INPUT));
    }
    ~EchoOff() {
        if (hidden_)
            SetConsoleMode(input_, before_);
    }

private:
    HANDLE input_;
    DWORD before_ = 0;
#else
    EchoOff() {
        hidden_ = ::tcgetattr(STDIN_FILENO, &before_) == 0;
        if (hidden_) {
            // Changed on a copy: before_ keeps the settings the destructor puts back.
            termios quiet = before_;
            quiet.c_lflag &= ~tcflag_t(ECHO);
            ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
        }
    }
    ~EchoOff() {
        if (hidden_)
            ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &before_);
    }

private:
    termios before_{};
#endif
    bool hidden_ = false;
};

bool inputIsTerminal() {
#ifdef Q_OS_WIN
    return ::_isatty(::_fileno(stdin));
#else
    return ::isatty(STDIN_FILENO);
#endif
}
} // namespace

std::optional<QString> askOnTerminalHidden(const QString& prompt) {
    if (!inputIsTerminal())
        return std::nullopt;
    std::fputs(prompt.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    std::string line;
    {
        const EchoOff echoOff;
        std::getline(std::cin, line);
    }
    // With the echo off, the Enter typed did not move the cursor to a new line.
    std::fputs("\n", stderr);
    // Input ended before any character gives an empty string; nullopt means only that there is no
    // terminal.
    return QString::fromLocal8Bit(line.c_str());
}
