#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

// Mustache over the values of a report (see report.h for the shapes of the values).
namespace report {

// The template filled with the values. Throws ReportError naming the template and the line of a fault.
QString fillTemplate(const QString& templateText, const QVariantMap& values, const QString& name);

// The template filled, cut around the list section `bandName`: the text before its first element,
// each element's text, the text after its last.
struct FilledBand {
    QString before;
    QStringList rows;
    QString after;
};
FilledBand fillTemplateWithBand(const QString& templateText, const QString& bandName,
                                const QVariantMap& values, const QString& name);

} // namespace report
