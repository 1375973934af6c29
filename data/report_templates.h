#pragma once

#include <QString>
#include <QStringList>

// The report templates shipped with the application (etat/*.html) put into a working folder's "etat".
// A template the shop changed is never replaced: a shipped file is written where there is none, and
// replaced by a newer shipped version only while it is still the version shipped before (the
// fingerprints of what was shipped are kept in "etat/.shipped"). When the application ships another
// version of a template the shop changed, that version is written beside the shop's copy
// ("bon_credit.html" → "bon_credit.livre.html") and the shop's copy is said to be older.
namespace report_templates {

QStringList shippedNames();
// Returns the names written or updated.
QStringList install(const QString& workingFolder);

// The name of the shipped version written beside a shop's copy: "bon_credit.livre.html".
QString besideName(const QString& name);
// The sentence a preview shows when the shop's copy of template `name` ("bon_credit.html") is older
// than the shipped one; empty otherwise.
QString olderCopyNotice(const QString& workingFolder, const QString& name);

} // namespace report_templates
