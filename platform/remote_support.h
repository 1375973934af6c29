#pragma once

#include <QString>

// Starts the remote-support tool of the installation by its program name, found on the search path
// like any program, without a shell and without waiting. A missing tool is silently ignored.
void startRemoteSupport(const QString& program);
