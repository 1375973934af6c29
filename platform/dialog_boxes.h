#pragma once

#include <QString>
#include <memory>

class QDialog;
class QWidget;

// The boxes behind Dialogs, built without being shown: Dialogs shows them modally, the screenshots
// program pictures them. They take the application's reading direction and Qt's texts in the
// interface language (OK, Annuler / موافق, إلغاء).
namespace dialog_boxes {

enum class Kind { Information, Warning, Question, YesOnly, Error };
// A message box with the application's title (or none), its icon and its buttons.
std::unique_ptr<QDialog> message(QWidget* parent, Kind kind, const QString& text, bool titled = true);
// A one-line input whose typed characters show as "*".
std::unique_ptr<QDialog> password(QWidget* parent, const QString& title, const QString& prompt);
// The typed text of a box made by password().
QString typed(const QDialog& passwordBox);

} // namespace dialog_boxes
