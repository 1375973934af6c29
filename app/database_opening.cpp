#include "app/database_opening.h"

#include "data/data_module.h"
#include "data/options.h"
#include "db/database_upgrade.h"
#include "platform/language.h"
#include "platform/localizer.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <optional>

namespace database_opening {

namespace {

constexpr const char* kContext = "TUpgrade";

// The engine's words when the embedded database file is held by another process.
bool heldByAnotherProcess(const QString& engineText) {
    return engineText.contains(QLatin1String("Database already opened with engine instance"),
                               Qt::CaseInsensitive);
}

const Localizer& interfaceLocalizer(DataModule1& dm) {
    static const LocalizerPair localizers;
    QString option;
    try {
        option = ReadString(dm, language_option::kInterfaceKey);
    } catch (const fb::Error&) {
    }
    return localizers.of(option == language_option::kFrench ? Language::French : Language::Arabic);
}

// One line in the middle of the screen while the database is upgraded; painted at once, since
// everything else waits meanwhile.
class ProgressLine {
public:
    explicit ProgressLine(const Localizer& localizer) : localizer_(localizer) {
        line_.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        line_.setObjectName(QStringLiteral("upgradeProgress"));
        line_.setMargin(18);
        line_.setStyleSheet(QStringLiteral("QLabel { background: #f4f6f9; border: 1px solid #3b5170; "
                                           "font-size: 14px; }"));
        localizer.apply(&line_);
    }
    void show(int done, int total) {
        line_.setText(localizer_.text(kContext, progressText()).arg(done + 1).arg(total));
        line_.adjustSize();
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            line_.move(screen->availableGeometry().center() - line_.rect().center());
        line_.show();
        line_.repaint();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

private:
    const Localizer& localizer_;
    QLabel line_;
};

} // namespace

QString alreadyOpenText() {
    return QStringLiteral("Le registre est déjà ouvert sur cet ordinateur.\n"
                          "الدفتر مفتوح بالفعل على هذا الحاسوب.");
}

QString progressText() {
    return QStringLiteral("Mise à jour de la base de données (%1 sur %2)...");
}

QString tooNewText() {
    return QStringLiteral(
        "Cette base de données a été mise à jour par une version plus récente du programme. "
        "Installez cette version pour l'ouvrir.");
}

QString failedText() {
    return QStringLiteral("La mise à jour de la base de données a échoué :");
}

void connect(DataModule1& dm, const QString& workingFolder) {
    try {
        dm.DataModuleCreate(workingFolder);
    } catch (const fb::Error& e) {
        if (heldByAnotherProcess(e.text()))
            throw fb::Error(alreadyOpenText());
        throw;
    }
}

void upgrade(DataModule1& dm) {
    const Localizer& localizer = interfaceLocalizer(dm);
    std::optional<ProgressLine> line;
    try {
        bringDatabaseUpToDate(dm, [&](int done, int total) {
            if (!line)
                line.emplace(localizer);
            line->show(done, total);
        });
    } catch (const DatabaseTooNew&) {
        throw fb::Error(localizer.text(kContext, tooNewText()));
    } catch (const fb::Error& e) {
        throw fb::Error(localizer.text(kContext, failedText()) + '\n' + e.text());
    }
}

} // namespace database_opening
