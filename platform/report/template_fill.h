#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

// Mustache over the values of a report (see report.h for the shapes of the values).
namespace report {

// The template filled with the values. Throws ReportError naming the template and the line of a fault.
QString fillTemplate(const QString& templateText, const QVariantMap& values, const QString& name);

// A template whose list section `bandName` (at the top level of the template) is filled one element
// at a time, when asked: the text around the list is filled at once, each element's text only when its
// page is made, so the first page of a list of thousands costs what a short one does.
class BandFill {
public:
    // Throws ReportError when the template is faulty or has no such section.
    BandFill(const QString& templateText, const QString& bandName, const QVariantMap& values,
             const QString& name);
    ~BandFill();

    const QString& before() const { return before_; } // up to the first element
    const QString& after() const { return after_; }   // after the last element
    int rowCount() const;
    QString row(int index) const; // the text of one element

private:
    struct Filler;
    QString before_;
    QString after_;
    std::unique_ptr<Filler> filler_;
};

} // namespace report
