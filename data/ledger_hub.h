#pragma once

#include "platform/firebird/fb_connection.h"

#include <QDate>
#include <QString>
#include <optional>

class DataModule1;
class Dataset;
class Localizer;
class QWidget;

// Said by any window whose operation needs the selected tiers while the tiers list is empty.
inline const QString kChooseTiers = QStringLiteral("choisissez un client");

// The tiers selected on the main window: the current row of its tiers list.
struct SelectedTiers {
    int number = 0; // NUM_CLIENT_AUTO
    QString name;   // NOM_PRENOM
    QString type;   // TYPE_TIERS: "CLIENT" or "FOURNISSEUR"
};

// What the other windows see of the main window. They receive this interface, never the window.
class LedgerHub {
public:
    virtual ~LedgerHub() = default;

    virtual DataModule1& dataModule() = 0;
    virtual QWidget* hubWindow() = 0;
    // The user name shown after "User : " since the login.
    virtual QString currentUser() const = 0;
    // The localizer the main window uses now (AR or Fr), and the main window's French one.
    virtual const Localizer& currentLocalizer() const = 0;
    virtual const Localizer& frenchLocalizer() const = 0;

    // Nothing when the tiers list is empty.
    virtual std::optional<SelectedTiers> selectedTiers() const = 0;
    // The selected tiers's credits (CREDIT_SEL11) and payments (VERSSEMENT_SEL); their current rows
    // are the selected entries.
    virtual Dataset& creditList() = 0;
    virtual Dataset& paymentList() = 0;

    virtual void focusTiersList() = 0;
    virtual void focusSearchBox() = 0;
    // Makes the tiers of that number the current row of the tiers list; false when it is not listed.
    virtual bool makeTiersCurrent(int numClientAuto) = 0;
    // Re-reads the credits (kind "CREDIT") or payments ("VERSEMENT") of the selected tiers, makes the
    // entry with that key current (its last row when no key is given), and recomputes the balance.
    virtual void rereadEntries(const QString& kind, std::optional<int> currentKey = std::nullopt) = 0;
    // Re-reads the tiers list (TIERS_SEL) with the search or family filter in force and makes its last
    // row current, or the tiers of the given number.
    virtual void rereadTiers(std::optional<int> currentNumber = std::nullopt) = 0;
    // Every tiers as the tiers list's statement without condition returns them, held in memory and
    // read again whenever a workstation changes a tiers or a family; nullptr while not held (the
    // reports then read the tiers themselves).
    virtual const fb::Rows* everyTiers() const = 0;
    // Said by a window once this workstation has saved or deleted a tiers: the tiers held in memory
    // are not used again before that change's event has had them read anew.
    virtual void tiersChanged() {}
    // Said by a window once this workstation has noted a reminder of a client, made on `date`.
    virtual void clientReminded(int /*numClientAuto*/, const QDate& /*date*/) {}
};
