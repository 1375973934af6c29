/*
 * Asks who is using the program, checks the password and opens the main window with the chosen
 * languages. The user list stands behind the combo box in the same order, so a box index is also a
 * row of users_, and choosing a name moves that dataset's current row. EntrerClick() lets
 * login::check() decide, and the answer leads to openMainWindow(), to refuse() or to nothing. The
 * language buttons act at once: the choice is stored through the data module, and an interface
 * choice also retranslates this window.
 */
#include "app/login_window.h"

#include "data/data_module.h"
#include "ledger/TMenu_principale.h"
#include "platform/character_limit.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/key_moves.h"
#include "platform/remote_support.h"
#include "platform/upper_case_validator.h"
#include "platform/window_placement.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QValidator>

TPassw::TPassw(DataModule1& dm, TMenu_principale* mainWindow, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), dm_(dm), mainWindow_(mainWindow),
      translator_(this, "TPassw") {
    setObjectName(QStringLiteral("TPassw"));
    // users_ must exist before showEvent() fills the box, and buildTranslator() needs the widgets
    // that buildUi() makes. Arabic is applied before the stored choice is read, so that the window
    // has its texts even when readLanguages() finds no choice or fails.
    users_ = login::makeUserList(dm_, this);
    buildUi();
    buildTranslator();
    translator_.apply(localizers_.AR);
    guarded(this, [&] { readLanguages(); });
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TPassw::~TPassw() = default;

const Localizer& TPassw::currentLocalizer() const {
    // Falls back on the language the constructor starts with while the translator has none.
    return translator_.current() ? *translator_.current() : localizers_.AR;
}

void TPassw::buildUi() {
    // A QWidget subclass does not paint the background of its style sheet without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral(
        "TPassw { background: #f4f6f9; border: 1px solid #3b5170; }"
        "#loginHeader { background: #3b5170; }"
        "#loginTitle { color: white; font-size: 17px; font-weight: bold; }"
        "QGroupBox { font-weight: bold; border: 1px solid #c5ccd6; border-radius: 4px; margin-top: 10px; "
        "  padding: 6px; }"
        "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top center; padding: 0 4px; }"
        "QPushButton { min-width: 90px; min-height: 28px; }"
        "#enterButton { background: #3b5170; color: white; border-radius: 3px; font-weight: bold; }"
        "#enterButton:focus { background: #4d6a92; }"));

    auto* header = new QFrame(this);
    header->setObjectName(QStringLiteral("loginHeader"));
    auto* title = new QLabel(header);
    title->setObjectName(QStringLiteral("loginTitle"));
    title->setAlignment(Qt::AlignCenter);
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(16, 14, 16, 14);
    headerLayout->addWidget(title);

    auto* userLabel = new QLabel(this);
    userLabel->setObjectName(QStringLiteral("userLabel"));
    userBox_ = new QComboBox(this);
    userBox_->setObjectName(QStringLiteral("userBox"));
    // A name can be typed as well as picked, but NoInsert keeps typed text out of the list: an
    // added entry would have no row in users_ and would break the match of index and row.
    userBox_->setEditable(true);
    userBox_->setInsertPolicy(QComboBox::NoInsert);
    userBox_->setMinimumWidth(200);
    userLabel->setBuddy(userBox_);

    auto* passwordLabel = new QLabel(this);
    passwordLabel->setObjectName(QStringLiteral("passwordLabel"));
    passwordBox_ = new QLineEdit(this);
    passwordBox_->setObjectName(QStringLiteral("passwordBox"));
    passwordBox_->setEchoMode(QLineEdit::Password);
    // Five characters in upper case, the same shape the new-installation dialog gives to ADMIN's
    // password; a change in one has to be made in the other.
    limitCharacters(passwordBox_, 5);
    forceUpperCase(passwordBox_);
    passwordLabel->setBuddy(passwordBox_);

    auto* form = new QGridLayout;
    form->setHorizontalSpacing(12);
    form->addWidget(userLabel, 0, 0);
    form->addWidget(userBox_, 0, 1);
    form->addWidget(passwordLabel, 1, 0);
    form->addWidget(passwordBox_, 1, 1);

    // The radio buttons go back through the reference parameters, the box through the result. The
    // two groups have separate button groups, so choosing an interface language leaves the writing
    // language alone.
    auto makeGroup = [this](const QString& groupTitle, const QString& name, QRadioButton*& arabic,
                            QRadioButton*& french) {
        auto* box = new QGroupBox(groupTitle, this);
        box->setObjectName(name);
        arabic = new QRadioButton(QStringLiteral("Arabic"), box);
        french = new QRadioButton(QStringLiteral("Francais"), box);
        auto* group = new QButtonGroup(box);
        group->setExclusive(true);
        group->addButton(arabic);
        group->addButton(french);
        auto* layout = new QHBoxLayout(box);
        layout->addWidget(arabic);
        layout->addWidget(french);
        return box;
    };
    QGroupBox* interfaceGroup = makeGroup(QStringLiteral("لغة الواجهة"), QStringLiteral("interfaceGroup"),
                                          interfaceArabic_, interfaceFrench_);
    QGroupBox* writingGroup = makeGroup(QStringLiteral("لغة الكتابة"), QStringLiteral("writingGroup"),
                                        writingArabic_, writingFrench_);
    interfaceArabic_->setObjectName(QStringLiteral("interfaceArabic"));
    interfaceFrench_->setObjectName(QStringLiteral("interfaceFrench"));
    writingArabic_->setObjectName(QStringLiteral("writingArabic"));
    writingFrench_->setObjectName(QStringLiteral("writingFrench"));
    auto* languages = new QHBoxLayout;
    languages->addWidget(interfaceGroup);
    languages->addWidget(writingGroup);

    enterButton_ = new QPushButton(this);
    enterButton_->setObjectName(QStringLiteral("enterButton"));
    quitButton_ = new QPushButton(this);
    quitButton_->setObjectName(QStringLiteral("quitButton"));
    maintenanceButton_ = new QPushButton(this);
    maintenanceButton_->setObjectName(QStringLiteral("maintenanceButton"));
    maintenanceButton_->setMinimumHeight(42);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(maintenanceButton_);
    buttons->addStretch();
    buttons->addWidget(enterButton_);
    buttons->addWidget(quitButton_);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(20, 16, 20, 16);
    body->setSpacing(14);
    body->addLayout(form);
    body->addLayout(languages);
    body->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    // The one-pixel margin keeps the header and the body from covering the window's one-pixel
    // border.
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addLayout(body);

    KeyMoves::tabOrder({userBox_, passwordBox_, enterButton_, quitButton_});

    // Enter in the user box: a name typed in full stands for the user of that name, as if chosen in
    // the list; then the password.
    auto* keys = new KeyMoves(this);
    const auto toPassword = [this] {
        // With ADMIN at index 3 and ADMIN typed in full, index 3 becomes current, which moves
        // users_ to row 3 through the connection below. A text that matches no entry exactly
        // changes nothing, and the focus moves on all the same.
        const int index =
            userBox_->findText(userBox_->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0 && index != userBox_->currentIndex())
            userBox_->setCurrentIndex(index);
        passwordBox_->setFocus(Qt::TabFocusReason);
    };
    keys->run(userBox_, toPassword);
    // An editable box takes its typing in a line edit of its own, so the key is handled on both.
    if (userBox_->lineEdit())
        keys->run(userBox_->lineEdit(), toPassword);
    connect(userBox_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The index is -1 when nothing is chosen; users_ then keeps its row.
        if (index >= 0 && index < users_->rowCount())
            users_->setCurrentRow(index);
    });
    connect(passwordBox_, &QLineEdit::returnPressed, this, &TPassw::EntrerClick);
    connect(enterButton_, &QPushButton::clicked, this, &TPassw::EntrerClick);
    connect(quitButton_, &QPushButton::clicked, this, &TPassw::QuitterClick);
    connect(maintenanceButton_, &QPushButton::clicked, this, &TPassw::MaintenanceClick);
    // setChecked() does not send clicked, so readLanguages() can check the buttons without storing
    // the choice again.
    connect(interfaceArabic_, &QRadioButton::clicked, this, [this] { interfaceChosen(Language::Arabic); });
    connect(interfaceFrench_, &QRadioButton::clicked, this, [this] { interfaceChosen(Language::French); });
    connect(writingArabic_, &QRadioButton::clicked, this, [this] { writingChosen(Language::Arabic); });
    connect(writingFrench_, &QRadioButton::clicked, this, [this] { writingChosen(Language::French); });
}

