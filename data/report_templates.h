#pragma once

#include <QString>
#include <QStringList>

// The report templates shipped with the application (etat/*.html) put into a working folder's "etat".
// A template the shop changed is never replaced: a shipped file is written where there is none, and
// replaced by a newer shipped version only while it is still the version shipped before (the
// fingerprints of what was shipped are kept in "etat/.shipped").
namespace report_templates {

QStringList shippedNames();
// Returns the names written or updated.
QStringList install(const QString& workingFolder);

} // namespace report_templates
