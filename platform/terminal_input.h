#pragma once

#include <QString>
#include <optional>

// A line typed on the program's terminal, its characters not shown; none when the input is no terminal.
std::optional<QString> askOnTerminalHidden(const QString& prompt);