void TPassw::buildTranslator() {
    translator_.add(this, "windowTitle", QStringLiteral("Identification"));
    // The labels are local to buildUi(), so they are found by the object names given there; a name
    // changed in one place alone would give a null pointer here.
    translator_.add(findChild<QLabel*>(QStringLiteral("loginTitle")), "text",
                    QStringLiteral("Orlantis Crédit - Versement"));
    translator_.add(findChild<QLabel*>(QStringLiteral("userLabel")), "text", QStringLiteral("Utilisateur"));
    translator_.add(findChild<QLabel*>(QStringLiteral("passwordLabel")), "text",
                    QStringLiteral("Mot de passe"));
    translator_.add(enterButton_, "text", QStringLiteral("Entrer"));
    translator_.add(quitButton_, "text", QStringLiteral("Quitter"));
    translator_.add(maintenanceButton_, "text", QStringLiteral("Maintenance\nà distance"));
    translator_.add(interfaceArabic_, "text", QStringLiteral("Arabic"));
    translator_.add(interfaceFrench_, "text", QStringLiteral("Francais"));
    // The writing-language buttons keep their captions in every language.
}

void TPassw::readLanguages() {
    // A language that is not stored leaves both of its buttons unchecked; for the interface, the
    // Arabic applied by the constructor then stays.
    const login::LanguageChoice choice = login::readLanguageChoice(dm_);
    if (choice.interface) {
        (*choice.interface == Language::Arabic ? interfaceArabic_ : interfaceFrench_)->setChecked(true);
        translator_.apply(localizers_.of(*choice.interface));
    }
    if (choice.writing)
        (*choice.writing == Language::Arabic ? writingArabic_ : writingFrench_)->setChecked(true);
}

