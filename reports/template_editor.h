#pragma once

#include "platform/window_translator.h"
#include "reports/printing.h"

#include <QDialog>
#include <QTimer>
#include <QVariantMap>

class LedgerHub;
class QComboBox;
class QLabel;
class QPlainTextEdit;

namespace report {
class ReportPreview;
}

// The shop's own editor of its print templates (the files of "etat"): the text on one side, the
// preview on the other, following the typing over the selected tiers's real entries. "Enregistrer"
// writes the file and keeps the previous version beside it ("NAME.html.bak"); "Revenir" goes back to
// the file as saved. A template fault is shown with its line, and the last good preview stays.
class TemplateEditor : public QDialog {
    Q_OBJECT
public:
    TemplateEditor(LedgerHub& hub, QString workingFolder, QWidget* parent = nullptr);
    ~TemplateEditor() override;

    QString currentTemplate() const;
    QString errorText() const;
    bool isModified() const;
    report::ReportPreview& preview() const { return *preview_; }
    QStringList untranslatedTexts() const;

public slots:
    void choose(const QString& baseName);
    bool save();
    void revert();
    // Lays the edited text out now (the typing waits a moment for the typist).
    void refreshPreview();

protected:
    void done(int result) override;

private:
    QString pathOf(const QString& baseName) const;
    void load(const QString& baseName);
    // What the template being edited receives (the selected tiers's). Throws fb::Error.
    QVariantMap valuesOf(const QString& templateText) const;

    LedgerHub& hub_;
    // The selected tiers and its lists when the editor opened: the preview follows the text over them.
    printing::Shown shown_;
    QString folder_;
    WindowTranslator translator_;
    QComboBox* choice_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    QLabel* error_ = nullptr;
    report::ReportPreview* preview_ = nullptr;
    QTimer typing_;
    QString loaded_;     // the template's name being edited
    QString savedText_;  // as the file holds it
    QVariantMap values_; // the selected tiers's, read when a template is chosen
};
