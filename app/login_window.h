#pragma once

#include "data/login.h"
#include "platform/localizer.h"
#include "platform/window_translator.h"

#include <QPointer>
#include <QWidget>

class DataModule1;
class Dataset;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TMenu_principale;

// The login window: the user picks a name, types the password and may choose the interface and
// writing languages. A successful login hands the user and the languages to the main window and
// shows it; this window hides once the main window is active.
class TPassw : public QWidget {
    Q_OBJECT
public:
    // `mainWindow` may be null when it could not be created; no login then opens anything.
    TPassw(DataModule1& dm, TMenu_principale* mainWindow, QWidget* parent = nullptr);
    ~TPassw() override;

    const Localizer& currentLocalizer() const;
    const WindowTranslator& translator() const { return translator_; }
    Dataset& userList() { return *users_; }
    int failedAttempts() const { return attempts_.failures(); }

public slots:
    void EntrerClick();
    void QuitterClick();
    void MaintenanceClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildUi();
    void buildTranslator();
    void readLanguages();
    void readUserList();
    void interfaceChosen(Language language);
    void writingChosen(Language language);
    login::LanguageChoice checkedLanguages() const;
    void openMainWindow();
    void refuse();
    void endApplication();

    DataModule1& dm_;
    QPointer<TMenu_principale> mainWindow_;
    LocalizerPair localizers_;
    WindowTranslator translator_;
    Dataset* users_ = nullptr;
    login::Attempts attempts_;

    QComboBox* userBox_ = nullptr;
    QLineEdit* passwordBox_ = nullptr;
    QPushButton* enterButton_ = nullptr;
    QPushButton* quitButton_ = nullptr;
    QPushButton* maintenanceButton_ = nullptr;
    QRadioButton* interfaceArabic_ = nullptr;
    QRadioButton* interfaceFrench_ = nullptr;
    QRadioButton* writingArabic_ = nullptr;
    QRadioButton* writingFrench_ = nullptr;
};