void TPassw::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Read again when the window is shown, not once in the constructor, so that users added or
    // removed meanwhile are taken into account.
    guarded(this, [&] { readUserList(); });
    userBox_->setFocus(Qt::OtherFocusReason);
}

void TPassw::readUserList() {
    // Clearing and filling the box can change its index and so move the current row of users_
    // halfway through; the blocker holds the box's signals back until the method returns.
    const QSignalBlocker blocker(userBox_);
    userBox_->clear();
    if (users_->isOpen())
        users_->refresh();
    else
        users_->open();
    // One entry for each row, in row order and with none skipped: this keeps box index and users_
    // row equal.
    for (int row = 0; row < users_->rowCount(); ++row)
        userBox_->addItem(users_->value(row, QStringLiteral("NOM_USER")).toString());
    // No name is proposed, the user has to pick or type one. As the signals are still blocked,
    // users_ keeps the current row that the reading gave it.
    userBox_->setCurrentIndex(-1);
    userBox_->clearEditText();
}

void TPassw::interfaceChosen(Language language) {
    guarded(this, [&] {
        // Stored first: if that throws, the window keeps the language it had.
        login::storeInterface(dm_, language);
        translator_.apply(localizers_.of(language));
    });
}

void TPassw::writingChosen(Language language) {
    // Nothing on this window changes here; the main window gets the choice at login, through
    // checkedLanguages().
    guarded(this, [&] { login::storeWriting(dm_, language); });
}

login::LanguageChoice TPassw::checkedLanguages() const {
    // Reads the buttons and not the stored options, so the main window gets what the user sees
    // checked. A pair with neither button checked leaves its field unset, for writingMarkerOf()
    // and interfaceLanguageOf() to settle.
    login::LanguageChoice choice;
    if (interfaceArabic_->isChecked())
        choice.interface = Language::Arabic;
    else if (interfaceFrench_->isChecked())
        choice.interface = Language::French;
    if (writingArabic_->isChecked())
        choice.writing = Language::Arabic;
    else if (writingFrench_->isChecked())
        choice.writing = Language::French;
    return choice;
}

void TPassw::EntrerClick() {
    guarded(this, [&] {
        // The text of the box is passed, not its index, so a name typed without being chosen in
        // the list is checked too. An incomplete entry does not reach refuse(), where failed
        // attempts are counted.
        switch (login::check(*users_, userBox_->currentText(), passwordBox_->text())) {
        case login::Check::Incomplete:
            return;
        case login::Check::Accepted:
            openMainWindow();
            return;
        case login::Check::Refused:
            refuse();
            return;
        }
    });
}

void TPassw::openMainWindow() {
    // The QPointer is null when no main window was given, and also once that window has been
    // destroyed.
    if (!mainWindow_)
        return;
    const login::LanguageChoice choice = checkedLanguages();
    // Languages and user are set before show(), so that the window first appears in the right
    // language and for the right user.
    mainWindow_->setWritingMarker(login::writingMarkerOf(choice));
    mainWindow_->setInterfaceLanguage(login::interfaceLanguageOf(choice));
    mainWindow_->setCurrentUser(userBox_->currentText());
    // This window hides when the main one reports itself active, so it stays on the screen until
    // there is another to take its place. UniqueConnection keeps a repeated login from adding a
    // second connection; it works with member functions such as hide(), not with a lambda.
    connect(mainWindow_, &TMenu_principale::activated, this, &QWidget::hide, Qt::UniqueConnection);
    // Modal: until it hides, the login window takes no second "Entrer" under another name.
    mainWindow_->setWindowModality(Qt::ApplicationModal);
    // Placed while still hidden, so that it does not jump across the screen.
    window_placement::centreOver(*mainWindow_, *this);
    mainWindow_->show();
}

void TPassw::refuse() {
    // fail() counts this refusal and tells whether it was one too many; the limit is kept in
    // login::Attempts. Until then the user stays on this window, with the focus back in the
    // password box.
    if (attempts_.fail()) {
        Dialogs::current().information(this, login::kTooManyFailuresMessage);
        endApplication();
        return;
    }
    Dialogs::current().yesOnly(this, login::kFailureMessage);
    passwordBox_->setFocus(Qt::OtherFocusReason);
}

void TPassw::QuitterClick() {
    endApplication();
}

void TPassw::MaintenanceClick() {
    // The command comes from the settings, and no login is needed to start it.
    startRemoteSupport(dm_.settings().remoteSupportCommand);
}

void TPassw::endApplication() {
    // close() takes this window away; exit(0) ends the event loop even if other windows are open,
    // and its 0 is what exec() returns to main().
    close();
    QCoreApplication::exit(0);
}
