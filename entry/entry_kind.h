#pragma once

#include <QColor>
#include <QString>

// What differs between a credit and a payment in the entry windows, their saves and their libraries.
struct LibraryKind {
    QString kind;       // "CREDIT" or "VERSEMENT"
    QString table;      // BIB_OBSERVATION_CREDIT / BIB_OBSERVATION_VERSEMENT (also the shared list)
    QString keyField;   // CLE_OBSERVATION_...
    QString labelField; // OBSERVATION1_...
    QString textField;  // OBSERVATION2_...
    QString insertProcedure;
    QString updateProcedure;
    QString caption; // window caption and title
    QColor titleColor;
    bool hasSearchRow;    // the credit library filters its list as the user types
    bool newFocusesLabel; // "Nouveau" puts the focus in "Libellé"
    int labelWidth = 100;
    int textWidth = 200;

    static const LibraryKind& credit();
    static const LibraryKind& payment();
    static const LibraryKind& of(const QString& kind);
};

// The boxes and buttons of an entry window, for its Tab order.
enum class EntrySlot { Save, Amount, Date, Cancel, Observation, PieceNumber, PaymentMode, Remark };

struct EntryKind {
    QString kind;             // CREDIT.TYPE_VERSEMENT: "CREDIT" or "VERSEMENT"
    QString amountField;      // SOMME_CREDIT or SOMME_VSERMENT: where the amount goes
    QString otherAmountField; // the amount column that a new entry of this kind sets to 0
    QString newCaption;       // "Nouveau Crédit" / "Nouveau Versement"
    QString modifyCaption;    // "Modifier Crédit" / "Modifier Versement"
    QColor headingColor;
    QString newLogText;
    QString modifyLogText;
    QString newWindowClass;    // TNouveau_credit / TNouveau_versemment
    QString modifyWindowClass; // TNouveau_credit_modifier / TNouveau_versemment_modifier
    // Enter in the observation box moves to the save button (payments only).
    bool enterInObservationSaves;
    QList<EntrySlot> tabOrder;
    const LibraryKind* library;

    static const EntryKind& credit();
    static const EntryKind& payment();
    static const EntryKind& of(const QString& kind);
};

// Widths of the CREDIT columns the entry boxes fill, so that no save fails on a long text.
namespace entry_width {
constexpr int kObservation = 30;
constexpr int kPaymentMode = 50;
constexpr int kPieceNumber = 50;
constexpr int kRemark = 200;
} // namespace entry_width
